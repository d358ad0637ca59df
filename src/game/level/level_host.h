// What the level flow needs from the screen that hosts the levels: the container the
// controller creates each level in, and the tutorial hand the first levels copy. The game
// window implements it; the level room names only this interface, so it never includes the
// in-game screen above it.
#pragma once

namespace pp {

class GameObject;

class LevelHost {
  public:
    virtual GameObject* LevelContainer() const = 0;
    virtual GameObject* TutorialHand() const = 0;

  protected:
    ~LevelHost() = default;
};

}  // namespace pp
