// The recogniser: holds the patterns that drawn strokes are compared with. A level replaces
// `patterns` when it starts; the list counts its changes, and the prepared form of the patterns
// is rebuilt on the next recognition after a change. A pattern that cannot match (no drawable
// line, or a point that is not a number) is reported by its id when it is prepared.
//
// Pattern space is normalised to the drawing rectangle, but people draw what they see on the
// screen: a line tilted by 10 degrees across a rectangle five times wider than tall is tilted
// by 40 in pattern space. `aspect` (the rectangle's width over its height) undoes that: strokes
// and patterns are both stretched back to the rectangle's shape before they are compared, so
// rotation, corners and proportions are judged as the player sees them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "platform/gesture/gesture_bound.h"
#include "platform/gesture/gesture_matcher.h"
#include "platform/gesture/gesture_pattern.h"
#include "platform/gesture/gesture_pattern_list.h"
#include "platform/gesture/recognition_result.h"

namespace pp {

class GestureRecognizer : public Component {
  public:
    GesturePatternList patterns;

    // Compares strokes (points in pattern space: 0..1 across the drawing rectangle, y up) with
    // every pattern, as one gesture. Returns the best pattern whose score reaches
    // `scoreToAccept`, or the empty result. Strokes that make no shape (nothing, a dot, points
    // that are not numbers) are never accepted, whatever the score asked for.
    RecognitionResult Recognize(const std::vector<std::vector<Vector2>>& strokes,
                                float scoreToAccept, float aspect = 1);

    // For strokes drawn one after another as a group: tries the last 1, 2, ... strokes of the
    // group (up to the most lines any pattern has) and returns the best accepted match.
    // `usedStrokes` receives how many of the last strokes the result was made of (0 if empty).
    RecognitionResult RecognizeLatest(const std::vector<std::vector<Vector2>>& group,
                                      float scoreToAccept, int* usedStrokes = nullptr,
                                      float aspect = 1);

    // The score of every pattern for the strokes, in pattern order.
    std::vector<float> Scores(const std::vector<std::vector<Vector2>>& strokes, float aspect = 1);

    // The most lines any pattern has (at least 1).
    int MaxLineCount();

  private:
    void refresh();
    struct Prepared {
        float aspect = 1;
        std::vector<MatchGesture> gestures;
        CloudFrame frame;                  // where every pattern's cloud grid lies
        std::vector<PatternBound> bounds;  // without their cloud grids: the table holds them
        CloudBoundTable cloudTable;
    };
    // The patterns prepared for a rectangle of the given aspect (prepared on first use).
    const Prepared& preparedFor(float aspect);
    // The nearest pair of one of the drawn gestures (`_drawn`, the first `count`) and a
    // pattern within the distance of `scoreToAccept`; ties go to the earlier drawn gesture,
    // then to the earlier pattern. Returns false when there is none.
    bool nearest(int count, const Prepared& prepared, float scoreToAccept, int* drawn, int* pattern,
                 float* distance);
    // Recognition of the first `count` drawn gestures (alternatives for one input).
    RecognitionResult recognizeDrawn(int count, const Prepared& prepared, float scoreToAccept,
                                     int* usedStrokes);

    struct Candidate {
        float bound;
        int drawn, pattern;
    };
    std::vector<Prepared> _prepared;     // one per aspect asked for since the last change
    std::vector<SampledLine> _sampled;   // scratch: the strokes of the latest call
    std::vector<MatchGesture> _drawn;    // scratch: the drawn gestures of the latest call
    std::vector<Candidate> _candidates;  // scratch: every pair of them with a pattern
    std::vector<float> _cloudBounds;     // scratch: one drawn gesture's bounds of every pattern
    std::vector<CloudCells> _cells;      // scratch: the drawn gestures' clouds on the grid
    std::vector<WarpBound> _warpBounds;  // scratch: the bounds of one pair's lines
    uint64_t _preparedRevision = 0;
    int _maxLines = 1;
    bool _ready = false;
};

}  // namespace pp
