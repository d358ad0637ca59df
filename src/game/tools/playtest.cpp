/*
 * Turns a JSON list of steps into injected pointer input and fixed frames of 1/60 s. Run hands the
 * steps in order to step(), which advances the world, calls a hook, or goes through draw() and
 * tap(); those two inject input and then step the world so that a frame sees it. The input state
 * belongs to the World, so a button left down by one step is still down in the next. A step that
 * fails fills an error string, which Run wraps with the step's number and text before it ends the
 * run.
 */
#include "game/tools/playtest.h"

#include <chrono>
#include <limits>
#include <thread>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/whole_file.h"
#include "engine/world.h"
#include "platform/clock/clock.h"
#include "platform/io/background_jobs.h"

namespace pp {

PlaytestRunner::PlaytestRunner(World& world, PlaytestHooks hooks)
    : _world(world), _hooks(std::move(hooks)) {}

// The world's origin is the canvas centre with y up, so the offset is halved and y flipped: on a
// 1000 x 600 canvas, (0, 0) becomes world (-500, 300). Being static, it reads the current world's
// canvas, so a world must be current.
Vector2 PlaytestRunner::CanvasToScreen(Vector2 c) {
    const World& w = *World::Current();
    Vector2 world{c.x - w.canvasSize.x / 2, w.canvasSize.y / 2 - c.y};
    return Camera::WorldToScreen(world);
}

// Undoes the first half of CanvasToScreen: on a 1000 x 600 canvas, world (-500, 300) gives (0, 0).
Vector2 PlaytestRunner::WorldToCanvas(Vector2 p) {
    const World& w = *World::Current();
    return {p.x + w.canvasSize.x / 2, w.canvasSize.y / 2 - p.y};
}

int PlaytestRunner::Run(const json& steps) {
    if (!steps.is_array()) {
        _error = "a playtest script must be a JSON array of steps";
        return 2;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        std::string err;
        const json& s = steps[i];
        // Tested before step() sees the object, so the member's value and any other members are
        // ignored, and the steps after it are not run.
        if (s.is_object() && s.contains("quit")) {
            _world.ApplicationQuit();
            return 0;
        }
        if (!step(s, err)) {
            _error = "step " + std::to_string(i + 1) + " " + s.dump() + ": " + err;
            return 2;
        }
        // A step can make the game itself ask to quit, for instance by tapping a button; the
        // remaining steps are then skipped and the run still counts as done.
        if (_world.quitRequested) return 0;
    }
    return 0;
}

bool PlaytestRunner::step(const json& s, std::string& error) {
    if (!s.is_object() || s.size() != 1) {
        error = "a step is an object with one member";
        return false;
    }
    // The check above leaves exactly one member, so begin() is valid and names the step.
    const std::string key = s.begin().key();
    const json& v = s.begin().value();
    if (key == "settle") {
        // The jobs run in real time, not frame time, so the limit is measured on a steady clock
        // that changes of the system time do not move.
        const auto start = std::chrono::steady_clock::now();
        // calm counts frames in a row begun with no job in flight. A job seen resets it, so work
        // started by the result of an earlier job is waited for too.
        for (int calm = 0; calm < 2;) {
            // The comma operator stores the message and then yields false; the other failures in
            // this function return the same way.
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
                return error = "background jobs still running after 10 s", false;
            if (BackgroundJobs::InFlight() > 0) {
                calm = 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else {
                ++calm;
            }
            _world.Step(FrameTime);
        }
        return true;
    }
    if (key == "frames") {
        auto n = JsonWholeNumber<int>(v);
        if (!n || *n < 0)
            return error = "expected a whole number of frames from 0 to " +
                           std::to_string(std::numeric_limits<int>::max()),
                   false;
        _world.StepFrames(*n, FrameTime);
        return true;
    }
    if (key == "seconds") {
        // As many seconds as a frame count can hold.
        constexpr double MaxSeconds = std::numeric_limits<int>::max() * double{FrameTime};
        // Written as a negated range check so that NaN, which fails every comparison, is refused
        // as well.
        if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= MaxSeconds))
            return error = "expected a number of seconds from 0 to " +
                           std::to_string(static_cast<long long>(MaxSeconds)),
                   false;
        _world.StepSeconds(v.get<float>(), FrameTime);
        return true;
    }
    if (key == "advanceClock") {
        if (!v.is_number()) return error = "expected a number of hours", false;
        // The script gives hours and the clock is passed seconds: 1.5 becomes 5400. No frame runs
        // here, so the world first steps under the new time in a later step.
        Clock::Advance(v.get<double>() * 3600.0);
        Log::Info("Playtest clock now " + Clock::FormatLocal(Clock::UtcMillis()));
        return true;
    }
    if (key == "disk") {
        if (!v.is_string())
            return error = "expected \"full\", \"readonly\", \"error\" or \"ok\"", false;
        if (!_hooks.disk) return error = "this build cannot fail the disk", false;
        return _hooks.disk(v.get<std::string>(), error);
    }
    if (key == "draw") {
        std::vector<Vector2> pts;
        if (!v.is_array() || v.empty()) return error = "expected a list of [x, y] points", false;
        for (auto& p : v) {
            // The whole list is checked before any input is injected, so a malformed point cannot
            // leave a stroke half drawn.
            if (!p.is_array() || p.size() != 2 || !JsonFloat(p[0]) || !JsonFloat(p[1]))
                return error = "expected a list of [x, y] points", false;
            pts.push_back({*JsonFloat(p[0]), *JsonFloat(p[1])});
        }
        draw(pts);
        return true;
    }
    if (key == "hold") {
        // Like draw, but the finger stays down: a screenshot then shows the stroke under way.
        std::vector<Vector2> pts;
        if (!v.is_array() || v.empty()) return error = "expected a list of [x, y] points", false;
        for (auto& p : v) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                return error = "expected a list of [x, y] points", false;
            pts.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        draw(pts, false);
        return true;
    }
    if (key == "release") {
        // The pointer is not moved, so the stroke ends where the hold left it; the frame that
        // follows lets the game see the button up.
        _world.input().InjectMouseButton(0, false);
        _world.Step(FrameTime);
        return true;
    }
    if (key == "solve") {
        if (!_hooks.solutions) return error = "this build cannot solve levels", false;
        auto strokes = _hooks.solutions();
        // Having nothing to draw is an error only at the start; inside the loop it means waiting
        // for the next trigger to be revealed.
        if (strokes.empty())
            return error = "the current level has no incomplete, active gesture trigger", false;
        // Triggers revealed by others (after a changer's delay) are drawn in later rounds.
        constexpr int MaxRounds = 16, MaxIdleFrames = 180;
        // round counts batches of strokes, while idle counts frames in a row with nothing to draw
        // and restarts after each batch. The 180 idle frames are 3 s of game time. The step
        // returns true whichever way the loop ends, so a script that needs the win must check it
        // in another way.
        for (int round = 0, idle = 0; round < MaxRounds && idle < MaxIdleFrames;) {
            if (_hooks.levelSolved && _hooks.levelSolved()) break;
            if (strokes.empty()) {
                _world.Step(FrameTime);
                ++idle;
            } else {
                for (auto& stroke : strokes) {
                    draw(stroke);
                    _world.StepFrames(2, FrameTime);
                }
                ++round;
                idle = 0;
                // Without this hook a win cannot be noticed, so one batch is all that is drawn.
                if (!_hooks.levelSolved) break;
            }
            // Asked again after each batch or idle frame, because the set of incomplete, active
            // triggers changes as strokes complete them.
            strokes = _hooks.solutions();
        }
        return true;
    }
    if (key == "tap") {
        if (!v.is_string()) return error = "expected an object path or Type.field", false;
        return tap(v.get<std::string>(), error);
    }
    if (key == "screenshot") {
        if (!v.is_string()) return error = "expected a file name", false;
        if (!_hooks.screenshot) return error = "this build cannot take screenshots", false;
        return _hooks.screenshot(v.get<std::string>(), error);
    }
    if (key == "dump") {
        if (!v.is_string()) return error = "expected a file name", false;
        if (!_hooks.dump) return error = "this build cannot dump its state", false;
        // Logged texts may hold bytes that are not UTF-8: they are written as U+FFFD.
        std::string text = _hooks.dump().dump(2, ' ', false, json::error_handler_t::replace);
        std::string problem;
        if (!WriteWholeFile(v.get<std::string>(), text + "\n", problem))
            return error = "cannot write " + v.get<std::string>() + ": " + problem, false;
        return true;
    }
    error = "unknown step '" + key + "'";
    return false;
}

