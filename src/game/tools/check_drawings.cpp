/*
 * Generates pen drawings for trying out a level's trigger: variants of the right answer and common
 * shapes that differ from it. NaturalDrawings resamples each answer stroke densely, with or
 * without a wobble, then tilts, scales and perhaps reverses it, and last spaces its points as a
 * slow or a fast pen would. WrongShapes fits unit shapes to the answer's bounds and spaces them as
 * a slow pen. Both rely on the same resampling by length along the line, and nothing is random, so
 * a failing drawing can be reproduced from its name.
 */
#include "game/tools/check_drawings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pp {
namespace {

constexpr float kTwoPi = 2 * Mathf::PI;
// A slow pen leaves a point every few units; a fast one a point a frame at about 2000 units
// a second.
constexpr float kSlowStep = 3;
// At 60 frames a second, 2000 / 60 is about 33.
constexpr float kFastStep = 33;
// Keeps short fast lines recognisable: 100 units would give only 100 / 33 + 1 = 4 points.
constexpr int kFastMinPoints = 10;
// A fraction of the answer's longer side: a size of 200 gives an amplitude of 6.
constexpr float kWobble = 0.03f;

Vector2 rotate(Vector2 p, Vector2 centre, float degrees) {
    float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    Vector2 d = p - centre;
    return centre + Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
}

// Moves every point sideways by a smooth wave of the given amplitude (a loop gets a wave that
// closes on itself).
std::vector<Vector2> wobble(const std::vector<Vector2>& line, float amplitude, bool closed) {
    std::vector<Vector2> dense = ResampleByStep(line, 2);
    const size_t n = dense.size();
    if (n < 3) return dense;
    std::vector<Vector2> out(n);
    for (size_t i = 0; i < n; ++i) {
        // In a loop the last point repeats the first, so the neighbours across the seam are n - 2
        // and 1. An open line's end stands in for its own missing neighbour.
        Vector2 a = dense[i == 0 ? (closed ? n - 2 : 0) : i - 1];
        Vector2 b = dense[i + 1 == n ? (closed ? 1 : n - 1) : i + 1];
        Vector2 t = (b - a).normalized();
        Vector2 normal{-t.y, t.x};
        float u = static_cast<float>(i) / static_cast<float>(n - 1);
        // The weights add up to 1, so no point moves further than the amplitude. Whole numbers of
        // waves, 2 and 5, give both ends of a loop the same shift.
        float w = 0.6f * std::sin(kTwoPi * 2 * u + 0.7f) + 0.4f * std::sin(kTwoPi * 5 * u + 1.9f);
        out[i] = dense[i] + normal * (amplitude * w);
    }
    // Removes the rounding difference between the ends, so the loop closes exactly.
    if (closed) out.back() = out.front();
    return out;
}

// The same line drawn the other way; a loop also begins a third of the way round.
std::vector<Vector2> reversed(const std::vector<Vector2>& line, bool closed) {
    std::vector<Vector2> r = line;
    if (closed && r.size() > 3) {
        // The repeated closing point must go before the rotation, or it would end up as a
        // duplicate inside the line. A loop of 10 points keeps 9, starts at index 3 and is then
        // closed again there.
        r.pop_back();
        std::rotate(r.begin(), r.begin() + static_cast<long>(r.size() / 3), r.end());
        r.push_back(r.front());
    }
    std::reverse(r.begin(), r.end());
    return r;
}

std::string degrees(float d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "tilted %+.0f°", d);
    return buf;
}

std::string times(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1fx", s);
    return buf;
}

}  // namespace

