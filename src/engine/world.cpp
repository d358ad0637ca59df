/*
 * Drives the behaviours frame by frame and manages the lifetime of the object tree. Behaviours sit
 * in a slot list that Step goes through by index; removal only empties a slot, and flushDestroys
 * compacts the list later. Destruction also takes two steps: queueDestroy marks and queues,
 * flushDestroys frees. Static functions of Application, Screen and Time reach the running world
 * through g_current.
 */
#include "engine/world.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/stop_signal.h"

namespace pp {
namespace {
World* g_current = nullptr;
// A function-local static is built on first use, so a hook can be added during static
// initialisation of another source file.
std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
const auto g_processStart = std::chrono::steady_clock::now();
}  // namespace

int Application::targetFrameRate = -1;
std::string Application::persistentDataPath;
bool Application::isFocused = true;
// Only raises a flag; whoever runs the frames has to read it, as Step does not stop on it.
void Application::Quit() {
    if (g_current) g_current->quitRequested = true;
}

int Screen::width() {
    return g_current ? static_cast<int>(g_current->screenSize.x) : 0;
}
int Screen::height() {
    return g_current ? static_cast<int>(g_current->screenSize.y) : 0;
}

// The accessors that read world time need a current world; Screen returns 0 without one.
float Time::deltaTime() {
    return g_current->time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return g_current->time().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(g_current->time().time);
}
float Time::unscaledTime() {
    return static_cast<float>(g_current->time().unscaledTime);
}
int Time::frameCount() {
    return g_current->time().frameCount;
}
float Time::timeScale() {
    return g_current->time().timeScale;
}
void Time::SetTimeScale(float s) {
    g_current->time().timeScale = s;
}
float Time::realtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - g_processStart).count();
}

World::World() {
    assert(!g_current && "only one world may exist at a time");
    g_current = this;
}

// g_current stays set until the last line, so callbacks and reset hooks can still reach the world.
World::~World() {
    _tearingDown = true;
    // Free the whole tree, children first, running OnDisable and OnDestroy.
    while (!_roots.empty()) {
        // Iterates over a copy because freeObject removes each root from the list; the outer loop
        // catches roots created by callbacks meanwhile.
        auto roots = _roots;
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) freeObject(it->get());
    }
    if (_staging) {
        auto kids = _staging->_transform._children;
        for (auto& k : kids) freeObject(k.get());
        _staging.reset();
    }
    _sequences.Clear();
    for (auto& hook : resetHooks()) hook();
    Application::targetFrameRate = -1;
    Application::isFocused = true;
    g_current = nullptr;
}

World* World::Current() {
    return g_current;
}

// Hooks outlive the world and run at the end of every later one, so a cache should add its hook
// only once.
void World::AddResetHook(std::function<void()> hook) {
    resetHooks().push_back(std::move(hook));
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

// Looks at root objects only and returns the first match, or null.
GameObject* World::FindRoot(const std::string& name) const {
    for (auto& r : _roots)
        if (r->name == name) return r.get();
    return nullptr;
}

GameObject* World::staging() {
    if (!_staging) {
        _staging = std::make_shared<GameObject>(this, "<staging>");
        _staging->_activeSelf = false;
    }
    return _staging.get();
}

// Does nothing unless the object is a direct child of the staging holder.
void World::DiscardStaged(GameObject* go) {
    if (!_staging || go->_transform._parent != _staging.get()) return;
    freeObject(go);
}

size_t World::behaviourCount() const {
    return _behaviours.size() - _deadSlots;
}

void World::registerBehaviour(Behaviour* b) {
    // The slot is the index the push below will fill; unregisterBehaviour relies on it.
    b->_worldSlot = _behaviours.size();
    _behaviours.push_back(b);
    _pendingStart.push_back(b);
}

// Constant time for a started behaviour (its slot is known), so that freeing a tree of n
// behaviours costs n, not n squared; only behaviours that never started are looked for among
// those waiting to start.
void World::unregisterBehaviour(Behaviour* b) {
    if (b->_worldSlot < _behaviours.size() && _behaviours[b->_worldSlot] == b) {
        // Emptied rather than erased, so that a loop running over the list keeps its indices.
        _behaviours[b->_worldSlot] = nullptr;
        ++_deadSlots;
    }
    if (!b->_started)
        std::replace(_pendingStart.begin(), _pendingStart.end(), b,
                     static_cast<Behaviour*>(nullptr));
}

void World::queueDestroy(GameObject* go) {
    // An object already marked is either queued itself or below one that is, so it is not queued
    // again.
    if (go->_destroying) return;
    // Mark the whole subtree so that everything in it reads as dying from now on.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_destroying = true;
        for (auto& c : g->_components) c->_destroying = true;
        for (auto& k : g->_transform._children) stack.push_back(k.get());
    }
    // Only the top of the subtree is queued, since freeObject goes down to the children itself.
    _destroyObjects.emplace_back(go);
}

