// The settings window's language picker: a list of the supported languages, each written in
// its own script. Choosing one switches every text at once (the locale service tells its
// texts) and stores the choice in the player record, where it wins over the system language
// at the next start.
#pragma once

#include <string>

#include "engine/object.h"
#include "game/windows/scrollable_presenter.h"

namespace pp {

class Button;
class IQCollectionScroller;
class Text;

struct LanguageItemData : AbstractScrollableItemData {
    std::string language;    // the locale service's name ("Russian")
    std::string nativeName;  // "Русский"
    bool current = false;
};

class LanguagePresenter : public AbstractScrollablePresenter {
  public:
    // A supported language's name written in that language ("" for an unknown name).
    static std::string NativeName(const std::string& language);
    ScrollableItems LoadData() override;
};

class LanguageItem : public AbstractScrollableItem {
  public:
    Ref<Text> label;
    Ref<Button> button;
    Ref<GameObject> selectedMark;
    const std::string& language() const { return _language; }
    void SetData(const AbstractScrollableItemData* data) override;
    void OnClicked();
    void Awake() override;

  private:
    std::string _language;
};

// On the settings window: the button that shows the current language and opens the list,
// and the list's panel.
class LanguagePicker : public Behaviour {
  public:
    Ref<GameObject> buttonLanguage;
    Ref<Text> currentLanguageText;
    Ref<GameObject> panel;
    Ref<GameObject> buttonClose;
    Ref<IQCollectionScroller> list;

    // Switches to `language`, stores it and closes the list.
    void Choose(const std::string& language);
    void Open();
    void Close();
    void Refresh();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace pp
