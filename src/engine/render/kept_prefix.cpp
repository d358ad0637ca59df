#include "engine/render/kept_prefix.h"

#include <SDL.h>

#include <chrono>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pp {
namespace {

// One row of pixels. glibc's memcpy uses `rep movsb` at this size, which runs several times
// slower than plain vector moves when source and destination sit at certain distances (as
// the target and the copy do here).
void copyRow(uint32_t* to, const uint32_t* from, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        auto* s = reinterpret_cast<const __m128i*>(from + i);
        auto* d = reinterpret_cast<__m128i*>(to + i);
        __m128i a = _mm_loadu_si128(s), b = _mm_loadu_si128(s + 1);
        __m128i c = _mm_loadu_si128(s + 2), e = _mm_loadu_si128(s + 3);
        _mm_storeu_si128(d, a);
        _mm_storeu_si128(d + 1, b);
        _mm_storeu_si128(d + 2, c);
        _mm_storeu_si128(d + 3, e);
    }
#endif
    for (; i < n; ++i) to[i] = from[i];
}

}  // namespace

bool KeptPrefix::Fits(uint64_t key, const SDL_Surface& target) const {
    return _end != 0 && key == _key && target.w == _width && target.h == _height;
}

void KeptPrefix::Keep(const SDL_Surface& target, size_t end, uint64_t key) {
    const size_t row = static_cast<size_t>(target.w);
    const size_t bytes = row * static_cast<size_t>(target.h) * sizeof(uint32_t);
    if (_pixels.size() < bytes) takePrepared();
    _pixels.Reserve(bytes);
    if (_pixels.empty()) {
        _end = 0;  // no memory for a copy: frames are drawn in full
        return;
    }
    _width = target.w;
    _height = target.h;
    const auto* from = static_cast<const uint8_t*>(target.pixels);
    for (int y = 0; y < _height; ++y)
        copyRow(_pixels.pixels() + row * static_cast<size_t>(y),
                reinterpret_cast<const uint32_t*>(from + static_cast<ptrdiff_t>(y) * target.pitch),
                row);
    _end = end;
    _key = key;
}

void KeptPrefix::Restore(SDL_Surface& target) const {
    const size_t row = static_cast<size_t>(_width);
    auto* to = static_cast<uint8_t*>(target.pixels);
    for (int y = 0; y < _height; ++y)
        copyRow(reinterpret_cast<uint32_t*>(to + static_cast<ptrdiff_t>(y) * target.pitch),
                _pixels.pixels() + row * static_cast<size_t>(y), row);
}

void KeptPrefix::EndFrame(bool used, int frames) {
    _unused = used ? 0 : _unused + 1;
    if (_unused > frames && (!_pixels.empty() || _prepared.valid())) {
        // A block still being made is waited for here, once, rather than left to the worker.
        if (_prepared.valid()) _prepared.get();
        _pixels.Release();
        _end = 0;
    }
}

void KeptPrefix::Prepare(int width, int height) {
    if (!_pixels.empty() || _prepared.valid() || width <= 0 || height <= 0) return;
    const size_t bytes =
        static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t);
    _unused = 0;
    _prepared = std::async(std::launch::async, [bytes] {
        LargeBlock block;
        block.Reserve(bytes);
        block.Touch();
        return block;
    });
}

bool KeptPrefix::takePrepared() {
    if (!_prepared.valid() ||
        _prepared.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    _pixels = _prepared.get();
    return true;
}

}  // namespace pp
