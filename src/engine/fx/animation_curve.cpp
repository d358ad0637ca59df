/*
 * Evaluates keyframed float curves and colour gradients and converts both to and from JSON.
 * Evaluation clamps outside the key range and otherwise finds the pair of keys around t, which
 * relies on the keys being sorted by time. Reading checks that order and AddKey preserves it, but
 * code that edits the public key lists directly has to keep it itself. Both codecs read through
 * one shared helper and write the object form with a "keys" member.
 */
#include "engine/fx/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace pp {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0. From (0, 1) to (2, 5) it is
    // 2, and with both inner tangents equal to it the cubic becomes a straight line.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key later than t; the segment is [i - 1, i].
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    // With sorted keys a.time <= t < b.time, so dt is positive here; the test matters only if the
    // order was broken.
    if (dt <= 0) return b.value;
    // An infinite tangent on either side of the segment makes the step. It must be caught before
    // the spline, where infinity times a zero weight would give NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, so they are scaled by dt to fit s, which runs from 0
    // to 1. At s = 0.5 the value weights are both 0.5 and the tangent weights 0.125 and -0.125.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key with an existing time goes after its equals: adding time 1 to keys at 0, 1, 1, 2
    // returns index 3.
    auto it = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float x, const Keyframe& k) { return x < k.time; });
    it = keys.insert(it, key);
    return static_cast<int>(it - keys.begin());
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const GradientKey& b = keys[i];
        // Earlier keys have failed this test, so b is the first key later than t and a is at or
        // before it.
        if (t < b.time) {
            const GradientKey& a = keys[i - 1];
            float span = b.time - a.time;
            return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

namespace {

template <class K>
void checkOrder(const std::vector<K>& keys, ReadContext& ctx) {
    // Equal neighbouring times pass, which lets two keys at one time form a jump.
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time)
            ctx.Fail("key times must not decrease (key " + std::to_string(i) + " at " +
                     std::to_string(keys[i].time) + " follows " + std::to_string(keys[i - 1].time) +
                     ")");
}

template <class K>
void readKeys(const json& j, std::vector<K>& keys, ReadContext& ctx) {
    const json* list = &j;
    if (j.is_object()) {
        for (auto& [name, value] : j.items())
            if (name != "keys")
                ctx.Fail("unknown member '" + name + "' (a curve has only \"keys\")");
        if (!j.contains("keys")) {
            // An object without "keys" empties the list, replacing whatever the target held
            // before.
            keys.clear();
            return;
        }
        list = &j["keys"];
    }
    std::string base = ctx.field;
    // Failures while reading the list are reported under the longer field name; the caller's name
    // is put back afterwards.
    ctx.field = base + ".keys";
    FieldCodec<std::vector<K>>::Read(*list, keys, ctx);
    checkOrder(keys, ctx);
    ctx.field = base;
}

}  // namespace

void FieldCodec<AnimationCurve>::Read(const json& j, AnimationCurve& v, ReadContext& ctx) {
    if (!j.is_object() && !j.is_array())
        ctx.Fail("expected a curve (an object with keys or a list of keys), got " +
                 JsonKindName(j));
    readKeys(j, v.keys, ctx);
}

json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v, WriteContext& ctx) {
    return json{{"keys", FieldCodec<std::vector<Keyframe>>::Write(v.keys, ctx)}};
}

void FieldCodec<Gradient>::Read(const json& j, Gradient& v, ReadContext& ctx) {
    if (!j.is_object() && !j.is_array())
        ctx.Fail("expected a gradient (an object with keys or a list of keys), got " +
                 JsonKindName(j));
    readKeys(j, v.keys, ctx);
}

json FieldCodec<Gradient>::Write(const Gradient& v, WriteContext& ctx) {
    return json{{"keys", FieldCodec<std::vector<GradientKey>>::Write(v.keys, ctx)}};
}

}  // namespace pp
