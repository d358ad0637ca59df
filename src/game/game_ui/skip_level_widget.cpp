/*
 * Keeps the skip action between opening and confirming: Show must come before a skip click, and
 * closing only hides the object, leaving the action stored until the next Show.
 */
#include "game/game_ui/skip_level_widget.h"

#include <string>

#include "engine/ui/text.h"
#include "game/boot/audio_settings.h"
#include "game/game_ui/button_binding.h"

namespace pp {

void SkipLevelWidget::Awake() {
    BindButton(this, buttonSkip, &SkipLevelWidget::OnButtonSkipClicked);
    BindButton(this, buttonClose, &SkipLevelWidget::OnButtonCloseClicked);
}

void SkipLevelWidget::Show(int cost, std::function<void()> onSkipAction) {
    _onSkipAction = std::move(onSkipAction);
    for (const Ref<Text>& text : costTexts)
        if (Text* t = text.get()) t->SetText(std::to_string(cost));
    gameObject()->SetActive(true);
}

void SkipLevelWidget::OnButtonSkipClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    gameObject()->SetActive(false);
    // The local copy keeps the action alive while it runs, even if it calls Show and so replaces
    // _onSkipAction; an empty action is skipped.
    if (auto action = _onSkipAction) action();
}

void SkipLevelWidget::OnButtonCloseClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    gameObject()->SetActive(false);
}

}  // namespace pp
