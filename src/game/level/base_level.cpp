/*
 * Runs a level from its start to its win. Start collects the drawing areas and drawn triggers into
 * two lists that the other methods work on. Each recognised or refused stroke goes to the refused
 * stroke rule, and LateUpdate asks that rule once a frame whether a mistake is due. A completed
 * trigger leads through OnComplete to the controller, with the complete flag closing both paths.
 * The sequences hold a Ref to the level, since it can be destroyed during any of their waits.
 */
#include "game/level/base_level.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/level/drawn_trigger.h"
#include "game/level/game_controller.h"
#include "game/level/level_host.h"
#include "game/services/analytics_service.h"
#include "game/windows/base_window.h"
#include "game/windows/window_manager.h"
#include "platform/gesture/drawing_area.h"
#include "platform/gesture/gesture_recognizer.h"

namespace pp {

namespace {
// A level that was destroyed (or is being destroyed this frame) takes no further part.
bool gone(const Ref<BaseLevel>& level) {
    return !level || level->IsDestroying();
}

Vector3 moveTowards(Vector3 from, Vector3 to, float maxStep) {
    Vector3 d = to - from;
    float len = d.magnitude();
    // Returning the target itself prevents overshooting and a division by zero. Otherwise the
    // point moves maxStep along the line: from (0,0,0) to (3,4,0) with a step of 2, the length is
    // 5 and the result (1.2,1.6,0).
    if (len <= maxStep || len == 0) return to;
    return from + d / len * maxStep;
}
}  // namespace

void BaseLevel::Start() {
    GameController* controller = GameController::instance.get();
    GestureRecognizer* recognizer = controller ? controller->recognizer.get() : nullptr;
    if (recognizer)
        recognizer->patterns = gesturePatterns;
    else
        Log::Error("Level '" + gameObject()->name +
                   "': there is no gesture recognizer to give the patterns to");

    _drawDetectors.clear();
    UserTable* user = UserDBManager::user.get();
    // Without a player table the relaxed drawing option counts as off.
    const float score =
        GameSettings::Instance().AcceptanceScore(user && user->Current().relaxedDrawing);
    for (DrawingArea* area : GetComponentsInChildren<DrawingArea>(false)) {
        area->recognizer = recognizer;
        area->scoreToAccept = score;
        // The area is captured along with the level because the result alone does not say whose
        // stroke it was. Both are held as Refs, so a verdict that arrives after either is
        // destroyed is ignored.
        area->onRecognize.Add([self = Ref<BaseLevel>(this),
                               from = Ref<DrawingArea>(area)](const RecognitionResult& r) {
            if (self && from) self->OnStrokeRecognized(*from, r);
        });
        _drawDetectors.emplace_back(area);
    }

    _gestureTriggers.clear();
    for (DrawnTrigger* trigger : GetComponentsInChildren<DrawnTrigger>(true)) {
        trigger->onComplete.Add(this, &BaseLevel::OnComplete);
        _gestureTriggers.emplace_back(trigger);
    }

    // Compares the position in the order, not the level number: with a tutorialLevelCount of 3,
    // positions 1 to 3 get the tutorial and 4 does not.
    if (controller &&
        controller->CurrentLevelIndex() <= GameSettings::Instance().tutorialLevelCount)
        WindowManager::Host(this)->StartSequence(Tutorial(this));
}

void BaseLevel::OnComplete() {
    // With Any, or through a trigger that is reset and completed again, this can be called after
    // the win; the flag keeps the completion from being reported twice.
    if (complete) return;
    // A trigger marks itself complete before it raises the event, so the last one already counts
    // here. With three triggers, the first two calls return and the third goes on. Destroyed
    // triggers do not hold the level back.
    if (completeType == CompleteTypes::All &&
        std::any_of(_gestureTriggers.begin(), _gestureTriggers.end(),
                    [](const Ref<DrawnTrigger>& t) { return t && !t->Complete(); }))
        return;
    for (auto& area : _drawDetectors)
        if (area) area->SetEnabled(false);
    Log::Info("Level Complete");
    complete = true;
    WindowManager::Host(this)->StartSequence(CompleteWithDelay(this));
}

void BaseLevel::OnStrokeRecognized(const DrawingArea& area, const RecognitionResult& result) {
    if (complete) return;
    float length = 0;
    bool overInterface = false;
    // A refused stroke stays the last of the area's open gesture.
    if (result.IsEmpty() && !area.strokes().empty()) {
        // The length is the sum of the distances between neighbouring points: (0,0), (3,4), (3,10)
        // gives 5 + 6 = 11. A single point gives 0.
        const std::vector<Vector2>& stroke = area.strokes().back();
        for (size_t i = 1; i < stroke.size(); ++i)
            length += (stroke[i] - stroke[i - 1]).magnitude();
        // A press on the interface over the level (a dialog, a button) is not a drawing.
        if (!stroke.empty()) {
            // Only the stroke's first point counts, so a drawing that begins on the level and ends
            // over a button is still a drawing. Graphics below the level's own root are not
            // interface.
            Graphic* top = EventSystem::RaycastTop(Camera::WorldToScreen(stroke.front()));
            overInterface = top && !top->transform().IsChildOf(&transform());
        }
    }
    _refusedStrokes.OnVerdict(!result.IsEmpty(), length, overInterface);
}

void BaseLevel::LateUpdate() {
    GameController* controller = GameController::instance.get();
    GestureRecognizer* recognizer = controller ? controller->recognizer.get() : nullptr;
    bool drawing = false;
    float delay = 0;
    for (const Ref<DrawingArea>& a : _drawDetectors)
        if (a) {
            drawing = drawing || a->drawing();
            // The longest delay of the areas is used: 0.3 and 0.5 give 0.5.
            delay = std::max(delay, a->multiStrokeDelay);
        }
    const bool multiLine = recognizer && recognizer->MaxLineCount() > 1;
    // EndFrame stands first in the condition so that the rule is told of every frame, also after
    // the win, when its answer no longer counts as a mistake.
    if (_refusedStrokes.EndFrame(Time::unscaledTime(), multiLine, delay, drawing) && !complete &&
        controller)
        controller->Error();
}

Sequence BaseLevel::CompleteWithDelay(Ref<BaseLevel> self) {
    // The wait puts the controller's reaction after the trigger event that started this sequence.
    co_await WaitFrame{};
    // A level replaced meanwhile (a skip, a new load) is not reported as completed.
    if (gone(self)) co_return;
    if (GameController* controller = GameController::instance.get()) controller->LevelComplete();
}

void BaseLevel::ShowHint(bool isTutorial) {
    if (!isTutorial)
        if (GameController* controller = GameController::instance.get()) ++controller->hintUsed;
    // Works on a copy, so the loop stays valid if the member list changes during a ShowHint call.
    auto triggers = _gestureTriggers;
    for (auto& t : triggers)
        if (t && !t->Complete()) t->ShowHint(isTutorial);
}

Sequence BaseLevel::Tutorial(Ref<BaseLevel> self) {
    for (int i = 0; i < 3; ++i) {
        co_await WaitFrame{};
        if (gone(self)) co_return;
    }
    // Comes before the walk because HintPointObjects returns only points that are already built.
    self->ShowHint(true);

    GameController* controller = GameController::instance.get();
    LevelHost* host = controller ? controller->levelHost() : nullptr;
    GameObject* handTemplate = host ? host->TutorialHand() : nullptr;
    if (!handTemplate) {
        Log::Warning("Tutorial: the game window has no tutorial hand");
        co_return;
    }
    // The hand is a copy placed below the level, so it goes away with the level even if this
    // sequence ends early.
    Ref<GameObject> hand = Instantiate(handTemplate, self->gameObject());
    if (!hand) co_return;
    hand->SetActive(true);

    // Checked again after each wait: the trigger may have been completed, or the level destroyed,
    // in the meantime. Capturing self by reference is valid because it is the sequence's own
    // parameter and lives as long as the sequence.
    auto following = [&self](const Ref<DrawnTrigger>& t) {
        return !gone(self) && t && !t->Complete();
    };
    while (true) {
        auto triggers = self->_gestureTriggers;
        for (auto& trigger : triggers) {
            if (!following(trigger)) {
                if (gone(self)) break;
                continue;
            }
            bool first = true;
            std::vector<Ref<GameObject>> points;
            // Points are kept as Refs because they may be destroyed while the hand is on its way.
            for (GameObject* p : trigger->HintPointObjects()) points.emplace_back(p);
            for (Ref<GameObject>& point : points) {
                if (!point || !hand) break;
                // The hand jumps to the first point and glides to the later ones, so it draws no
                // line between two shapes.
                if (first) {
                    first = false;
                    hand->transform().SetPosition(point->transform().position());
                    co_await WaitFrame{};
                    if (!following(trigger)) break;
                    continue;
                }
                while (true) {
                    if (!point || !hand) break;
                    // In canvas units, whatever the level's own scale: a hand speed of the
                    // size of a level's shapes draws one in about a second.
                    Vector3 target = point->transform().position();
                    Vector3 at = hand->transform().position();
                    // The limit is on the squared distance, so the hand has arrived at about 0.32
                    // units from the point.
                    if ((target - at).sqrMagnitude() <= 0.1f) break;
                    // Scaled by frame time to keep the speed even: a hand speed of 100 at 0.02
                    // seconds a frame moves 2 units.
                    float step = GameSettings::Instance().handSpeed * Time::deltaTime();
                    hand->transform().SetPosition(moveTowards(at, target, step));
                    co_await WaitFrame{};
                    if (!following(trigger)) break;
                }
                if (!following(trigger)) break;
            }
            // Leaves the whole round, so the next one starts at the first trigger that is still
            // incomplete.
            if (!following(trigger)) break;
            co_await WaitFrame{};
            if (gone(self)) break;
        }
        if (gone(self) || self->complete) break;
        // Without this wait a round in which every trigger is skipped would repeat within the same
        // frame and never end.
        co_await WaitFrame{};
        if (gone(self) || self->complete) break;
    }
    if (GameObject* h = hand.get()) Destroy(h);
}

void BaseLevel::OnDestroy() {
    StopAllSequences();
    GameController* controller = GameController::instance.get();
    BaseWindow* window = controller ? controller->gameWindow.get() : nullptr;
    LevelHost* host = controller ? controller->levelHost() : nullptr;
    if (!window || !host || window->IsDestroying()) return;
    // A hand object that sits below this level would be destroyed with it, so it is handed back to
    // the window, hidden, for the next level.
    if (GameObject* hand = host->TutorialHand(); hand && !hand->IsDestroying()) {
        hand->transform().SetParent(window->gameObject());
        hand->SetActive(false);
    }
}

void BaseLevel::OnApplicationQuit() {
    GameController* controller = GameController::instance.get();
    auto* analytics = Analytics::AnalyticsService::instance.get();
    if (!controller || !analytics) return;
    // The name is built from the level number, while the argument after it is the position in the
    // order; position 2 may hold level 7.
    analytics->LevelFinish("normal", 0, 0, "leave", controller->errorCount,
                           "level_" + std::to_string(controller->LevelIndex()),
                           controller->CurrentLevelIndex(), controller->startType,
                           controller->hintUsed);
}

void BaseLevel::CalcLevelCenter() {
    float top = 0, bottom = 0;
    for (Image* image : GetComponentsInChildren<Image>(true)) {
        Transform& t = image->transform();
        Rect r = t.rect();
        float scale = t.lossyScale().y;
        float y = t.position().y;
        // Edges are scaled and shifted to world height: a yMax of 50 at scale 2 and height 200
        // gives 300.
        top = std::max(top, r.yMax() * scale + y);
        bottom = std::min(bottom, r.yMin() * scale + y);
    }
    Transform& root = transform();
    // Moves the middle of the extent to height 0: a top of 300 and a bottom of -100 put the root
    // at -100.
    root.SetPosition({0, -(top + bottom) / 2, 0});
    // The position above was set in world space, so a parent with its own depth could leave a
    // local z other than 0.
    Vector3 local = root.localPosition();
    root.SetLocalPosition({local.x, local.y, 0});
}

}  // namespace pp
