#include "engine/render/large_block.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pp {
namespace {

#if defined(__linux__)
constexpr size_t kHugePage = size_t{2} << 20;

size_t roundUpToMultiple(size_t n, size_t to) {
    return (n + to - 1) / to * to;
}

// `bytes` (whole pages) mapped at a huge-page boundary, so every full 2 MB of it can be one
// huge page; null when the system has no memory to map.
void* mapAligned(size_t bytes) {
    const size_t span = bytes + kHugePage;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = roundUpToMultiple(start, kHugePage);
    // The slack before and after the aligned part goes back at once.
    if (aligned > start) munmap(raw, aligned - start);
    const size_t tail = start + span - (aligned + bytes);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* block = reinterpret_cast<void*>(aligned);
    // Advice only: without it the block is still good memory.
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}
#endif

}  // namespace

void LargeBlock::Reserve(size_t bytes) {
    if (bytes <= _size) return;
    Release();
#if defined(__linux__)
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t mapped = roundUpToMultiple(bytes, page > 0 ? page : 4096);
    if (void* block = mapAligned(mapped)) {
        _data = block;
        _size = bytes;
        _mapped = mapped;
        return;
    }
#endif
    _data = std::malloc(bytes);
    _size = _data ? bytes : 0;
}

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept {
    if (this == &other) return *this;
    Release();
    _data = other._data;
    _size = other._size;
    _mapped = other._mapped;
    other._data = nullptr;
    other._size = other._mapped = 0;
    return *this;
}

void LargeBlock::Touch() {
    auto* bytes = static_cast<volatile uint8_t*>(_data);
    // Read and written back: what the block holds stays.
    for (size_t i = 0; i < _size; i += 4096) bytes[i] = bytes[i];
}

void LargeBlock::Release() {
    if (!_data) return;
#if defined(__linux__)
    if (_mapped) munmap(_data, _mapped);
#endif
    if (!_mapped) std::free(_data);
    _data = nullptr;
    _size = _mapped = 0;
}

}  // namespace pp
