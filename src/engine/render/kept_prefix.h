// A copy of a software target as it stood after the first part of a frame, kept while the
// frames that follow begin with that same part. Animations are mostly drawn over a still
// screen (confetti and a dimmed panel over the won level, its picture and bars): restoring
// the copy and drawing only what follows the still part gives the same pixels as drawing it
// all, for the cost of one copy of the target.
//
// The device names a frame's part by its running hash after the part's last command (the
// painter's, which covers every command before it and what it draws) mixed with what else
// decides the pixels (where drawing starts, the bar and background colours).
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>

#include "engine/render/large_block.h"

struct SDL_Surface;

namespace pp {

class KeptPrefix {
  public:
    // How many commands of its frame the copy holds (0: none).
    size_t end() const { return _end; }
    // Whether the copy was taken after a part named `key`, from a target of this size.
    bool Fits(uint64_t key, const SDL_Surface& target) const;
    // The commands [0, end) of a frame are drawn on `target`: keep a copy, named `key`.
    void Keep(const SDL_Surface& target, size_t end, uint64_t key);
    // Puts the copy back into `target` (of the size it was taken from).
    void Restore(SDL_Surface& target) const;
    // The copy no longer matches anything drawn (it is kept for a while, to be reused).
    void Forget() { _end = 0; }
    // Called once a frame, drawn or not: the copy's memory is let go after `frames` frames
    // that neither kept nor restored it.
    void EndFrame(bool used, int frames);
    bool holdsMemory() const { return !_pixels.empty(); }
    size_t bytes() const { return _pixels.size(); }
    // Without memory for a copy, a worker makes (and writes to) a block for a target of this
    // size, which the next Keep takes when it is ready by then: the page faults of a fresh
    // 8 MB block cost the frame that keeps a copy several milliseconds.
    void Prepare(int width, int height);

  private:
    // Takes the block Prepare made, when it is ready; false when there is none yet.
    bool takePrepared();

    LargeBlock _pixels;  // rows packed
    std::future<LargeBlock> _prepared;
    int _width = 0, _height = 0;
    size_t _end = 0;  // 0: holds nothing
    uint64_t _key = 0;
    int _unused = 0;
};

}  // namespace pp
