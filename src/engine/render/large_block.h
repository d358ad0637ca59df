// A large block of memory for whole-target copies (8 MB at 1080 x 1920). A fresh block of that
// size costs two thousand page faults the first time it is written, 6-10 ms of the frame that
// fills it; on Linux the block is asked for in transparent huge pages (2 MB each), which turns
// them into a handful. Elsewhere, or when the system refuses, it is plain memory. Its contents
// are undefined until written.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pp {

class LargeBlock {
  public:
    LargeBlock() = default;
    ~LargeBlock() { Release(); }
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;
    LargeBlock(LargeBlock&& other) noexcept { *this = static_cast<LargeBlock&&>(other); }
    LargeBlock& operator=(LargeBlock&& other) noexcept;

    // Holds at least `bytes`; a block that grows loses what it held.
    void Reserve(size_t bytes);
    // Writes to every page (keeping what it holds), so that the memory is in place before it
    // is needed: a worker pays the page faults instead of the frame that fills the block.
    void Touch();
    // Gives the memory back.
    void Release();
    bool empty() const { return _data == nullptr; }
    size_t size() const { return _size; }
    uint32_t* pixels() const { return static_cast<uint32_t*>(_data); }

  private:
    void* _data = nullptr;
    size_t _size = 0;    // usable bytes
    size_t _mapped = 0;  // bytes mapped at _data (0: taken from the heap)
};

}  // namespace pp
