// The trigger the player completes by drawing. A drawing area among its children reports every
// finished stroke; a result that names this trigger's pattern (or any accepted result when
// idGesture is empty) shows and hides objects, hides the hint and completes the trigger.
//
// The hint: the pattern's lines are laid out inside the trigger's rectangle as a row of hint
// points (see hint_layout.h), instances of GameSettings.hintPrefab moved under the level root.
// While there are hint points, a wave of brightness runs along them once every two seconds,
// faded in over the first second.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "game/drawing/gesture_point.h"
#include "game/level/drawn_trigger.h"

namespace pp {

class BaseLevel;
class CanvasGroup;
class DrawingArea;
struct GesturePattern;
struct RecognitionResult;

class GestureTrigger : public DrawnTrigger {
  public:
    // The id of the accepted pattern; empty: any accepted result (and the level's first
    // pattern for the hint).
    std::string idGesture;
    std::vector<Ref<GameObject>> showObjects;
    std::vector<Ref<GameObject>> hideObjects;
    // Common shapes this trigger's answer resembles ("line", "V", ...), which the level
    // checker therefore does not expect it to refuse. No effect in play.
    std::vector<std::string> similarShapes;
    // The fade of every hint point built so far, in path order.
    std::vector<Ref<CanvasGroup>> hintList;

    // Builds the hint once (hidden for the tutorial); nothing while it is shown.
    void ShowHint(bool isTutorial) override;
    // Deactivates the hint points; they stay in hintList.
    void HideHint();
    // The drawing area's verdict on a finished stroke.
    void OnRecognize(const RecognitionResult& result);

    // The steps of building the hint.
    void GeneratePoints(bool isTutorial);
    static Vector2 GetPoint(const std::vector<GesturePoint>& points, int startIndex, int endIndex,
                            float length);
    Vector2 ConvertPointToLocalPosition(Vector2 point) const;
    void AddHintPoint(Vector2 point, bool isTutorial);

    // Switch the preview of the hint path used while authoring levels; no effect in play.
    void ShowHints() { _showEditorHints = true; }
    void HideHints() { _showEditorHints = false; }

    std::vector<GameObject*> HintPointObjects() const override;
    bool hintShowed() const { return _hintShowed; }
    float hintMul() const { return _hintMul; }
    float resultScale() const { return _resultScale; }
    DrawingArea* drawDetector() const { return _drawDetector.get(); }
    // The pattern this trigger accepts (null when the level declares none that fits).
    const GesturePattern* pattern() const { return findPattern(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    const GesturePattern* findPattern() const;

    Ref<DrawingArea> _drawDetector;
    Ref<BaseLevel> _baseLevel;
    bool _hintShowed = false;
    float _hintMul = 0;
    bool _showEditorHints = false;
    float _lastLength = 0;
    float _resultScale = 1;
};

}  // namespace pp
