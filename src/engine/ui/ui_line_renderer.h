// A polyline graphic: a line of `lineThickness` canvas units through `points`, with round
// joins and caps. With relativeSize the points are normalised to the object's rectangle
// ((0, 0) its bottom left corner, (1, 1) its top right); otherwise they are local offsets
// from the object's pivot in canvas units. With lineList the points pair up into separate
// segments (0-1, 2-3, ...) instead of one connected line.
// Overlapping parts are drawn twice, so a translucent colour shows its joins darker.
#pragma once

#include <vector>

#include "engine/ui/graphic.h"

namespace pp {

class UILineRenderer : public Graphic {
  public:
    UILineRenderer() { raycastTarget = false; }

    std::vector<Vector2> points;
    float lineThickness = 2;
    bool relativeSize = true;
    bool lineList = false;
    bool roundJoins = true;

    void SetPoints(std::vector<Vector2> p) { points = std::move(p); }
    // Kept for code written against retained-geometry renderers: the line is rebuilt from
    // `points` every frame it is drawn, so this does nothing.
    void SetAllDirty() {}
    // A point of `points` in world space.
    Vector2 PointToWorld(Vector2 p) const;

    void OnDraw(Painter& painter) override;

  private:
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace pp
