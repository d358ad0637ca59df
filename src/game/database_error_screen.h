// Shown instead of a white screen when the player database cannot be opened or loaded: the
// reason and the file's path, so the player (or support) can act. The file is left untouched.
#pragma once

#include "engine/component.h"

namespace pp {

class Text;

class DatabaseErrorScreen : public Behaviour {
  public:
    Ref<GameObject> panel;
    Ref<Text> message;

    void Update() override;
    static std::string MessageFor(const std::string& reason, const std::string& path);

  private:
    bool _shown = false;
};

}  // namespace pp
