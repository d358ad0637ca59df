/*
 * Completes a trigger when a recognised stroke matches its pattern, and builds and animates the
 * row of hint points that shows the stroke. Start subscribes to the drawing area and OnDestroy
 * unsubscribes; between them OnRecognize toggles objects, hides the hint and completes. ShowHint
 * goes through GeneratePoints, which lays out each pattern line and passes every spaced point to
 * AddHintPoint. The resulting fades collect in hintList, which Update reads each frame to set
 * their brightness.
 */
#include "game/drawing/gesture_trigger.h"

#include <cmath>

#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "game/boot/game_settings.h"
#include "game/drawing/hint_layout.h"
#include "game/level/base_level.h"
#include "platform/gesture/drawing_area.h"
#include "platform/gesture/recognition_result.h"

namespace pp {

void GestureTrigger::Start() {
    _baseLevel = GetComponentInParent<BaseLevel>();
    _drawDetector = GetComponentInChildren<DrawingArea>(false);
    if (DrawingArea* area = _drawDetector.get())
        area->onRecognize.Add(this, &GestureTrigger::OnRecognize);
    else
        Log::Warning("GestureTrigger " + gameObject()->Path() +
                     ": no active drawing area below it");
}

void GestureTrigger::OnDestroy() {
    if (DrawingArea* area = _drawDetector.get())
        area->onRecognize.Remove(this, &GestureTrigger::OnRecognize);
}

void GestureTrigger::OnRecognize(const RecognitionResult& result) {
    if (result.IsEmpty()) return;
    // An empty idGesture skips the comparison, so any result that is not empty completes the
    // trigger.
    if (!idGesture.empty() && result.gesture.id != idGesture) return;
    for (auto& o : showObjects)
        if (GameObject* g = o.get()) g->SetActive(true);
    for (auto& o : hideObjects)
        if (GameObject* g = o.get()) g->SetActive(false);
    HideHint();
    SetComplete();
}

void GestureTrigger::ShowHint(bool isTutorial) {
    if (_hintShowed) {
        // The tutorial laid the points out hidden for its hand; a hint asked for shows them.
        if (!isTutorial)
            for (auto& fade : hintList)
                if (CanvasGroup* g = fade.get(); g && !g->gameObject()->activeSelf())
                    g->gameObject()->SetActive(true);
        return;
    }
    // Set before building, so when no pattern is found further calls return early and the error is
    // not logged again until HideHint clears the flag.
    _hintShowed = true;
    GeneratePoints(isTutorial);
}

void GestureTrigger::HideHint() {
    if (!_hintShowed) return;
    _hintShowed = false;
    for (auto& fade : hintList)
        if (CanvasGroup* g = fade.get()) g->gameObject()->SetActive(false);
}

const GesturePattern* GestureTrigger::findPattern() const {
    const BaseLevel* level = _baseLevel.get();
    if (!level) return nullptr;
    // The first match in the level's order wins, so with an empty idGesture this is the level's
    // first pattern.
    for (const GesturePattern& p : level->gesturePatterns)
        if (idGesture.empty() || p.id == idGesture) return &p;
    return nullptr;
}

void GestureTrigger::GeneratePoints(bool isTutorial) {
    // A hint asked for before the trigger's first frame still finds its level.
    if (!_baseLevel) _baseLevel = GetComponentInParent<BaseLevel>();
    const GesturePattern* pattern = findPattern();
    if (!pattern) {
        Log::Error("GesturePattern not found for " + gameObject()->name);
        return;
    }
    // The product starts afresh on every build, so a hint rebuilt after HideHint is spaced
    // like the first one.
    _resultScale = 1;
    // Safe to dereference, since findPattern returns null without a level and the function has
    // then already returned.
    const Transform* root = &_baseLevel->transform();
    // Multiplies the x scales from this trigger up to, but not including, the level root, so
    // spacing is measured in the root's units. With scales 0.5 and 0.5 the product is 0.25: a 400
    // unit path counts as 100, and a maxPointDist of 40 gives ceil(2.5) = 3 gaps, hence 4 points
    // on a line without inner key points.
    for (const Transform* t = &transform(); t && t != root; t = t->parent())
        _resultScale *= t->localScale().x;

    const float maxPointDist = GameSettings::Instance().maxPointDist;
    const Vector2 size = transform().rect().size();
    for (const GestureLine& line : pattern->lines) {
        auto dense = HintLayout::DensifyLine(line.points, line.closed);
        auto path = HintLayout::MapToRect(dense, size, _resultScale);
        // A line with fewer than two points has no length to space hints along.
        if (path.size() < 2) continue;
        for (Vector2 p : HintLayout::SpaceHintPoints(path, maxPointDist))
            AddHintPoint(p, isTutorial);
        _lastLength = path.back().totalLength;
    }
}

Vector2 GestureTrigger::GetPoint(const std::vector<GesturePoint>& points, int startIndex,
                                 int endIndex, float length) {
    return HintLayout::GetPoint(points, startIndex, endIndex, length);
}

Vector2 GestureTrigger::ConvertPointToLocalPosition(Vector2 point) const {
    return HintLayout::PatternToLocal(point, transform().rect().size());
}

void GestureTrigger::AddHintPoint(Vector2 point, bool isTutorial) {
    const PrefabRef& prefab = GameSettings::Instance().hintPrefab;
    if (!prefab) {
        Log::Error("GestureTrigger " + gameObject()->Path() +
                   ": GameSettings.hintPrefab is not set");
        return;
    }
    GameObject* hint = nullptr;
    try {
        hint = Instantiate(*prefab.prefab, gameObject());
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return;
    }
    // The point is in the trigger's local coordinates, so it must be set while the trigger is
    // still the parent, before the move under the level root.
    hint->transform().SetLocalPosition({point.x, point.y, 0});
    if (BaseLevel* level = _baseLevel.get()) hint->transform().SetParent(&level->transform(), true);
    // Reset after the move, so that every hint point has scale 1 under its final parent whatever
    // the trigger's own scale.
    hint->transform().SetLocalScale({1, 1, 1});
    if (isTutorial) hint->SetActive(false);
    CanvasGroup* fade = hint->GetComponent<CanvasGroup>();
    if (!fade) fade = hint->AddComponent<CanvasGroup>();  // the glow needs something to fade
    hintList.emplace_back(fade);
}

void GestureTrigger::Update() {
    if (hintList.empty()) return;
    if (_hintMul < 1) _hintMul = std::min(1.f, _hintMul + Time::deltaTime());
    const float n = static_cast<float>(hintList.size());
    const float t = Time::time();
    for (size_t i = 0; i < hintList.size(); ++i) {
        CanvasGroup* fade = hintList[i].get();
        // A missing point is skipped but still counts in n, so the others keep their place in the
        // wave.
        if (!fade) continue;
        // The phase spans one full cycle over the row and advances by PI each second, so the crest
        // travels from the first point to the last. With n = 4 at t = 0, point 0 gets wave 1 and
        // point 2 gets 0; at t = 1 they have swapped.
        float wave = (std::cos(Mathf::PI * (2 * (n - i) / n + t)) + 1) / 2;
        // Once _hintMul reaches 1, alpha runs from 0.1 to 1, so an active point never fades out
        // entirely. The max keeps a negative value away from the square root.
        fade->alpha = std::sqrt(std::max(0.f, wave)) * 0.9f * _hintMul + 0.1f;
    }
}

std::vector<GameObject*> GestureTrigger::HintPointObjects() const {
    std::vector<GameObject*> out;
    for (auto& fade : hintList)
        if (CanvasGroup* g = fade.get()) out.push_back(g->gameObject());
    return out;
}

}  // namespace pp