// Spends one frame per point and one more to lift: three points take four frames, or three when
// the finger stays down.
void PlaytestRunner::draw(const std::vector<Vector2>& canvasPoints, bool lift) {
    InputState& in = _world.input();
    for (size_t i = 0; i < canvasPoints.size(); ++i) {
        in.InjectMouseMove(CanvasToScreen(canvasPoints[i]));
        // Pressed after the move but before the frame, so the press lands on the first point and
        // not where the pointer was before.
        if (i == 0) in.InjectMouseButton(0, true);
        _world.Step(FrameTime);
    }
    if (!lift) return;
    // The release gets a frame of its own, so the last point is still seen with the button down.
    in.InjectMouseButton(0, false);
    _world.Step(FrameTime);
}

// A target with a slash or without a dot is looked up as an object path; anything else is split at
// its first dot into type and field. "Menu/Item.1" is therefore a path, while "Menu.item" is a
// field of the component type Menu.
GameObject* PlaytestRunner::resolveTarget(const std::string& target, std::string& error) {
    size_t dot = target.find('.');
    if (dot == std::string::npos || target.find('/') != std::string::npos) {
        GameObject* go = GameObject::Find(target);
        if (!go) error = "no active object '" + target + "'";
        return go;
    }
    std::string type = target.substr(0, dot), field = target.substr(dot + 1);
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info || !info->isComponent)
        return error = "unknown component type '" + type + "'", nullptr;
    const FieldInfo* fi = info->FindField(field);
    if (!fi) return error = type + " has no field '" + field + "'", nullptr;
    std::vector<Component*> found;
    // A std::function, because the lambda has to call itself. Inactive objects are walked too, so
    // their components count towards the single match required below; tap() later refuses a target
    // that is not shown.
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        for (auto& c : g->components())
            if (c->typeName() == type && !c->IsDestroying()) found.push_back(c.get());
        for (int i = 0; i < g->transform().childCount(); ++i)
            walk(g->transform().GetChild(i)->gameObject());
    };
    for (GameObject* r : _world.roots()) walk(r);
    if (found.size() != 1)
        return error = "expected one " + type + ", found " + std::to_string(found.size()), nullptr;
    // The field's type is not known here, so its own serializer reads it: an object reference is
    // written as {"$ext": n}, where n is its index in ext. A field written in any other form is
    // refused.
    std::vector<std::weak_ptr<Object>> ext;
    WriteContext ctx{nullptr, &ext};
    json ref = fi->write(static_cast<const Component*>(found[0]), ctx);
    if (!ref.is_object() || !ref.contains("$ext") || ext.empty())
        return error = type + "." + field + " names no object", nullptr;
    // The list holds weak pointers, so the object may be gone and lock() may give null. The result
    // is a raw pointer that does not keep the object alive: use it before the world steps again.
    auto obj = ext[ref["$ext"].get<size_t>()].lock();
    GameObject* go = obj ? RefTargetObject(obj.get()) : nullptr;
    if (!go) error = type + "." + field + " names no object";
    return go;
}

