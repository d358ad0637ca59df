// Lower bounds of the gesture distance (gesture_matcher.h), cheap enough to compute for every
// pattern before any is compared in full. A search takes the patterns in the order of their
// bounds and stops at the first bound that cannot beat the best distance found, so most
// patterns are never compared in full; the result is the same as comparing every pattern.
//
// Every term of the distance is bounded on its own and the bounds are added:
//  - corners: the corner term itself (it costs nothing);
//  - cloud: half the mean, over the drawn cloud's points, of the cost against the nearest
//    point of the pattern's cloud (the other half of the cloud distance, the pattern's points
//    against the drawn cloud, is left at 0). The pattern keeps a grid holding, for every cell
//    and every sector of tangent directions, the least cost of a point there against any cloud
//    point, so a drawn point costs one look-up;
//  - paired (same line count): warping pairs every drawn point with at least one pattern point
//    within the band, so a drawn point costs at least its cheapest pairing within the band.
//    The rigid fit may turn the pattern by up to the rotation limit, so the bound uses only
//    what turning cannot change: the distance from the centre (the difference of the radii)
//    and the angle between tangents less the limit. The first and the last drawn point are
//    paired with the pattern's first and last point exactly; the points are bounded four at
//    a time in vector lanes. A closed pattern line, which may start anywhere, gets no paired
//    bound. Several lines: the cheapest pairing of their bounds, each pair's with its length
//    term, which costs nothing to add. The bounds of the rows still to come
//    also let warping stop early (WarpBound).
// All bounds are scaled down by a thousandth, and lowered by a millionth, so that rounding never
// lifts one above the distance.
#pragma once

#include <span>
#include <vector>

#include "platform/gesture/gesture_matcher.h"

namespace pp {

constexpr int kBoundGrid = 24;
constexpr size_t kBoundMaxLines = 6;  // more lines get no paired bound
constexpr int kBoundTurnSectors = kCloudTurnSectors;
constexpr int kBoundLayers = kBoundTurnSectors + 1;

// What bounds one pattern line in one drawing direction, for each drawn point i: the range of
// radii of the pattern points it may be paired with, and a cone holding their tangents
// (centre and the cosine and sine of its half-angle widened by the rotation limit; a cosine
// of -1 or less bounds nothing).
struct BoundTrack {
    float radiusLow[kMatchPoints], radiusHigh[kMatchPoints];
    // A sector round the centre holding the points, widened by the rotation limit: its middle
    // direction and the cosine and sine of its half-angle (a cosine of -1 or less: all round).
    float sectorX[kMatchPoints], sectorY[kMatchPoints];
    float sectorCos[kMatchPoints], sectorSin[kMatchPoints];
    float coneX[kMatchPoints], coneY[kMatchPoints];
    float coneCos[kMatchPoints], coneSin[kMatchPoints];
};

struct BoundLine {
    BoundTrack forward, reverse;
    bool paired = false;  // false for a closed line: no paired bound
};

// Where the cloud grid lies: kBoundGrid x kBoundGrid cells from (x0, y0), `cell` wide. The
// patterns of one list share a frame, so a drawn cloud is placed on the grid once for all of
// them (CloudCells).
struct CloudFrame {
    float x0 = 0, y0 = 0, cell = 1;
    bool operator==(const CloudFrame&) const = default;
};

struct PatternBound {
    std::vector<BoundLine> lines;
    // The cloud grid: for every cell of the frame, kBoundLayers values: for a drawn tangent in
    // each sector (the last: none), the least cost of a point in the cell against the cloud's
    // points. Empty when the grid is kept in a CloudBoundTable instead; the cloud bound of this
    // bound alone then counts the cloud as 0.
    CloudFrame frame;
    std::vector<float> grid;
    bool valid = false;
};

// The cloud grids of a list of patterns on one frame, side by side: for every cell and layer the
// values of all the patterns in one row. A drawn point then reads one short run of memory for
// every pattern, where separate grids (about 20 KB a pattern, together far more than the cache
// holds) cost a scattered read in each of them.
struct CloudBoundTable {
    CloudFrame frame;
    size_t count = 0;         // patterns
    size_t stride = 0;        // values in a row: `count` rounded up to whole vectors
    std::vector<float> grid;  // [(cell * kBoundLayers + layer) * stride + pattern]
    // What the bound reads of each pattern besides its grid, side by side too (`stride` each).
    std::vector<float> cornerShare, turnedShare, turnTolerance, lineTolerance, lineCount;
    std::vector<unsigned char> valid;
};

// A drawn cloud placed on a frame: the grid value each point reads, and the squared way from
// the points outside the frame to it, which adds to the cost of every pattern point inside.
struct CloudCells {
    CloudFrame frame;
    int at[kCloudPoints];
    float outside = 0;
};

// The smallest frame holding the clouds of all the valid gestures.
CloudFrame FrameOf(std::span<const MatchGesture> patterns);
CloudCells LocateCloud(const MatchGesture& drawn, const CloudFrame& frame);

// The bound of a pattern on `frame`, which must hold its cloud (by default, its own frame);
// without `cloudGrid` the grid is left out (for patterns whose grids a CloudBoundTable holds).
PatternBound PrepareBound(const MatchGesture& pattern, const MatchOptions& options = {},
                          const CloudFrame* frame = nullptr, bool cloudGrid = true);
// The grids of the patterns on `frame`, which must hold all their clouds.
CloudBoundTable PrepareCloudTable(std::span<const MatchGesture> patterns, const CloudFrame& frame,
                                  const MatchOptions& options = {});

// Values never above GestureDistance(drawn, pattern, options); infinite when either is not
// valid. The cloud bound (corners and cloud) is the cheaper; the paired bound adds the paired
// part to it (the same value for gestures with different line counts); the distance bound
// is both in one.
float CloudLowerBound(const MatchGesture& drawn, const MatchGesture& pattern,
                      const PatternBound& bound, const MatchOptions& options = {});
// The same from the drawn cloud placed on the pattern's frame once (LocateCloud).
float CloudLowerBound(const MatchGesture& drawn, const CloudCells& cells,
                      const MatchGesture& pattern, const PatternBound& bound,
                      const MatchOptions& options = {});
// CloudLowerBound of the drawn cloud against every pattern of the table, into
// out[0 .. table.count): the same values as one pattern at a time, read from one row of the
// table per drawn point and computed for several patterns at once.
void CloudLowerBounds(const MatchGesture& drawn, const CloudCells& cells,
                      const CloudBoundTable& table, float* out, const MatchOptions& options = {});
// What each drawn cloud point reads from the table for one pattern, into out[0 .. kCloudPoints):
// never above the point's cost against the nearest point of the pattern's cloud (but for
// rounding), for CloudPart.
void CloudRowBounds(const CloudCells& cells, const CloudBoundTable& table, size_t pattern,
                    float* out);
// `rest` (optional; room for 2 k^2 when both have k lines, k at most kBoundMaxLines) receives
// the bounds of warping each pair of lines, for GestureDistance.
float PairedLowerBound(const MatchGesture& drawn, const MatchGesture& pattern,
                       const PatternBound& bound, float cloudBound,
                       const MatchOptions& options = {}, WarpBound* rest = nullptr);
float DistanceLowerBound(const MatchGesture& drawn, const MatchGesture& pattern,
                         const PatternBound& bound, const MatchOptions& options = {});

}  // namespace pp