void World::queueDestroy(Component* c) {
    if (c->_destroying) return;
    c->_destroying = true;
    _destroyComponents.emplace_back(c);
}

void World::freeObject(GameObject* go) {
    // Keeps the object alive after the erase at the end drops it from its parent's list.
    auto keep = std::static_pointer_cast<GameObject>(go->shared_from_this());
    go->_destroying = true;
    // Copied because each child erases itself from the original list while being freed.
    auto kids = go->_transform._children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) freeObject(it->get());
    auto comps = go->_components;
    for (auto& c : comps) {
        c->_destroying = true;
        c->onDestroyed();
    }
    go->_activeInHierarchy = false;
    auto& sib = go->_transform.siblings();
    std::erase_if(sib, [go](const std::shared_ptr<GameObject>& p) { return p.get() == go; });
}

void World::flushDestroys() {
    // Callbacks of freed objects may destroy more; loop until nothing is left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        auto comps = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            // The handle reads null when the component has already been freed.
            if (!c) continue;
            GameObject* go = c->gameObject();
            auto keep = c->shared_from_this();
            c->onDestroyed();
            std::erase_if(go->_components, [c](const auto& p) { return p.get() == c; });
        }
        auto objs = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& r : objs)
            if (GameObject* go = r.get()) freeObject(go);
    }
    // Compacts only when more than 64 slots are dead and they exceed a quarter of the list: 65
    // dead of 259 qualifies, 65 of 260 does not. The remaining behaviours then need new slot
    // numbers.
    if (_deadSlots > 64 && _deadSlots * 4 > _behaviours.size()) {
        std::erase(_behaviours, nullptr);
        for (size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_worldSlot = i;
        _deadSlots = 0;
    }
    std::erase(_pendingStart, nullptr);
}

void World::runStarts() {
    if (_pendingStart.empty()) return;
    // Taken out first, because a Start that creates behaviours appends to _pendingStart.
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    std::vector<Behaviour*> waiting;
    for (Behaviour* b : pending) {
        if (!b || b->_started) continue;
        if (b->_live) {
            b->_started = true;
            b->Start();
        } else {
            waiting.push_back(b);
        }
    }
    // Behaviours not yet live wait; those registered during Start come after them.
    waiting.insert(waiting.end(), _pendingStart.begin(), _pendingStart.end());
    _pendingStart = std::move(waiting);
}

void World::Step(float dt) {
    _frameBegan = std::chrono::steady_clock::now();
    World* prev = g_current;
    g_current = this;
    if (StopSignalReceived()) quitRequested = true;
    // 1. time
    _time.unscaledDeltaTime = std::min(dt, _time.maximumDeltaTime);
    // Only game time is scaled: a 0.02 s step at scale 0.5 gives deltaTime 0.01 and
    // unscaledDeltaTime 0.02.
    _time.deltaTime = _time.unscaledDeltaTime * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += _time.unscaledDeltaTime;
    ++_time.frameCount;
    // 2. input
    _input.BeginFrame();
    if (inputHook) inputHook();
    // 3. start
    runStarts();
    // 4. update
    size_t n = _behaviours.size();
    // The count is fixed beforehand, so behaviours added by an Update are left out; going by index
    // survives the list growing.
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_live && b->_started) b->Update();
    }
    // 5. timed sequences
    _sequences.Sweep(_time.frameCount, _time.time);
    // 6. late update
    n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        // A behaviour created during Update lies within the new count but has not started, so it
        // is skipped.
        if (b && b->_live && b->_started) b->LateUpdate();
    }
    // 7. render
    if (renderHook) renderHook();
    // 8. deferred destroys, then a scene change asked for during the frame
    flushDestroys();
    if (_pendingScene >= 0) {
        int scene = _pendingScene;
        // Cleared before loading, so that a request made during the load is kept for the next
        // frame.
        _pendingScene = -1;
        SceneManager::LoadSceneNow(scene);
    }
    g_current = prev;
}

// Long runs of frames end early when the process is asked to stop.
void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames && !StopSignalReceived(); ++i) Step(dt);
}

void World::StepSeconds(float seconds, float dt) {
    // The small margin stops rounding from adding a frame. The limit is in game time: at scale
    // 0.5, one second takes 120 frames of 1/60 s, and a scale of 0 would never reach it.
    double end = _time.time + seconds - 1e-6;
    while (_time.time < end && !StopSignalReceived()) Step(dt);
}

void World::ApplicationQuit() {
    // Once per run: every path that ends the run may ask, and listeners report the quit
    // (a level's "leave") only once.
    if (_applicationQuitDone) return;
    // Set before the calls, so a listener that asks to quit again does not start a second round.
    _applicationQuitDone = true;
    size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_live) b->OnApplicationQuit();
}

void World::ApplicationFocus(bool focus) {
    // Stored first, so handlers that read the flag see the new value.
    Application::isFocused = focus;
    size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_live) b->OnApplicationFocus(focus);
}

}  // namespace pp
