// The component on the root object of every level. When the level starts it gives the shared
// recogniser the level's patterns and every active drawing area the acceptance score, and wires
// every drawn trigger below it (inactive ones too) to its completion check. The level is won
// when every drawn trigger is complete (All) or when the first one completes (Any); it then
// disables its drawing areas and, one frame later, tells the game controller. On the first
// positions of the order it runs the tutorial hand along the hint points. A stroke that no
// drawing area accepts is a mistake (RefusedStrokeRule): the level reports it to the game
// controller's Error, which shows the error mark and counts the level's mistakes.
//
// The completion and the tutorial are timed sequences hosted by the window manager; after every
// wait they check that the level still exists.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sequence.h"
#include "game/level/refused_stroke_rule.h"
#include "platform/gesture/gesture_pattern.h"

namespace pp {

class DrawingArea;
struct RecognitionResult;
class DrawnTrigger;

class BaseLevel : public Behaviour {
  public:
    enum class CompleteTypes { All = 0, Any = 1 };

    std::vector<GesturePattern> gesturePatterns;
    CompleteTypes completeType = CompleteTypes::All;
    // True once the level is won; never cleared.
    bool complete = false;

    // Shows the hint points of every drawn trigger that is not complete. A hint the player asks
    // for (isTutorial false) counts in the controller's hintUsed, once per call.
    void ShowHint(bool isTutorial);
    // Centres the level vertically on the extent of its images.
    void CalcLevelCenter();

    const std::vector<Ref<DrawnTrigger>>& gestureTriggers() const { return _gestureTriggers; }
    const std::vector<Ref<DrawingArea>>& drawDetectors() const { return _drawDetectors; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    void OnComplete();
    void OnStrokeRecognized(const DrawingArea& area, const RecognitionResult& result);
    static Sequence CompleteWithDelay(Ref<BaseLevel> self);
    static Sequence Tutorial(Ref<BaseLevel> self);

    std::vector<Ref<DrawnTrigger>> _gestureTriggers;
    std::vector<Ref<DrawingArea>> _drawDetectors;
    RefusedStrokeRule _refusedStrokes;
};

}  // namespace pp
