/*
 * Traces the current stroke as a polyline, driven by a poll of the pointer once per frame. Update
 * decides between starting, extending and ending a stroke; the drawing flag is the state carried
 * between frames. The stroke is stored in screen pixels, and after each change UpdateLine converts
 * the whole list into the renderer's coordinates. The frame that starts a stroke only clears the
 * list and raises the event, so the first point is recorded one frame later.
 */
#include "game/drawing/line_draw.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/ui_line_renderer.h"
#include "game/boot/game_settings.h"
#include "game/drawing/pointer_position.h"
#include "game/level/base_level.h"

namespace pp {

BoolAction LineDraw::setPensilState;

void LineDraw::Awake() {
    baseLevel = GetComponent<BaseLevel>();
    UILineRenderer* renderer = line.get();
    if (!renderer) {
        Log::Error("LineDraw " + gameObject()->Path() + ": field 'line' names no line renderer");
        return;
    }
    const GameSettings& settings = GameSettings::Instance();
    renderer->color = settings.lineColor;
    renderer->lineThickness = settings.lineThickness;
    // Must agree with RealToLine, which delivers fractions of the level root's rectangle and not
    // pixels.
    renderer->relativeSize = true;
    renderer->lineList = false;
    renderer->transform().SetAsLastSibling();  // above the level's other elements
}

namespace {
bool PointerDown() {
    if (Input::GetMouseButton(0)) return true;
    // Two or more fingers count as no press, so a second finger ends the stroke unless mouse
    // button 0 is reported as held.
    if (Input::touchCount() != 1) return false;
    TouchPhase phase = Input::GetTouch(0).phase;
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}
}  // namespace

void LineDraw::Update() {
    const BaseLevel* level = baseLevel.get();
    if ((level && level->complete) || !PointerDown()) {
        stop();
        return;
    }
    if (!drawing) {
        BeginDraw();
        setPensilState.Raise(true);
        return;
    }
    UpdateDraw();
}

void LineDraw::stop() {
    setPensilState.Raise(false);
    EndDraw();
}

void LineDraw::BeginDraw() {
    if (drawing) return;
    Clear();
    drawing = true;
}

// stop() calls this in every idle frame; the early return limits the clearing and the renderer
// update to the frame in which a stroke really ends.
void LineDraw::EndDraw() {
    if (!drawing) return;
    drawing = false;
    Clear();
}

void LineDraw::UpdateDraw() {
    Vector2 position = PointerScreenPosition();
    // The first two updates each add a point, giving one fixed start and one moving end. The
    // branch below needs both, since it reads the point before the last.
    if (points.size() < 2) {
        points.push_back(position);
    } else {
        // The end follows the pointer; once it is more than a step from the last fixed point it
        // becomes fixed itself, so a slowly drawn curve keeps its shape (measured against the
        // moving end, which is always near, the line would stay one straight band).
        points.back() = position;
        // The limit of 40 is about 6.3 pixels. A pointer 6 across and 2 up from the fixed point
        // gives 36 + 4 = 40 and adds nothing; 6 and 3 gives 45, so the end stays where it is and a
        // copy of it becomes the new moving end.
        if ((position - points[points.size() - 2]).sqrMagnitude() > MinSqrStep)
            points.push_back(position);
    }
    UpdateLine();
}

void LineDraw::Clear() {
    points.clear();
    if (UILineRenderer* renderer = line.get()) {
        renderer->SetPoints({});
        renderer->SetAllDirty();
    }
}

Vector2 LineDraw::RealToLine(Vector2 position) const {
    Vector3 world = Camera::ScreenToWorld(position);
    Vector3 local = transform().InverseTransformPoint(world);
    Rect r = transform().rect();
    // A rectangle without width or height would divide by zero, so 1 stands in for the missing
    // size.
    float w = r.width != 0 ? r.width : 1, h = r.height != 0 ? r.height : 1;
    // The rectangle's corner is subtracted because local coordinates start at the pivot. With x =
    // -100 and width 200, a local x of 50 gives 150 / 200 = 0.75. Nothing is clamped: a pointer
    // outside the rectangle gives values below 0 or above 1.
    return {(local.x - r.x) / w, (local.y - r.y) / h};
}

void LineDraw::UpdateLine() {
    UILineRenderer* renderer = line.get();
    if (!renderer) return;
    std::vector<Vector2> mapped;
    mapped.reserve(points.size());
    for (Vector2 p : points) mapped.push_back(RealToLine(p));
    renderer->SetPoints(std::move(mapped));
    renderer->SetAllDirty();
}

}  // namespace pp
