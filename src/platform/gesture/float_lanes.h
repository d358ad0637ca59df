// Four floats side by side in one vector register (a GCC and Clang vector extension), for the
// recogniser's loops that take points four at a time. Each lane is computed with the same
// operations as a single float, so results are the same to the last bit.
#pragma once

#include <cstring>

namespace pp {

typedef float FloatLanes __attribute__((vector_size(16)));
constexpr int kFloatLanes = 4;

inline FloatLanes LoadLanes(const float* p) {
    FloatLanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void StoreLanes(float* p, FloatLanes v) {
    std::memcpy(p, &v, sizeof v);
}
inline FloatLanes SplatLanes(float f) {
    return FloatLanes{f, f, f, f};
}
// The smaller and the larger of each pair of lanes, as std::min and std::max pick them.
inline FloatLanes MinLanes(FloatLanes a, FloatLanes b) {
    return b < a ? b : a;
}
inline FloatLanes MaxLanes(FloatLanes a, FloatLanes b) {
    return a < b ? b : a;
}
inline FloatLanes AbsLanes(FloatLanes a) {
    return a < 0 ? -a : a;
}

}  // namespace pp
