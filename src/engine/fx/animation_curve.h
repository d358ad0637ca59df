// A curve of keyframes, each with a time, a value and the slopes going in and out of it.
// Between two keys the value follows the cubic Hermite spline their values and tangents
// define; before the first key and after the last the curve holds the end values (clamp).
// An infinite tangent makes a step: the value holds until the next key.
//
// In content a curve is {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}
// or just the list of keys; key times must not decrease.
#pragma once

#include <vector>

#include "engine/type_registry.h"

namespace pp {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
  public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A smooth S from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // The curve's value at time t; 0 for a curve without keys.
    float Evaluate(float t) const;
    // Inserts a key in time order; returns its index.
    int AddKey(Keyframe key);
    int length() const { return static_cast<int>(keys.size()); }
    bool empty() const { return keys.empty(); }
};

// A colour that changes along 0..1: colour keys blended linearly, clamped at the ends.
struct GradientKey {
    float time = 0;
    Color color;
};

class Gradient {
  public:
    std::vector<GradientKey> keys;
    // White for a gradient without keys.
    Color Evaluate(float t) const;
    bool empty() const { return keys.empty(); }
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const json& j, AnimationCurve& v, ReadContext& ctx);
    static json Write(const AnimationCurve& v, WriteContext& ctx);
};

template <>
struct FieldCodec<Gradient> {
    static void Read(const json& j, Gradient& v, ReadContext& ctx);
    static json Write(const Gradient& v, WriteContext& ctx);
};

}  // namespace pp
