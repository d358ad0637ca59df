// The notice over the level that tells the player, in one sentence in their language, that
// progress cannot be saved right now and why (no space, no permission, a storage error), while
// the game goes on; and once, for a few seconds, that it is saved again. It says nothing more
// while saving keeps failing for the same reason.
//
// It sits in the game window's layout and listens to the player database's save status; the
// status can change while the window is hidden, so it also reads the status when it becomes
// active.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/db/save_status.h"

namespace pp {

class LocalizedItem;

class SaveNotice : public Behaviour {
  public:
    static constexpr const char* NoSpaceTextId = "save_failed_no_space";
    static constexpr const char* NoPermissionTextId = "save_failed_no_permission";
    static constexpr const char* DiskErrorTextId = "save_failed_disk_error";
    static constexpr const char* RecoveredTextId = "save_recovered";

    Ref<GameObject> panel;
    Ref<LocalizedItem> message;
    float recoveredShowTime = 3;  // seconds

    // The text id of the sentence for a failure ("" for none).
    static std::string TextIdFor(SaveFailure failure);
    // The text id shown now ("" while the notice is hidden).
    const std::string& shownTextId() const { return _shown; }

    void OnEnable() override;
    void Update() override;

  private:
    void OnSaveStatusChange();
    void show(const std::string& textId);
    void hide();

    std::string _shown;
    float _hideAt = -1;
    bool _listening = false;
};

}  // namespace pp
