/*
 * Keeps one action for the watch button, replaced by each Show, so several callers can share the
 * dialog.
 */
#include "game/game_ui/need_more_keys_widget.h"

#include "game/boot/audio_settings.h"
#include "game/game_ui/button_binding.h"

namespace pp {

void NeedMoreKeysWidget::Awake() {
    BindButton(this, buttonWatchAd, &NeedMoreKeysWidget::OnButtonWatchAdClicked);
    BindButton(this, buttonClose, &NeedMoreKeysWidget::OnButtonCloseClicked);
}

void NeedMoreKeysWidget::Show(std::function<void()> onWatchAdAction) {
    _onWatchAdAction = std::move(onWatchAdAction);
    gameObject()->SetActive(true);
}

void NeedMoreKeysWidget::OnButtonWatchAdClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // Hidden before the action runs: if the action calls Show again, the reopened dialog stays
    // visible. An empty action just closes it.
    gameObject()->SetActive(false);
    // The action may open this dialog again with another action; run a copy.
    if (auto action = _onWatchAdAction) action();
}

void NeedMoreKeysWidget::OnButtonCloseClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    gameObject()->SetActive(false);
}

}  // namespace pp
