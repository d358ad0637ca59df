// A text that shows the text of an id in the current language and follows language changes.
//
// Placed next to a Text: on creation it looks its id up (an empty id leaves the designed
// text alone), optionally fills the placeholders with `values` and places the result into
// `format`. While active it listens to the locale service's language changes.
//
// Linked texts share one font size: when the item becomes active it records the designed
// maximum size of itself and of each linked item; one frame after every text change all of
// them are laid out again at their recorded sizes, and the smallest size any of them needed
// becomes the maximum of all, so a row of buttons keeps one size that fits its longest label.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sequence.h"
#include "engine/ui/text.h"
#include "game/locale/pair.h"

namespace pp {

class LocalizedItem : public Behaviour {
  public:
    std::string stringId;
    // A format with one placeholder "{0}" that receives the looked-up text ("" for none).
    std::string format;
    // Values for the placeholders "{0}", "{1}"... of the looked-up text.
    std::vector<std::string> values;
    std::vector<Ref<LocalizedItem>> linkedFontSizeItems;
    // Found on the same object when not set.
    Ref<Text> textField;
    // Run time: the designed maximum font size of each member of the group.
    std::vector<Pair<Ref<LocalizedItem>, float>> defaultLinkedSizes;

    virtual void InitItem();
    void ApplyLocalizedString();
    // For a text about to be shown for the first time: its text now, instead of when it first
    // becomes active (where it is applied again, in the language of then). Does nothing once
    // the item is awake (code may have set its text since).
    void ApplyBeforeWaking();
    void OnLanguageChanged();
    virtual void SetString(const std::string& text);
    std::string ApplyFormat(const std::string& text) const;
    std::string ApplyValues(const std::string& text) const;
    void UpdateLinkedSizeItems();
    virtual Sequence CheckLinkedItems();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // The text control whose maximum font size the group shares (none: not in the group).
    virtual Text* sizedText() const;

  private:
    void recordLinkedSizes();
    void stopListening();
};

// The same for the engine's plain text control: no shared font size.
class LegacyLocalizedItem : public LocalizedItem {
  public:
    void InitItem() override;
    void SetString(const std::string& text) override;
};

}  // namespace pp
