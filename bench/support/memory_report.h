// Where the process's memory is, sampled at points of a benchmark: resident and peak (from
// /proc/self/status), the C heap (in use, and freed but still held by the allocator), and the
// pictures the game's caches and the render device hold, as count and megabytes, so that each
// resident megabyte can be attributed.
#pragma once

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/raster_prefetch.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"

namespace pp::bench {

// A field of /proc/self/status in megabytes (VmRSS: resident now, VmHWM: the peak).
inline double statusMb(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    double kb = -1;
    size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::atof(line + n + 1);
    std::fclose(f);
    return kb / 1024;
}

struct MemorySample {
    std::string point;
    double residentMb = 0, peakMb = 0;
    double fileMb = 0;  // of the resident: mapped files (code, libraries)
    double heapUsedMb = 0, heapFreeMb = 0, mappedMb = 0;
    HeldPixels bitmaps, spriteRasters, storeRasters;
    RenderDevice::HeldMemory device;
};

inline double mb(size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

inline MemorySample SampleMemory(std::string point, const RenderDevice& device) {
    MemorySample m;
    m.point = std::move(point);
    m.residentMb = statusMb("VmRSS");
    m.peakMb = statusMb("VmHWM");
    m.fileMb = statusMb("RssFile");
    struct mallinfo2 heap = mallinfo2();
    // Blocks of their own mapping (large ones) are in use; the heap's own free bytes are held.
    m.mappedMb = mb(heap.hblkhd);
    m.heapUsedMb = mb(heap.uordblks + heap.hblkhd);
    m.heapFreeMb = mb(heap.fordblks);
    m.bitmaps = {Bitmap::LiveCount(), Bitmap::LiveBytes()};
    m.spriteRasters = Sprite::HeldRasters();
    m.storeRasters = RasterPrefetch::Held();
    m.device = device.heldMemory();
    return m;
}

// One line a sample: megabytes, with counts in brackets. "other pictures" are the live bitmaps
// no cache below names (text runs, particles, stretches not yet taken by the device).
inline void PrintMemory(const std::vector<MemorySample>& samples) {
    std::printf(
        "memory (MB; [count]): point / resident / peak / resident files / heap used / heap free "
        "held / "
        "bitmaps / sprite rasters / raster store / device stretches / other pictures / "
        "textures (never drawn) / kept part\n");
    for (const MemorySample& m : samples) {
        const HeldPixels& d = m.device.stretches;
        double other = mb(m.bitmaps.bytes) - mb(m.spriteRasters.bytes) - mb(m.storeRasters.bytes) -
                       mb(d.bytes);
        std::printf(
            "  %-10s %6.1f %6.1f  %5.1f  %6.1f %5.1f  %6.1f[%zu] %6.1f[%zu] %5.1f[%zu] %5.1f[%zu] "
            "%5.1f  %6.1f[%zu] (%.1f[%zu]) %4.1f\n",
            m.point.c_str(), m.residentMb, m.peakMb, m.fileMb, m.heapUsedMb, m.heapFreeMb,
            mb(m.bitmaps.bytes), m.bitmaps.count, mb(m.spriteRasters.bytes), m.spriteRasters.count,
            mb(m.storeRasters.bytes), m.storeRasters.count, mb(d.bytes), d.count, other,
            mb(m.device.textures.bytes), m.device.textures.count,
            mb(m.device.texturesNeverDrawn.bytes), m.device.texturesNeverDrawn.count,
            mb(m.device.keptPart.bytes));
    }
}

}  // namespace pp::bench
