/*
 * Lists the supported languages and applies the player's choice. Opening the picker makes the
 * scroller ask the presenter for fresh records, which it hands to the items; a tapped item passes
 * its stored language name up to the picker. The picker then switches the locale service, saves
 * the result in the player record, hides the panel and rewrites the current-language text.
 */
#include "game/windows/language_picker.h"

#include <map>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/audio_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/locale/locale_service.h"
#include "game/windows/iq_collection_scroller.h"

namespace pp {

std::string LanguagePresenter::NativeName(const std::string& language) {
    static const std::map<std::string, std::string> names{
        {"English", "English"},
        {"Russian", "Русский"},
        {"German", "Deutsch"},
        {"Spanish", "Español (España)"},
        {"French", "Français"},
        {"Spanish(LATAM)", "Español (Latinoamérica)"},
        {"Portuguese", "Português (Portugal)"},
        {"Portuguese(BR)", "Português (Brasil)"},
        {"Korean", "한국어"},
        {"Japanese", "日本語"},
        {"ChineseSimplified", "简体中文"},
        {"ChineseTraditional", "繁體中文"},
        {"Italian", "Italiano"},
        {"Thai", "ไทย"},
        {"Indonesian", "Bahasa Indonesia"},
        {"Vietnamese", "Tiếng Việt"},
        {"Polish", "Polski"},
        {"Turkish", "Türkçe"},
    };
    // The match is exact and case-sensitive, on the locale service's names.
    auto it = names.find(language);
    return it == names.end() ? std::string() : it->second;
}

ScrollableItems LanguagePresenter::LoadData() {
    ScrollableItems out;
    const LocaleService& locale = LocaleService::Instance();
    for (const LanguageEntry& l : locale.SupportedLanguages()) {
        auto d = std::make_shared<LanguageItemData>();
        d->language = l.First;
        d->nativeName = NativeName(l.First);
        // A supported language absent from the table is shown under its service name, so its row
        // is not blank.
        if (d->nativeName.empty()) d->nativeName = l.First;
        d->current = l.First == locale.CurrentLanguage();
        out.push_back(std::move(d));
    }
    return out;
}

void LanguageItem::Awake() {
    if (Button* b = button.get()) b->onClick.Add(this, &LanguageItem::OnClicked);
}

void LanguageItem::SetData(const AbstractScrollableItemData* data) {
    const auto* d = dynamic_cast<const LanguageItemData*>(data);
    // Null or a record of another type leaves the item as it was, including the language it would
    // choose.
    if (!d) return;
    _language = d->language;
    if (Text* t = label.get()) t->text = d->nativeName;
    if (GameObject* m = selectedMark.get()) m->SetActive(d->current);
}

void LanguageItem::OnClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // The picker is looked up among the parents at each tap, so an item needs no reference to it;
    // outside a picker the tap only plays its sound.
    if (LanguagePicker* picker = GetComponentInParent<LanguagePicker>()) picker->Choose(_language);
}

void LanguagePicker::Awake() {
    if (GameObject* go = buttonLanguage.get())
        if (Button* b = go->GetComponent<Button>()) b->onClick.Add(this, &LanguagePicker::Open);
    if (GameObject* go = buttonClose.get())
        if (Button* b = go->GetComponent<Button>()) b->onClick.Add(this, &LanguagePicker::Close);
}

void LanguagePicker::OnEnable() {
    // Each enabling starts with the list hidden, even if it was left open before.
    if (GameObject* p = panel.get()) p->SetActive(false);
    Refresh();
}

void LanguagePicker::Refresh() {
    if (Text* t = currentLanguageText.get())
        t->text = LanguagePresenter::NativeName(LocaleService::Instance().CurrentLanguage());
}

void LanguagePicker::Open() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (GameObject* p = panel.get()) p->SetActive(true);
    // Reloading at every opening moves the selected mark, since Choose changes the language
    // without refilling the items.
    if (IQCollectionScroller* l = list.get()) l->LoadData();
}

void LanguagePicker::Close() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (GameObject* p = panel.get()) p->SetActive(false);
}

void LanguagePicker::Choose(const std::string& language) {
    LocaleService& locale = LocaleService::Instance();
    const LanguageEntry chosen = locale.SetLanguage(language);
    if (UserTable* user = UserDBManager::user.get()) {
        UserRecord& p = user->Current();
        // Stores the name from the entry SetLanguage returned, not the one requested, so the
        // record follows the service's answer. Without a user table the switch still happens but
        // is not saved.
        p.language = chosen.First;
        p.Save();
    }
    if (GameObject* p = panel.get()) p->SetActive(false);
    // Must follow SetLanguage, because the text is read back from the service's current language.
    Refresh();
}

}  // namespace pp
