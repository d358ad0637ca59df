// The world: the object tree, the behaviours it drives and the frame loop.
//
// One frame (Step) runs, in this order:
//   1. time advances (delta capped at maximumDeltaTime) and the frame count grows;
//   2. input: raw events injected since the last frame become this frame's state, then the
//      interface routes pointer presses and clicks (inputHook);
//   3. Start for every live behaviour that has not started;
//   4. Update;
//   5. timed sequences whose wait is over resume;
//   6. LateUpdate;
//   7. render (when a renderer is attached);
//   8. objects and components destroyed during the frame are freed (children first), and the
//      handles to them read null from then on; a scene asked for during the frame is loaded.
// Behaviours created during a phase take part from the next frame. Exactly one world exists at
// a time; game code reaches it through World::Current(). Tests create a fresh world per case;
// its destructor tears the tree down and runs the reset hooks of every static cache.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence_scheduler.h"
#include "engine/time.h"

namespace pp {

class Behaviour;
class Component;
class GameObject;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Runs one frame with the given real step in seconds.
    void Step(float dt);
    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void StepSeconds(float seconds, float dt = 1.f / 60.f);
    void StepFrames(int frames, float dt = 1.f / 60.f);

    TimeState& time() { return _time; }
    // When the frame under way began (wall clock): what the frame has cost so far.
    std::chrono::steady_clock::time_point frameBegan() const { return _frameBegan; }
    InputState& input() { return _input; }
    SequenceScheduler& sequences() { return _sequences; }

    std::vector<GameObject*> roots() const;
    GameObject* FindRoot(const std::string& name) const;

    // Canvas reference size and the screen (window pixels).
    Vector2 canvasSize{1080, 1920};
    Vector2 screenSize{1080, 1920};
    // The canvas rectangle in world space: centred on the origin.
    Rect canvasRect() const {
        return {-canvasSize.x / 2, -canvasSize.y / 2, canvasSize.x, canvasSize.y};
    }

    // Application events, sent to every live behaviour. The application quits once: a second
    // ApplicationQuit (a playtest's quit step, then the runner's own end) sends nothing.
    void ApplicationQuit();
    void ApplicationFocus(bool focus);
    // Set by Application::Quit, and by SIGTERM or SIGINT (see stop_signal.h).
    bool quitRequested = false;

    // Called in the render phase of every frame; set by the renderer.
    std::function<void()> renderHook;
    // Called right after the input phase, before Start; the interface's pointer routing
    // (EventSystem) sets it so that button clicks are delivered before Update.
    std::function<void()> inputHook;

    // Registers a function run when the world is torn down (static caches clear themselves).
    static void AddResetHook(std::function<void()> hook);

    size_t behaviourCount() const;

    // An inactive holder outside the tree, under which prefabs are built before they are
    // placed, so that no callback runs on a half-built object.
    GameObject* staging();
    // Frees a staged object that never entered the tree (a prefab that failed to build).
    void DiscardStaged(GameObject* go);

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class SceneManager;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);

    void registerBehaviour(Behaviour* b);
    void unregisterBehaviour(Behaviour* b);
    void queueDestroy(GameObject* go);
    void queueDestroy(Component* c);
    void flushDestroys();
    void freeObject(GameObject* go);
    void runStarts();

    std::vector<std::shared_ptr<GameObject>> _roots;
    std::shared_ptr<GameObject> _staging;
    std::vector<Behaviour*> _behaviours;
    std::vector<Behaviour*> _pendingStart;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    size_t _deadSlots = 0;
    TimeState _time;
    std::chrono::steady_clock::time_point _frameBegan;
    InputState _input;
    SequenceScheduler _sequences;
    bool _tearingDown = false;
    bool _applicationQuitDone = false;
    int _pendingScene = -1;
    int _activeScene = -1;
    std::vector<Ref<GameObject>> _keepOnLoad;
};

// Facts of the running application.
struct Application {
    static int targetFrameRate;
    static std::string persistentDataPath;
    static bool isFocused;
    static void Quit();
};

struct Screen {
    static int width();
    static int height();
};

}  // namespace pp
