// Dynamic time warping of two resampled lines (kMatchPoints points each) within a narrow band
// round the diagonal, the inner loop of the gesture distance (gesture_matcher.h).
//
// The local cost of pairing drawn point i with pattern point j is the squared distance of their
// positions plus w times the squared difference of their tangents; a path runs from (0, 0) to
// (n - 1, n - 1) in steps of one row, one column or both, within `band` of the diagonal, and
// the distance is the sum along the cheapest path divided by n.
//
// The cells are computed one anti-diagonal (i + j) at a time: the cells of one anti-diagonal
// depend only on the two before it, so they are computed side by side in vector lanes rather
// than one after another along a row. Every cell is computed with the same operations as one
// at a time, so the distance is the same to the last bit.
#pragma once

#include "platform/gesture/gesture_matcher.h"

namespace pp {

// The points of one line: positions (x, y) and unit tangents (tx, ty), kMatchPoints of each.
struct WarpLine {
    const float *x, *y, *tx, *ty;
};

// The two lines of a warp laid out for the lanes: the pattern line as it is and the drawn line
// backwards (lane k reads drawn point i0 - k and pattern point j0 + k), each with room before
// and after its points where lanes off the ends of a line read; the room holds infinity, so
// those lanes cost infinity. `after` holds the bound of the rows after each drawn point. The
// room is written once, when the layout is made, so a caller that warps many pairs keeps one
// layout and writes only the points: the drawn line once, each pattern line straight into
// pattern().
struct WarpLayout {
    static constexpr int kPad = 16;
    static constexpr int kSize = kMatchPoints + 2 * kPad + 16;
    WarpLayout();
    // Where the pattern's points go, kMatchPoints of each.
    float* patternX() { return bx + kPad; }
    float* patternY() { return by + kPad; }
    float* patternTx() { return btx + kPad; }
    float* patternTy() { return bty + kPad; }

    alignas(32) float ax[kSize], ay[kSize], atx[kSize], aty[kSize], after[kSize];
    alignas(32) float bx[kSize], by[kSize], btx[kSize], bty[kSize];
    bool rows = false;  // `after` holds bounds (else zeros)
};

// Writes the drawn line into the layout; LayOutRows the bounds of its rows (rows[r] never above
// the least cost of row r of a path; nullptr for none), which let the work stop earlier.
void LayOutDrawn(const WarpLine& drawn, WarpLayout& layout);
void LayOutRows(const float* rows, WarpLayout& layout);
void LayOutPattern(const WarpLine& pattern, WarpLayout& layout);

// Returns the distance of the laid-out lines, or infinity once every path is sure to cost more
// than `cutoff` (sum over n).
float LaidOutWarp(const WarpLayout& layout, float w, int band, float cutoff);

// The same from the lines themselves: `rows` (optional, kMatchPoints values) as LayOutRows.
float BandWarp(const WarpLine& drawn, const WarpLine& pattern, float w, int band, float cutoff,
               const float* rows);

}  // namespace pp
