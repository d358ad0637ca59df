// Shown instead of a white screen when the player database cannot be opened or loaded: what
// went wrong, in the player's language, with advice that fits the kind of problem (a damaged
// file, a file of another program, no space, no permission, a device that fails to read), and
// below it in small print the technical reason and the file's path, for support. The file is
// left untouched unless the player chooses to start with fresh progress, offered where that
// helps (a damaged or foreign file, one the device cannot read): the old file is then kept
// beside the new one under a dated name.
#pragma once

#include <string>

#include "engine/component.h"
#include "game/db/user_db_manager.h"

namespace pp {

class Button;
class Text;

class DatabaseErrorScreen : public Behaviour {
  public:
    Ref<GameObject> panel;
    Ref<Text> message;
    Ref<Text> detail;              // optional; without it the detail ends the message
    Ref<Button> freshStartButton;  // optional

    // The text id of the advice for a kind of problem.
    static std::string AdviceIdFor(UserDBManager::OpenProblem problem);
    static bool OffersFreshStart(UserDBManager::OpenProblem problem);
    // The title and the advice.
    static std::string MessageFor(UserDBManager::OpenProblem problem);
    // The technical reason and the file.
    static std::string DetailFor(const std::string& reason, const std::string& path);

    void Start() override;
    void Update() override;
    void OnFreshStartClicked();

  private:
    bool _shown = false;
};

}  // namespace pp
