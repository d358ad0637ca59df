// A drawing area captures the strokes that begin inside its rectangle while it is enabled and
// active, and reports for every finished stroke the recogniser's verdict through onRecognize,
// on the main thread, in the frame the pen is lifted.
//
// Pointer: the first finger on the screen, or else the left mouse button. A second finger
// cancels the stroke in progress without a verdict (two fingers mean another gesture, such as
// a swipe), and nothing is captured again until every finger is up.
//
// Several lines: a stroke that begins within multiStrokeDelay seconds after the previous one
// ended continues the same gesture. On each lift the recogniser compares the last one, two,
// ... strokes of the gesture with the patterns (up to the most lines a pattern has), so a
// two-line X is accepted when its second line is lifted, while a single-line pattern is still
// accepted at once. An accepted result starts a new gesture.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "platform/gesture/gesture_recognizer.h"
#include "platform/gesture/recognition_result.h"

namespace pp {

class DrawingArea : public Behaviour {
  public:
    Ref<GestureRecognizer> recognizer;
    float scoreToAccept = 0.7f;
    float multiStrokeDelay = 0.6f;
    Event<const RecognitionResult&> onRecognize;

    // True while a stroke is being captured.
    bool drawing() const { return _drawing; }
    // The stroke being captured, in world space (empty when not drawing).
    const std::vector<Vector2>& currentStroke() const { return _stroke; }
    // The finished strokes of the gesture still open for more lines, in world space.
    const std::vector<std::vector<Vector2>>& strokes() const { return _group; }

    // Maps a world point into pattern space: 0..1 across this area's rectangle.
    Vector2 WorldToPattern(Vector2 world) const;

    void Update() override;
    void OnDisable() override;

  private:
    enum class Source { None, Mouse, Touch };
    void begin(Source source, int fingerId, Vector2 screen);
    void add(Vector2 screen);
    void finish();
    void cancel();

    Source _source = Source::None;
    int _fingerId = -1;
    bool _drawing = false;
    bool _waitForRelease = false;
    std::vector<Vector2> _stroke;
    std::vector<std::vector<Vector2>> _group;
    double _lastEnd = -1e9;
};

}  // namespace pp
