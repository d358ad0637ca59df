// When a finished stroke counts as a mistake. A stroke that began in one of the level's drawing
// areas and that no area accepted is a mistake, unless it was a tap (shorter than
// MinStrokeLength canvas units) or it began on the interface over the level (a dialog's button,
// say). The verdicts of one frame are weighed together, so a stroke that one area refuses and
// another accepts is no mistake. Where the level has patterns of several lines, a refused line
// may be the first of a longer gesture: the mistake then waits for the gesture's continuation
// delay and is dropped when another stroke begins meanwhile.
#pragma once

namespace pp {

class RefusedStrokeRule {
  public:
    static constexpr float MinStrokeLength = 24;  // canvas units

    // One area's verdict on the stroke just lifted.
    void OnVerdict(bool accepted, float strokeLength, bool beganOverInterface);
    // Called once per frame after every area has reported. Returns true when a mistake is due
    // now. `multiLine`: the level has patterns of more than one line; `continueDelay`: how long
    // a gesture stays open for its next line; `drawing`: a stroke is under way.
    bool EndFrame(double now, bool multiLine, float continueDelay, bool drawing);

    bool pending() const { return _pending; }

  private:
    bool _accepted = false;
    bool _refused = false;
    bool _pending = false;
    double _dueAt = 0;
};

}  // namespace pp
