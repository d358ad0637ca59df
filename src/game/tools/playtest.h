// Playtest scripts: a JSON array of steps run against the game, headless, frame by frame.
//   {"frames": N}                 N frames of 1/60 s
//   {"seconds": S}                frames of 1/60 s until S seconds have passed
//   {"draw": [[x, y], ...]}       one stroke in canvas pixels (origin top left), one point a frame
//   {"solve": true}               draws the solution of every incomplete, active gesture trigger,
//                                 again for triggers revealed meanwhile, until the level is won
//   {"tap": "Path/To/Object"}     press and release at the centre of that object
//   {"tap": "Type.field"}         ... of the object that field of the one component of that type
//   names
//   {"screenshot": "file.png"}    saves the current frame
//   {"dump": "file.json"}         writes the game's state
//   {"disk": "full"}              every later write to the player database fails as on a full
//                                 disk ("readonly": a refused write, "error": an I/O error),
//                                 until {"disk": "ok"}
//   {"settle": true}              frames until the game's background jobs (file reads and
//                                 writes) are done, and two more (at most 10 s of wall time)
//   {"quit": true}                application quit, and the run ends
// A step that cannot be done ends the run with exit code 2 and a message naming the step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/type_registry.h"

namespace pp {

class GameObject;
class World;

struct PlaytestHooks {
    // Saves the current frame as PNG; false (with a reason) when it cannot.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // The state written by a dump step.
    std::function<json()> dump;
    // The strokes (canvas pixels, origin top left) that solve the current level.
    std::function<std::vector<std::vector<Vector2>>()> solutions;
    // Whether the current level is won (ends a solve step early).
    std::function<bool()> levelSolved;
    // Makes the player database's writes fail ("full", "readonly", "error") or work ("ok").
    std::function<bool(const std::string& state, std::string& error)> disk;
    // Whether a press at this screen point would reach `target` (it is shown and on top).
    std::function<bool(GameObject* target, Vector2 screen)> receivesPress;
};

class PlaytestRunner {
  public:
    PlaytestRunner(World& world, PlaytestHooks hooks);

    // Runs every step; 0 when all were done, 2 when one could not be (see error()).
    int Run(const json& steps);
    const std::string& error() const { return _error; }

    static constexpr float FrameTime = 1.f / 60.f;
    // Canvas pixels (origin top left, y down) to screen pixels (origin bottom left, y up).
    static Vector2 CanvasToScreen(Vector2 canvas);
    static Vector2 WorldToCanvas(Vector2 world);

  private:
    bool step(const json& s, std::string& error);
    void draw(const std::vector<Vector2>& canvasPoints, bool lift = true);
    bool tap(const std::string& target, std::string& error);
    GameObject* resolveTarget(const std::string& target, std::string& error);

    World& _world;
    PlaytestHooks _hooks;
    std::string _error;
};

}  // namespace pp
