/*
 * Turns save status changes into a visible sentence. Failures stay until the status changes, while
 * the recovery message sets _hideAt, a deadline that Update checks; a negative _hideAt means no
 * deadline is running.
 */
#include "game/game_ui/save_notice.h"

#include "engine/time.h"
#include "game/locale/localized_item.h"

namespace pp {

std::string SaveNotice::TextIdFor(SaveFailure failure) {
    switch (failure) {
        case SaveFailure::NoSpace:
            return NoSpaceTextId;
        case SaveFailure::NoPermission:
            return NoPermissionTextId;
        case SaveFailure::DiskError:
            return DiskErrorTextId;
        case SaveFailure::None:
            break;
    }
    return "";
}

void SaveNotice::OnEnable() {
    // OnEnable can run many times, and the flag keeps the handler from being added twice.
    if (!_listening) {
        _listening = true;
        SaveStatus::onChange.AddOwned(this, [this] { OnSaveStatusChange(); });
    }
    if (SaveStatus::Failing())
        show(TextIdFor(SaveStatus::Failure()));
    else if (_hideAt < 0)
        hide();
}

void SaveNotice::OnSaveStatusChange() {
    if (SaveStatus::Failing()) {
        // Drops a pending deadline, which would otherwise hide the new failure's sentence.
        _hideAt = -1;
        show(TextIdFor(SaveStatus::Failure()));
    } else {
        _hideAt = Time::time() + recoveredShowTime;
        show(RecoveredTextId);
    }
}

void SaveNotice::Update() {
    if (_hideAt >= 0 && Time::time() >= _hideAt) {
        _hideAt = -1;
        hide();
    }
}

void SaveNotice::show(const std::string& textId) {
    _shown = textId;
    if (GameObject* p = panel.get()) p->SetActive(true);
    if (LocalizedItem* m = message.get()) {
        m->stringId = textId;
        m->ApplyLocalizedString();
    }
}

void SaveNotice::hide() {
    _shown.clear();
    if (GameObject* p = panel.get()) p->SetActive(false);
}

}  // namespace pp
