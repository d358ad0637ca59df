/*
 * Turns one Mersenne Twister engine into numbers, ranges, points, directions and rotations. The
 * shapes are built on value(), and their rejection loops draw a varying number of times, so one
 * call shifts the results of later ones.
 */
#include "game/boot/my_random.h"

#include "game/boot/u_random.h"

namespace pp {

MyRandom::MyRandom() : MyRandom(URandom::randomSeed()) {}

MyRandom::MyRandom(int seed) : _random(static_cast<std::uint32_t>(seed)) {}

void MyRandom::seed(int value) {
    _random = std::mt19937(static_cast<std::uint32_t>(value));
}

float MyRandom::value() {
    // 24 random bits give every float step in [0, 1) and never round up to 1.
    return static_cast<float>(_random() >> 8) * (1.0f / 16777216.0f);
}

int MyRandom::Range(int min, int max) {
    // An empty or reversed range returns before drawing, which also keeps the distribution's upper
    // bound from falling below 0.
    if (max <= min) return min;
    // The span may exceed INT_MAX (Range(INT_MIN, INT_MAX)), so count in 64 bits.
    std::uniform_int_distribution<std::int64_t> d(0, static_cast<std::int64_t>(max) - min - 1);
    return static_cast<int>(min + d(_random));
}

float MyRandom::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 MyRandom::insideUnitCircle() {
    for (;;) {
        Vector2 v{2 * value() - 1, 2 * value() - 1};
        float sq = v.sqrMagnitude();
        // Points outside the circle are redrawn, which keeps the accepted ones uniform. A squared
        // length of 0.0001 is a radius of 0.01, so no near-zero vector gets out.
        if (sq <= 1 && sq >= 0.0001f) return v;
    }
}

Vector3 MyRandom::insideUnitSphere() {
    for (;;) {
        Vector3 v{2 * value() - 1, 2 * value() - 1, 2 * value() - 1};
        float sq = v.sqrMagnitude();
        if (sq <= 1 && sq >= 0.0001f) return v;
    }
}

Vector3 MyRandom::onUnitSphere() {
    // The lower length limit of insideUnitSphere keeps this from normalizing a zero vector.
    return insideUnitSphere().normalized();
}

Quaternion MyRandom::rotation() {
    return Quaternion::LookRotation(onUnitSphere(), {0, 1, 0});
}

}  // namespace pp