bool PlaytestRunner::tap(const std::string& target, std::string& error) {
    GameObject* go = resolveTarget(target, error);
    if (!go) return false;
    if (!go->activeInHierarchy()) return error = "'" + go->Path() + "' is not shown", false;
    // A rectangle's position need not be its middle, so the centre of its world rectangle is used;
    // other objects are pressed at their position.
    Vector2 centre = go->transform().isRect() ? go->transform().worldRect().center()
                                              : Vector2(go->transform().position());
    Vector2 screen = Camera::WorldToScreen(centre);
    // Without the hook the press is injected unchecked, even if something covers the target.
    if (_hooks.receivesPress && !_hooks.receivesPress(go, screen))
        return error = "'" + go->Path() + "' does not receive the press (covered or not a control)",
               false;
    // The press may destroy what was tapped (a close button), so its name is taken first.
    const std::string path = go->Path();
    InputState& in = _world.input();
    in.InjectMouseMove(screen);
    // Press and release fall in separate frames so that the game sees both states. The target must
    // not be touched after the first of them.
    in.InjectMouseButton(0, true);
    _world.Step(FrameTime);
    in.InjectMouseButton(0, false);
    _world.Step(FrameTime);
    Log::Info("Playtest tap " + path);
    return true;
}

}  // namespace pp