Rect StrokesBounds(const Strokes& strokes) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& s : strokes)
        for (Vector2 p : s) {
            // The box starts at the first point rather than at the origin, which would otherwise
            // always be included. Without points the result is a zero rectangle.
            if (!any) {
                x0 = x1 = p.x, y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

float PolylineLength(const std::vector<Vector2>& line) {
    float len = 0;
    for (size_t i = 1; i < line.size(); ++i) len += (line[i] - line[i - 1]).magnitude();
    return len;
}

std::vector<Vector2> ResampleByCount(const std::vector<Vector2>& line, int count) {
    // Too few points come back unchanged; this also keeps count - 1 from being zero in the
    // division below.
    if (line.size() < 2 || count < 2) return line;
    const float total = PolylineLength(line);
    // When all points coincide, two points are returned whatever the count.
    if (total <= 0) return {line.front(), line.back()};
    std::vector<Vector2> out;
    out.reserve(static_cast<size_t>(count));
    size_t seg = 1;
    float before = 0;  // length of the line up to point seg - 1
    // For (0,0), (10,0), (10,10) and a count of 5 the distances are 0, 5, 10, 15 and 20, giving
    // (0,0), (5,0), (10,0), (10,5) and (10,10). The distance only grows, so seg never has to move
    // back.
    for (int k = 0; k < count; ++k) {
        float at = total * static_cast<float>(k) / static_cast<float>(count - 1);
        // Stops at the last segment, so a rounding error in the distance cannot run past the end
        // of the line.
        while (seg + 1 < line.size() && before + (line[seg] - line[seg - 1]).magnitude() < at) {
            before += (line[seg] - line[seg - 1]).magnitude();
            ++seg;
        }
        float len = (line[seg] - line[seg - 1]).magnitude();
        float t = len > 0 ? Mathf::Clamp01((at - before) / len) : 0;
        out.push_back(line[seg - 1] + (line[seg] - line[seg - 1]) * t);
    }
    return out;
}

std::vector<Vector2> ResampleByStep(const std::vector<Vector2>& line, float step) {
    float total = PolylineLength(line);
    // Rounding up makes the real spacing at most the step: a length of 10 with step 3 gives 5
    // points, 2.5 apart.
    int count = std::max(2, static_cast<int>(std::ceil(total / step)) + 1);
    return ResampleByCount(line, count);
}

// Gives 2 * 5 * 3 * 2 * 2 = 120 drawings: wobble, tilt, scale, direction and speed.
std::vector<CheckDrawing> NaturalDrawings(const Strokes& answer, const std::vector<bool>& closed) {
    std::vector<CheckDrawing> out;
    const Rect bounds = StrokesBounds(answer);
    const Vector2 centre = bounds.center();
    const float size = std::max(bounds.width, bounds.height);
    // A stroke without an entry in the list counts as open.
    auto isClosed = [&](size_t i) { return i < closed.size() && closed[i]; };

    for (bool wobbly : {false, true}) {
        Strokes base;
        for (size_t i = 0; i < answer.size(); ++i)
            base.push_back(wobbly ? wobble(answer[i], kWobble * size, isClosed(i))
                                  : ResampleByStep(answer[i], 2));
        for (float tilt : {-10.f, -5.f, 0.f, 5.f, 10.f})
            for (float scale : {0.6f, 1.f, 1.6f})
                for (bool other : {false, true})
                    for (bool fast : {false, true}) {
                        CheckDrawing d;
                        d.name = degrees(tilt) + ", " + times(scale) + (wobbly ? ", wobbly" : "") +
                                 (other ? ", from the other end" : "") +
                                 (fast ? ", fast" : ", slow");
                        // Tilt plays no part here: a drawing tilted by 10 degrees at scale 1 is
                        // still marked.
                        d.atAnswerPlace = scale == 1.f;
                        for (size_t i = 0; i < base.size(); ++i) {
                            std::vector<Vector2> line;
                            for (Vector2 p : base[i])
                                line.push_back(centre + (rotate(p, centre, tilt) - centre) * scale);
                            if (other) line = reversed(line, isClosed(i));
                            float len = PolylineLength(line);
                            // Resampling comes after scaling, so the point spacing depends on the
                            // pen and not on the scale. A fast line of 500 units gets 15 + 1 = 16
                            // points.
                            line = fast ? ResampleByCount(
                                              line, std::max(kFastMinPoints,
                                                             static_cast<int>(len / kFastStep) + 1))
                                        : ResampleByStep(line, kSlowStep);
                            d.strokes.push_back(std::move(line));
                        }
                        // The order of the strokes is turned round too, so the pen starts with
                        // what was the last stroke.
                        if (other) std::reverse(d.strokes.begin(), d.strokes.end());
                        out.push_back(std::move(d));
                    }
    }
    return out;
}

// Each name needs a branch in unitShape; without one its drawing would hold an empty stroke.
const std::vector<std::string>& WrongShapeNames() {
    static const std::vector<std::string> names = {"line",   "circle", "square", "triangle", "V",
                                                   "zigzag", "wave",   "spiral", "scribble"};
    return names;
}

namespace {

// The shape in a unit box centred on the origin (x and y from -0.5 to 0.5), y up, running
// along x where it has a direction.
std::vector<Vector2> unitShape(const std::string& name) {
    std::vector<Vector2> p;
    if (name == "line") {
        p = {{-0.5f, 0}, {0.5f, 0}};
    } else if (name == "circle") {
        // Runs to 48 inclusive, so the last point returns to the first and closes the circle.
        for (int i = 0; i <= 48; ++i) {
            float a = kTwoPi * static_cast<float>(i) / 48;
            p.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
        }
    } else if (name == "square") {
        p = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}};
    } else if (name == "triangle") {
        p = {{0, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {0, 0.5f}};
    } else if (name == "V") {
        p = {{-0.5f, 0.5f}, {0, -0.5f}, {0.5f, 0.5f}};
    } else if (name == "zigzag") {
        for (int i = 0; i <= 6; ++i)
            p.push_back({-0.5f + static_cast<float>(i) / 6, i % 2 ? -0.3f : 0.3f});
    } else if (name == "wave") {
        for (int i = 0; i <= 64; ++i) {
            float u = static_cast<float>(i) / 64;
            p.push_back({u - 0.5f, 0.3f * std::sin(kTwoPi * 2 * u)});
        }
    } else if (name == "spiral") {
        for (int i = 0; i <= 120; ++i) {
            float u = static_cast<float>(i) / 120, a = kTwoPi * 2.5f * u;
            p.push_back({0.5f * u * std::cos(a), 0.5f * u * std::sin(a)});
        }
    } else if (name == "scribble") {
        // The amplitudes 0.3 and 0.2 add up to 0.5, which keeps the curve inside the unit box;
        // whole-number frequencies bring it back to its start.
        for (int i = 0; i <= 160; ++i) {
            float t = kTwoPi * static_cast<float>(i) / 160;
            p.push_back({0.3f * std::sin(3 * t) + 0.2f * std::cos(7 * t + 0.4f),
                         0.3f * std::cos(2 * t + 1.1f) + 0.2f * std::sin(5 * t)});
        }
    }
    return p;
}

bool directional(const std::string& name) {
    return name == "line" || name == "zigzag" || name == "wave";
}

}  // namespace

std::vector<CheckDrawing> WrongShapes(Rect answerBounds, std::vector<std::string>& shape) {
    std::vector<CheckDrawing> out;
    // Emptied first and then filled in step with the result, so the same index refers to the same
    // drawing in both.
    shape.clear();
    const Vector2 centre = answerBounds.center();
    // An answer of 300 by 30 has a side of 300 and a box of 300 by 100.
    const float side = std::max(answerBounds.width, answerBounds.height);
    const bool upright = answerBounds.height > answerBounds.width;
    // The answer's box, no thinner than a third of its longer side.
    const Vector2 box{std::max(answerBounds.width, side / 3),
                      std::max(answerBounds.height, side / 3)};
    for (const std::string& name : WrongShapeNames()) {
        for (bool stretched : {false, true}) {
            // A line has no height to stretch, and in a nearly square box the stretched shape
            // would repeat the unstretched one.
            if (stretched && (name == "line" || std::fabs(box.x - box.y) < 1)) continue;
            std::vector<Vector2> unit = unitShape(name);
            CheckDrawing d;
            d.name = "a " + name + (stretched ? " in the answer's box" : "");
            std::vector<Vector2> line;
            for (Vector2 u : unit) {
                // A quarter turn before scaling, so the shape's length is scaled by the box's
                // height.
                if (upright && directional(name)) u = {-u.y, u.x};
                Vector2 scale = stretched ? box : Vector2{side, side};
                line.push_back(centre + Vector2{u.x * scale.x, u.y * scale.y});
            }
            d.strokes.push_back(ResampleByStep(line, kSlowStep));
            out.push_back(std::move(d));
            shape.push_back(name);
        }
    }
    return out;
}

}  // namespace pp
