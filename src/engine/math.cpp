/*
 * Implements the angle and rotation functions, which take and return degrees and work in radians
 * inside.
 */
#include "engine/math.h"

#include <algorithm>

namespace pp {

float Vector2::Angle(Vector2 a, Vector2 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos would give NaN.
    float c = std::clamp(Dot(a, b) / d, -1.f, 1.f);
    return std::acos(c) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float cx = std::cos(xDeg * Mathf::Deg2Rad / 2), sx = std::sin(xDeg * Mathf::Deg2Rad / 2);
    float cy = std::cos(yDeg * Mathf::Deg2Rad / 2), sy = std::sin(yDeg * Mathf::Deg2Rad / 2);
    float cz = std::cos(zDeg * Mathf::Deg2Rad / 2), sz = std::sin(zDeg * Mathf::Deg2Rad / 2);
    // z, then x, then y, as the engine the game was written for applies Euler angles.
    Quaternion q;
    // For a pure z turn of 90 degrees, w and z are both about 0.7071 and x and y are 0.
    q.w = cy * cx * cz + sy * sx * sz;
    q.x = cy * sx * cz + sy * cx * sz;
    q.y = sy * cx * cz - cy * sx * sz;
    q.z = cy * cx * sz - sy * sx * cz;
    return q;
}

float Quaternion::EulerZ() const {
    // The result lies within -180..180, so a z turn of 270 reads back as -90.
    return std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::LookRotation(Vector3 f, Vector3 up) {
    f = f.normalized();
    if (f.sqrMagnitude() < 1e-10f) return {};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vector3 r = cross(up, f).normalized();
    // When up is parallel to forward their cross product vanishes, so the x axis stands in for up.
    if (r.sqrMagnitude() < 1e-10f) r = cross({1, 0, 0}, f).normalized();
    Vector3 u = cross(f, r);
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
          m22 = f.z;
    Quaternion q;
    // The branches pick a component of the quaternion that is not small, which keeps the divisor s
    // at about 2 or more. An identity matrix has trace 3, so s = 4 and w = 1.
    float tr = m00 + m11 + m22;
    if (tr > 0) {
        float s = std::sqrt(tr + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
    }
    return q;
}

}  // namespace pp
