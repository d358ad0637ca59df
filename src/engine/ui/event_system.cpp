/*
 * Turns each frame's touch and mouse state into handler calls. Process feeds press and release,
 * which share one table from pointer id to pressed object, kept across frames and emptied when a
 * different world is processed or the reset hook runs. A press finds its target by raycast; a
 * release goes back to the recorded object and raycasts again only to decide on a click.
 * CancelPress removes the entry early, so the later release finds nothing to do.
 */
#include "engine/ui/event_system.h"

#include <map>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_tree.h"
#include "engine/world.h"

namespace pp {
namespace {

struct Routing {
    World* world = nullptr;
    std::map<int, Ref<GameObject>> pressed;
};

Routing& routing() {
    static bool hooked = false;
    static Routing r;
    // The hook itself calls routing(), so the flag is set before registering and the hook is added
    // once.
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { routing() = Routing{}; });
    }
    return r;
}

// Gathers raw pointers before any handler runs, so callers must stop using them once the object is
// gone. A handler that is not a Behaviour has no enabled state and is kept.
std::vector<PointerHandler*> handlersOn(GameObject* go) {
    std::vector<PointerHandler*> out;
    for (auto& c : go->components()) {
        if (c->IsDestroying()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (!h) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        out.push_back(h);
    }
    return out;
}

// The object that handles pointer events for a hit graphic: it or its nearest parent with a
// live PointerHandler.
GameObject* handlerObject(Graphic* hit) {
    for (GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->transform().parentObject())
        if (!handlersOn(g).empty()) return g;
    return nullptr;
}

GameObject* handlerAt(World& w, Vector2 screen) {
    auto hits = RaycastAll(w, Camera::ScreenToWorld(screen));
    // Only the front hit counts: a topmost graphic with no handler at or above it blocks whatever
    // lies beneath.
    return hits.empty() ? nullptr : handlerObject(hits.front());
}

void press(World& w, int id, Vector2 screen) {
    PointerEventData e{id, screen, Camera::ScreenToWorld(screen), nullptr, nullptr};
    GameObject* target = handlerAt(w, screen);
    e.pointerPress = e.pointerCurrent = target;
    // Recorded before the handlers run, so OnPointerDown may already call CancelPress or
    // PressedObject. A miss stores null, which replaces any earlier press of this id and makes its
    // release do nothing.
    routing().pressed[id] = target;
    if (!target) return;
    Ref<GameObject> keep = target;
    for (PointerHandler* h : handlersOn(target)) {
        h->OnPointerDown(e);
        if (!keep) break;
    }
}

void release(World& w, int id, Vector2 screen) {
    auto& pressed = routing().pressed;
    auto it = pressed.find(id);
    if (it == pressed.end()) return;
    Ref<GameObject> target = it->second;
    // Erased before the handlers run, so a CancelPress made inside OnPointerUp finds no entry and
    // cannot send a second one.
    pressed.erase(it);
    GameObject* t = target.get();
    if (!t || t->IsDestroying()) return;
    // Found before OnPointerUp, so changes that handler makes to the tree do not alter what the
    // pointer was released over.
    GameObject* over = handlerAt(w, screen);
    PointerEventData e{id, screen, Camera::ScreenToWorld(screen), t, over};
    for (PointerHandler* h : handlersOn(t)) {
        h->OnPointerUp(e);
        if (!target) return;
    }
    if (over != t || !t->activeInHierarchy()) return;
    // Gathered anew, because OnPointerUp may have disabled or removed handlers.
    for (PointerHandler* h : handlersOn(t)) {
        h->OnPointerClick(e);
        if (!target) return;
    }
}

}  // namespace

void EventSystem::Install(World& world) {
    if (world.inputHook) return;
    world.inputHook = [&world] { Process(world); };
}

void EventSystem::Process(World& w) {
    Routing& r = routing();
    if (r.world != &w) {
        r = Routing{};
        r.world = &w;
    }
    InputState& in = w.input();
    if (in.touchCount() > 0) {
        // Copy: handlers may change the tree, never the input of this frame.
        std::vector<Touch> touches = in.touches();
        for (const Touch& t : touches) {
            if (t.phase == TouchPhase::Began)
                press(w, t.fingerId, t.position);
            else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
                release(w, t.fingerId, t.position);
        }
        return;
    }
    // Down comes before up, so a press and release within one frame still make a click.
    if (in.GetMouseButtonDown(0)) press(w, -1, in.mousePosition());
    if (in.GetMouseButtonUp(0)) release(w, -1, in.mousePosition());
}

Graphic* EventSystem::RaycastTop(Vector2 screen) {
    World* w = World::Current();
    if (!w) return nullptr;
    auto hits = RaycastAll(*w, Camera::ScreenToWorld(screen));
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverGameObject() {
    World* w = World::Current();
    if (!w) return false;
    if (w->input().touchCount() > 0) return RaycastTop(w->input().GetTouch(0).position) != nullptr;
    return RaycastTop(w->input().mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int id) {
    World* w = World::Current();
    if (!w) return false;
    if (id < 0) return RaycastTop(w->input().mousePosition()) != nullptr;
    for (const Touch& t : w->input().touches())
        if (t.fingerId == id) return RaycastTop(t.position) != nullptr;
    // A finger that is not among the current touches is over nothing.
    return false;
}

void EventSystem::CancelPress(int id) {
    auto& pressed = routing().pressed;
    auto it = pressed.find(id);
    if (it == pressed.end()) return;
    Ref<GameObject> target = it->second;
    pressed.erase(it);
    GameObject* t = target.get();
    World* w = World::Current();
    if (!t || t->IsDestroying() || !w) return;
    const Vector2 screen = id < 0 ? w->input().mousePosition() : Vector2{};
    PointerEventData e{id, screen, Camera::ScreenToWorld(screen), t, nullptr};
    for (PointerHandler* h : handlersOn(t)) {
        h->OnPointerUp(e);
        if (!target) return;
    }
}

GameObject* EventSystem::PressedObject(int id) {
    auto& p = routing().pressed;
    auto it = p.find(id);
    return it == p.end() ? nullptr : it->second.get();
}

}  // namespace pp
