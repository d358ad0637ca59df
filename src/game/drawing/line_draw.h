// The stroke line: on the root of every level, it traces the finger (or the mouse) with a
// polyline while a stroke is in progress and tells the game whether the pencil is drawing.
//
// Idle -> drawing on the first frame the pointer is down (the mouse button held, or exactly one
// touch that has not ended) while the level is not complete; drawing -> idle on the first frame
// it is not (no press, a second finger, the touch ended) or the level is complete. Every idle
// frame raises setPensilState(false) and clears a line left from a stroke. The trace only shows
// the stroke; capturing it for recognition is the drawing areas' work.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace pp {

class BaseLevel;
class UILineRenderer;

class LineDraw : public Behaviour {
  public:
    // Growth step of the stroke: a new point once the pointer is more than this far (squared
    // screen pixels) from the last fixed one; closer, the last point follows the pointer.
    static constexpr float MinSqrStep = 40;

    // True when a stroke begins, false in every frame no stroke is possible or the finger is up.
    static BoolAction setPensilState;

    Ref<UILineRenderer> line;
    bool drawing = false;
    // Screen positions of the current stroke.
    std::vector<Vector2> points;
    Ref<BaseLevel> baseLevel;

    LineDraw() { points.reserve(200); }

    void BeginDraw();
    void UpdateDraw();
    void EndDraw();
    void Clear();
    // A screen position in the renderer's normalised coordinates (0..1 across the level root).
    Vector2 RealToLine(Vector2 position) const;
    void UpdateLine();

    void Awake() override;
    void Update() override;

  private:
    void stop();
};

}  // namespace pp
