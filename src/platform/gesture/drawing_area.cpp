/*
 * Turns pointer input into strokes and hands the recent ones to a recogniser. Update is a small
 * state machine on _source: begin leaves None, add extends _stroke each frame, and finish or
 * cancel returns to None. Finished strokes collect in _group in world space and are mapped to
 * pattern space only for recognition, so later strokes can still join them.
 */
#include "platform/gesture/drawing_area.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"

namespace pp {
namespace {
// A new point is kept once the pointer has moved this far (world units) from the last one.
constexpr float kMinStep = 2.f;
}  // namespace

Vector2 DrawingArea::WorldToPattern(Vector2 world) const {
    Rect r = transform().worldRect();
    // A zero side divides by 1 instead, so the result stays finite.
    float w = r.width != 0 ? r.width : 1, h = r.height != 0 ? r.height : 1;
    return {(world.x - r.x) / w, (world.y - r.y) / h};
}

void DrawingArea::Update() {
    InputState& in = World::Current()->input();
    const int touches = in.touchCount();

    if (_waitForRelease) {
        if (touches > 0) return;
        _waitForRelease = false;
    }

    switch (_source) {
        case Source::None:
            if (touches == 1 && in.GetTouch(0).phase == TouchPhase::Began) {
                Touch t = in.GetTouch(0);
                begin(Source::Touch, t.fingerId, t.position);
            } else if (touches == 0 && in.GetMouseButtonDown(0)) {
                begin(Source::Mouse, -1, in.mousePosition());
            }
            break;
        case Source::Touch: {
            if (touches >= 2) {
                cancel();
                _waitForRelease = true;
                break;
            }
            const Touch* mine = nullptr;
            for (const Touch& t : in.touches())
                if (t.fingerId == _fingerId) mine = &t;
            if (!mine) {
                finish();
                break;
            }
            // The position is added before the phase is checked, so the lifting point can still
            // join the stroke.
            add(mine->position);
            if (mine->phase == TouchPhase::Ended || mine->phase == TouchPhase::Canceled) finish();
            break;
        }
        case Source::Mouse:
            add(in.mousePosition());
            if (!in.GetMouseButton(0)) finish();
            break;
    }
}

void DrawingArea::OnDisable() {
    cancel();
    _group.clear();
}

void DrawingArea::begin(Source source, int fingerId, Vector2 screen) {
    Vector2 world = Camera::ScreenToWorld(screen);
    // Returning before any state changes leaves _source at None, so a press that starts outside is
    // ignored even if it is dragged in.
    if (!transform().worldRect().Contains(world)) return;
    double now = Time::unscaledTime();
    // With the default 0.6 s delay, a stroke ended at 10.0 is continued by one begun at 10.5 but
    // dropped by one begun at 10.7.
    if (now - _lastEnd > multiStrokeDelay) _group.clear();
    _source = source;
    _fingerId = fingerId;
    _drawing = true;
    _stroke.clear();
    _stroke.push_back(world);
}

void DrawingArea::add(Vector2 screen) {
    Vector2 world = Camera::ScreenToWorld(screen);
    // Distance is measured from the last kept point, so slow movement adds up: an offset of (1, 1)
    // gives 2 < 4 and is skipped, (2, 0) gives 4 and is kept.
    if (_stroke.empty() || (world - _stroke.back()).sqrMagnitude() >= kMinStep * kMinStep)
        _stroke.push_back(world);
}

void DrawingArea::cancel() {
    _source = Source::None;
    _fingerId = -1;
    _drawing = false;
    _stroke.clear();
}

void DrawingArea::finish() {
    // Taken out first, because cancel clears _stroke.
    std::vector<Vector2> stroke = std::move(_stroke);
    cancel();
    if (stroke.empty()) return;
    _lastEnd = Time::unscaledTime();
    _group.push_back(std::move(stroke));

    GestureRecognizer* rec = recognizer.get();
    RecognitionResult result = RecognitionResult::Empty();
    if (!rec) {
        Log::Warning("DrawingArea '" + gameObject()->Path() + "' has no recognizer");
    } else {
        int keep = rec->MaxLineCount();
        // Drops the oldest strokes: with keep 2 and three strokes, the first goes.
        if (static_cast<int>(_group.size()) > keep)
            _group.erase(_group.begin(), _group.end() - keep);
        std::vector<std::vector<Vector2>> group;
        group.reserve(_group.size());
        for (const auto& s : _group) {
            std::vector<Vector2>& g = group.emplace_back();
            g.reserve(s.size());
            for (Vector2 p : s) g.push_back(WorldToPattern(p));
        }
        // Patterns are compared in the rectangle's own shape, as the player sees them.
        Rect r = transform().worldRect();
        float aspect = r.width > 0 && r.height > 0 ? r.width / r.height : 1;
        result = rec->RecognizeLatest(group, scoreToAccept, nullptr, aspect);
    }
    // Cleared before the event, so handlers see no open strokes after an accepted result; an empty
    // result keeps them for the next line.
    if (!result.IsEmpty()) _group.clear();
    onRecognize.Raise(result);
}

}  // namespace pp
