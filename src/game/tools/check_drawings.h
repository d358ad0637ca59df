// The drawings the level checker tries on a trigger: a family of natural drawings of the
// answer (what different players' hands make of the same shape) and a set of common shapes
// that are not the answer. Everything is in world units, y up; a drawing is one stroke per
// line, in the order the pen draws them.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace pp {

using Strokes = std::vector<std::vector<Vector2>>;

struct CheckDrawing {
    std::string name;  // how it was drawn, for messages: "tilted -10°, 1.6x, wobbly, fast"
    Strokes strokes;
    // Drawn at the answer's own place and size, so it must begin inside the drawing area.
    bool atAnswerPlace = false;
};

// The bounding box of every point of the strokes.
Rect StrokesBounds(const Strokes& strokes);
// The length of a polyline.
float PolylineLength(const std::vector<Vector2>& line);
// Points every `step` units along the polyline, both ends included.
std::vector<Vector2> ResampleByStep(const std::vector<Vector2>& line, float step);
// `count` points evenly spaced along the polyline, both ends included (count >= 2).
std::vector<Vector2> ResampleByCount(const std::vector<Vector2>& line, int count);

// Natural drawings of `answer` (closed lines already end where they begin; `closed` tells
// which): tilted by up to +-10 degrees, scaled 0.6 to 1.6 times about the answer's centre,
// with and without a wobble of 3% of its size, drawn from either end (closed lines from
// another point of the loop, the other way round), slowly (a point every few units) and fast
// (a dozen points a line). Deterministic.
std::vector<CheckDrawing> NaturalDrawings(const Strokes& answer, const std::vector<bool>& closed);

// The names of the common wrong shapes, in the order WrongShapes draws them.
const std::vector<std::string>& WrongShapeNames();

// Every common wrong shape (a line, a circle, a square, a triangle, a V, a zigzag, a wave, a
// spiral, a scribble), centred on `answerBounds`: once in a square as large as the answer's
// longer side and once stretched to the answer's box. A line, a zigzag and a wave run along
// the answer's longer side. `shape` receives the shape's name for each drawing.
std::vector<CheckDrawing> WrongShapes(Rect answerBounds, std::vector<std::string>& shape);

}  // namespace pp
