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

namespace pp {

// The points of one line: positions (x, y) and unit tangents (tx, ty), kMatchPoints of each.
struct WarpLine {
    const float *x, *y, *tx, *ty;
};

// Returns the distance, or infinity once every path is sure to cost more than `cutoff` (sum
// over n). `rows` (optional, kMatchPoints values) bounds the rows: rows[r] is never above the
// least cost of row r of a path; it lets the work stop earlier.
float BandWarp(const WarpLine& drawn, const WarpLine& pattern, float w, int band, float cutoff,
               const float* rows);

}  // namespace pp
