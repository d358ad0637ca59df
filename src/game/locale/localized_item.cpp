/*
 * Looks a text up by its id, passes it through the values and then the format, and writes it to
 * the text control. Awake and each language change take this path; OnEnable subscribes to language
 * changes and records the font sizes of the group, while OnDisable and OnDestroy unsubscribe. The
 * shared size is worked out later in a sequence that reads defaultLinkedSizes, so a text change
 * starts it only once that list has been recorded.
 */
#include "game/locale/localized_item.h"

#include <algorithm>
#include <limits>

#include "engine/ui/text.h"
#include "game/locale/locale_service.h"
#include "game/locale/text_format.h"

namespace pp {

void LocalizedItem::InitItem() {
    if (!textField) textField = GetComponent<Text>();
}

void LocalizedItem::ApplyLocalizedString() {
    if (stringId.empty()) return;
    std::string text = LocaleService::Instance().GetString(stringId);
    // An id without a text shows a visible marker instead of leaving the control blank.
    if (text.empty()) text = "[localize this]";
    SetString(text);
}

void LocalizedItem::ApplyBeforeWaking() {
    if (awoken()) return;
    InitItem();
    ApplyLocalizedString();
}

void LocalizedItem::OnLanguageChanged() {
    ApplyLocalizedString();
}

void LocalizedItem::SetString(const std::string& text) {
    if (Text* t = textField.get()) t->SetText(ApplyFormat(text));
    if (!defaultLinkedSizes.empty() && gameObject()->activeInHierarchy())
        StartSequence(CheckLinkedItems());
}

std::string LocalizedItem::ApplyValues(const std::string& text) const {
    return values.empty() ? text : TextFormat::Fill(text, values);
}

// The values go in before the format. With text "Level {0}", values {"7"} and format "[{0}]" the
// result is "[Level 7]"; braces left in the inner text are not expanded again, since Fill scans
// only the format.
std::string LocalizedItem::ApplyFormat(const std::string& text) const {
    std::string filled = ApplyValues(text);
    return format.empty() ? filled : TextFormat::Fill(format, {filled});
}

void LocalizedItem::UpdateLinkedSizeItems() {
    if (gameObject()->activeInHierarchy()) StartSequence(CheckLinkedItems());
}

Text* LocalizedItem::sizedText() const {
    return textField.get();
}

void LocalizedItem::recordLinkedSizes() {
    if (linkedFontSizeItems.empty()) return;
    defaultLinkedSizes.clear();
    auto add = [&](LocalizedItem* item) {
        if (!item) return;
        Text* t = item->sizedText();
        if (!t) return;
        // An item linked twice, or one that lists itself, gets a single entry.
        for (auto& entry : defaultLinkedSizes)
            if (entry.First.get() == item) return;
        defaultLinkedSizes.emplace_back(Ref<LocalizedItem>(item), t->fontSizeMax);
    };
    add(this);
    for (auto& linked : linkedFontSizeItems) add(linked.get());
    StartSequence(CheckLinkedItems());
}

Sequence LocalizedItem::CheckLinkedItems() {
    co_await WaitFrame{};
    if (linkedFontSizeItems.empty()) co_return;
    // Each member at its designed size first, so automatic sizing picks what its text needs.
    float smallest = std::numeric_limits<float>::max();
    for (auto& [item, size] : defaultLinkedSizes) {
        LocalizedItem* member = item.get();
        Text* t = member ? member->sizedText() : nullptr;
        if (!t) continue;
        t->fontSizeMax = size;
        t->ForceMeshUpdate();
        smallest = std::min(smallest, t->resolvedFontSize());
    }
    // A second pass is needed because the smallest size is known only after every member has been
    // measured. Designed maxima of 40 and 36 that resolve to 31 and 36 give both members a maximum
    // of 31.
    for (auto& [item, size] : defaultLinkedSizes) {
        LocalizedItem* member = item.get();
        Text* t = member ? member->sizedText() : nullptr;
        if (!t) continue;
        t->fontSizeMax = smallest;
        t->ForceMeshUpdate();
    }
}

void LocalizedItem::Awake() {
    InitItem();
    ApplyLocalizedString();
}

void LocalizedItem::OnEnable() {
    LocaleService::Instance().onLanguageChanged.Add(this, &LocalizedItem::OnLanguageChanged);
    recordLinkedSizes();
}

void LocalizedItem::Start() {
    recordLinkedSizes();
}

void LocalizedItem::stopListening() {
    // The service may already be gone when the world is torn down; never build it again here.
    if (LocaleService::HasInstance())
        LocaleService::Instance().onLanguageChanged.Remove(this, &LocalizedItem::OnLanguageChanged);
}

void LocalizedItem::OnDisable() {
    stopListening();
}
void LocalizedItem::OnDestroy() {
    stopListening();
}

void LegacyLocalizedItem::InitItem() {
    if (!textField) textField = GetComponent<Text>();
}

// Leaves out the linked size sequence that the base version starts after setting the text.
void LegacyLocalizedItem::SetString(const std::string& text) {
    if (Text* t = textField.get()) t->SetText(ApplyFormat(text));
}

}  // namespace pp
