/*
 * Checks levels by loading and playing them, and reports what fails in each. RunLevelChecker first
 * compares the levels' icons with fresh snapshots, then points the data folder at a scratch
 * directory and loads one game scene in which a single LevelChecker takes the levels in turn. For
 * each, Check verifies the texts, tries natural and wrong drawings directly on the recognisers,
 * and then draws the solutions through PlaytestRunner so that further triggers appear and can be
 * checked too. Failures are collected as text and do not stop the run; the exit code sums them up.
 */
#include "game/tools/level_checker.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_device.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/drawing/gesture_trigger.h"
#include "game/level/base_level.h"
#include "game/level/game_controller.h"
#include "game/locale/locale_service.h"
#include "game/locale/localized_item.h"
#include "game/locale/text_table_reader.h"
#include "game/tools/check_drawings.h"
#include "game/tools/game_playtest.h"
#include "game/tools/playtest.h"
#include "game/tools/snapshot_controller.h"
#include "platform/gesture/drawing_area.h"
#include "platform/gesture/gesture_recognizer.h"
#include "platform/platform.h"

namespace pp {
namespace {

constexpr float kMargin = 0.2f;            // of the answer's size, on every side
constexpr float kIconTolerance = 2.f;      // mean difference per channel, of 255
constexpr size_t kExamplesPerProblem = 4;  // failing drawings printed per problem
// Simulated seconds per step; 60 steps make one second of game time.
constexpr float kFrame = 1.f / 60;

// The format must take exactly one double. A result longer than 63 characters is cut, not overrun.
std::string fmt(const char* f, double a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

// A folder of its own under the system's temporary folder, removed when done.
struct ScratchDir {
    std::string path;
    explicit ScratchDir(const std::string& what) {
        // The process id in the name keeps checkers that run at the same time out of each other's
        // folders.
        path = (std::filesystem::temp_directory_path() /
                ("pp_check_" + what + "_" + std::to_string(::getpid())))
                   .string();
        // An earlier process with the same id may have left its folder behind; the check must
        // start from an empty one.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// What a drawing area makes of strokes drawn one after another, as the game feeds them: after
// each stroke the latest strokes are recognised, and an accepted result starts a new group.
std::vector<RecognitionResult> recognise(DrawingArea* area, const Strokes& strokes) {
    std::vector<RecognitionResult> results;
    // Without an area or a recogniser nothing is recognised, and callers see that as a trigger
    // that was not completed.
    GestureRecognizer* rec = area ? area->recognizer.get() : nullptr;
    if (!rec) return results;
    Strokes group;
    for (const auto& s : strokes) {
        std::vector<Vector2>& g = group.emplace_back();
        for (Vector2 p : s) g.push_back(area->WorldToPattern(p));
        int keep = rec->MaxLineCount();
        // Keeps only as many of the latest strokes as the longest pattern can use: with a line
        // count of 2, a third refused stroke pushes out the first and leaves the second and third.
        if (static_cast<int>(group.size()) > keep) group.erase(group.begin(), group.end() - keep);
        RecognitionResult r = rec->RecognizeLatest(group, area->scoreToAccept);
        // A refused stroke stays in the group, since the next one may complete a pattern of
        // several lines with it. An accepted one clears the group, so its strokes cannot count
        // twice.
        if (!r.IsEmpty()) {
            results.push_back(r);
            group.clear();
        }
    }
    return results;
}

// One fitting result anywhere in the series is enough, even if others came before or after it. A
// trigger with an empty idGesture is satisfied by whichever pattern was accepted.
bool completes(GestureTrigger* t, const std::vector<RecognitionResult>& results) {
    for (const RecognitionResult& r : results)
        if (t->idGesture.empty() || r.gesture.id == t->idGesture) return true;
    return false;
}

// The best score the trigger's own pattern reaches, for messages.
std::string scoreNote(GestureTrigger* t, const Strokes& strokes) {
    DrawingArea* area = t->drawDetector();
    GestureRecognizer* rec = area ? area->recognizer.get() : nullptr;
    if (!rec) return "";
    // All strokes are scored together here, without the grouping that recognise applies, so for
    // drawings of many strokes the score is a hint and not the exact value that was judged.
    Strokes mapped;
    for (const auto& s : strokes) {
        auto& m = mapped.emplace_back();
        for (Vector2 p : s) m.push_back(area->WorldToPattern(p));
    }
    std::vector<float> scores = rec->Scores(mapped);
    std::string out;
    // Below every score that may be printed, so -1 left over at the end means there is no best
    // score to show.
    float best = -1;
    for (size_t i = 0; i < scores.size() && i < rec->patterns.size(); ++i) {
        const std::string& id = rec->patterns[i].id;
        // The trigger's own pattern takes precedence over the best one: a score of 0.624 against a
        // threshold of 0.7 reads "score 0.62" followed by "accepted from 0.70".
        if (!t->idGesture.empty() && id == t->idGesture)
            out = "score " + fmt("%.2f", scores[i]) + " for '" + id + "'";
        if (scores[i] > best) best = scores[i];
    }
    if (out.empty() && best >= 0) out = "best score " + fmt("%.2f", best);
    return out + ", accepted from " + fmt("%.2f", area->scoreToAccept);
}

// Points exactly on an edge count as inside.
bool inside(const Rect& r, Vector2 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// Holds the world and the runner by reference, so both must outlive it. One instance serves many
// levels: the failures and the level name start anew with each Check, the open triggers with each
// round, while the text tables are kept for the whole run.
class LevelChecker {
  public:
    LevelChecker(World& world, PlaytestRunner& runner) : _world(world), _runner(runner) {}

    // Plays the level at `position` and returns its failures.
    std::vector<std::string> Check(int number, int position);

  private:
    // Only records the failure; the caller decides whether to go on. It returns nothing, so void
    // functions can leave with "return fail(...)".
    void fail(const std::string& who, const std::string& what) {
        _failures.push_back(who + ": " + what);
    }
    void checkTrigger(GestureTrigger* t);
    void checkAnswer(GestureTrigger* t, const GesturePattern& pattern, DrawingArea* area,
                     const std::string& who);
    void checkTexts(BaseLevel* level, int position);
    bool hasText(const std::string& code, const std::string& id);

    World& _world;
    PlaytestRunner& _runner;
    std::string _level;
    std::vector<std::string> _failures;
    // Pointers borrowed from the loaded level and collected again each round; they are not owned
    // here.
    std::vector<GestureTrigger*> _open;  // the triggers a stroke could complete right now
    // Filled by hasText the first time a language is asked for.
    std::map<std::string, std::set<std::string>> _texts;  // language code -> ids with a text
};

// Reads a language's table once and remembers the ids that have a text; a text that is empty or
// made of spaces alone does not count. A table that fails to load is remembered as an empty set,
// so each id is then missing in that language and the load is not repeated.
bool LevelChecker::hasText(const std::string& code, const std::string& id) {
    auto it = _texts.find(code);
    if (it == _texts.end()) {
        std::set<std::string> ids;
        if (auto table = LoadTextTable(LocaleService::ResourcePrefix + code))
            for (const LocaleData& d : *table)
                if (d.Text.find_first_not_of(' ') != std::string::npos) ids.insert(d.LocaleId);
        it = _texts.emplace(code, std::move(ids)).first;
    }
    return it->second.count(id) > 0;
}

void LevelChecker::checkTexts(BaseLevel* level, int position) {
    bool prompt = false;
    for (LocalizedItem* item : level->GetComponentsInChildren<LocalizedItem>(true)) {
        if (item->stringId.empty()) continue;
        if (item->stringId == "tutorial_draw") prompt = true;
        std::vector<std::string> missing;
        // Second is the code that selects the text table, First the name printed in the message.
        for (const auto& lang : LocaleService::Instance().SupportedLanguages())
            if (!hasText(lang.Second, item->stringId)) missing.push_back(lang.First);
        // One failure per item with all its languages in a list, rather than one per language.
        if (!missing.empty()) {
            std::string list;
            for (const auto& m : missing) list += (list.empty() ? "" : ", ") + m;
            fail(_level + " " + item->gameObject()->name,
                 "text '" + item->stringId + "' is missing in " + list);
        }
    }
    // Positions count from 1, so with a tutorial count of 3 the positions 1, 2 and 3 need the
    // prompt.
    if (position <= GameSettings::Instance().tutorialLevelCount && !prompt)
        fail(_level, "a tutorial level shows no 'tutorial_draw' prompt");
}

// A trigger without an area, a recogniser or a pattern cannot be tested further, so each of these
// ends the check at once. An unknown name in similarShapes is only reported, and the check goes
// on.
void LevelChecker::checkTrigger(GestureTrigger* t) {
    const std::string who = _level + " " + t->gameObject()->name;
    DrawingArea* area = t->drawDetector();
    if (!area) return fail(who, "no active drawing area among its children");
    if (!area->recognizer) return fail(who, "its drawing area has no recogniser");
    const GesturePattern* first = t->pattern();
    if (!first) return fail(who, "the level declares no pattern '" + t->idGesture + "' for it");
    for (const std::string& s : t->similarShapes)
        if (std::find(WrongShapeNames().begin(), WrongShapeNames().end(), s) ==
            WrongShapeNames().end())
            fail(who, "similarShapes names an unknown shape '" + s + "'");

    // A trigger that takes any accepted result has every pattern of its recogniser as answer.
    std::vector<const GesturePattern*> answers{first};
    // The pointers lead into the recogniser's own pattern list, which must stay unchanged while
    // the answers are checked.
    if (t->idGesture.empty()) {
        answers.clear();
        for (const GesturePattern& p : area->recognizer->patterns) answers.push_back(&p);
    }
    for (const GesturePattern* pattern : answers) checkAnswer(t, *pattern, area, who);
}

// Works in three stages on one answer: room around it in the drawing area, natural drawings that
// must be accepted, and wrong shapes that must not be. Nothing is drawn in the game, so the
// trigger's state does not change.
void LevelChecker::checkAnswer(GestureTrigger* t, const GesturePattern& answerPattern,
                               DrawingArea* area, const std::string& trigger) {
    const GesturePattern* pattern = &answerPattern;
    const std::string who =
        t->idGesture.empty() ? trigger + " (answer '" + pattern->id + "')" : trigger;
    // The answer as it appears on the screen: the pattern mapped into the trigger's rectangle.
    Strokes answer;
    // Runs parallel to answer, one flag for each pattern line.
    std::vector<bool> closed;
    for (const GestureLine& line : pattern->lines) {
        std::vector<Vector2>& a = answer.emplace_back();
        auto add = [&](Vector2 n) {
            // Unlike the strokes of CurrentLevelSolutions, these points are not shrunk and stay in
            // world coordinates, because recognise maps world points to pattern space itself.
            Vector2 local = t->ConvertPointToLocalPosition(n);
            Vector3 w = t->transform().TransformPoint({local.x, local.y, 0});
            a.push_back({w.x, w.y});
        };
        for (Vector2 n : line.points) add(n);
        if (line.closed && !line.points.empty()) add(line.points.front());
        closed.push_back(line.closed);
    }
    const Rect ab = StrokesBounds(answer);
    const float size = std::max(ab.width, ab.height);
    // The longer side sets the margin for all four sides: an answer of 300 x 200 needs 0.2 * 300 =
    // 60 everywhere.
    const float m = kMargin * size;
    const Rect ar = area->transform().worldRect();
    std::string short_;
    // A positive lack is the distance by which the area falls short; half a pixel or less is
    // ignored. With the answer's left edge at 100 and a margin of 60 the area must reach 40, so an
    // area starting at 55 is "15 px on the left" short.
    auto side = [&](float lack, const char* where) {
        if (lack > 0.5f)
            short_ += (short_.empty() ? "" : ", ") + fmt("%.0f", lack) + " px " + where;
    };
    side(ar.xMin() - (ab.xMin() - m), "on the left");
    side((ab.xMax() + m) - ar.xMax(), "on the right");
    // World y grows upwards, so yMax is the top edge.
    side((ab.yMax() + m) - ar.yMax(), "at the top");
    side(ar.yMin() - (ab.yMin() - m), "at the bottom");
    if (!short_.empty())
        fail(who, "the drawing area (" + fmt("%.0f", ar.width) + " x " + fmt("%.0f", ar.height) +
                      ") does not leave a 20% margin round the answer (" + fmt("%.0f", ab.width) +
                      " x " + fmt("%.0f", ab.height) + "): short by " + short_);

    // Natural drawings of the answer.
    std::map<std::string, std::vector<std::string>> problems;  // problem -> drawings
    std::vector<CheckDrawing> natural = NaturalDrawings(answer, closed);
    for (const CheckDrawing& d : natural) {
        // Failures are grouped by problem first, so that many drawings failing alike do not flood
        // the report.
        if (!completes(t, recognise(area, d.strokes)))
            problems["a natural drawing is refused"].push_back(d.name + " (" +
                                                               scoreNote(t, d.strokes) + ")");
        // The tests below depend on where the strokes lie, so they only make sense for drawings
        // made at the answer's place.
        if (!d.atAnswerPlace) continue;
        bool starts = true;
        // Only the first point of each stroke has to lie in the area; the stroke may run out of it
        // later. A stroke without points fails the test.
        for (const auto& s : d.strokes) starts = starts && !s.empty() && inside(ar, s.front());
        if (!starts)
            problems["a natural drawing begins outside the drawing area"].push_back(d.name);
        // Looks for answers that overlap: a drawing meant for this trigger must not also finish
        // another one that is open at the same time.
        for (GestureTrigger* o : _open) {
            if (o == t || o->Complete()) continue;
            DrawingArea* oa = o->drawDetector();
            if (!oa) continue;
            Rect r = oa->transform().worldRect();
            bool all = true;
            // The other area can only take the whole drawing if each stroke begins inside it;
            // otherwise its recogniser is not asked.
            for (const auto& s : d.strokes) all = all && !s.empty() && inside(r, s.front());
            if (all && completes(o, recognise(oa, d.strokes)))
                problems["a drawing of this answer also completes " + o->gameObject()->name]
                    .push_back(d.name);
        }
    }
    for (auto& [problem, drawings] : problems) {
        // Each printed line repeats the total: if 7 of 30 drawings are refused, four lines appear,
        // each saying "7 of 30" and naming one drawing.
        for (size_t i = 0; i < drawings.size() && i < kExamplesPerProblem; ++i)
            fail(who, problem + " (" + std::to_string(drawings.size()) + " of " +
                          std::to_string(natural.size()) + "): " + drawings[i]);
    }

    // Common wrong shapes.
    std::vector<std::string> shapes;
    // The wrong shapes are made from the answer's own bounds. Entry i of shapes names the shape of
    // drawing i, and that name is what similarShapes is compared with.
    std::vector<CheckDrawing> wrong = WrongShapes(ab, shapes);
    for (size_t i = 0; i < wrong.size(); ++i) {
        if (std::find(t->similarShapes.begin(), t->similarShapes.end(), shapes[i]) !=
            t->similarShapes.end())
            continue;
        if (completes(t, recognise(area, wrong[i].strokes)))
            fail(who, "accepts a wrong shape: " + wrong[i].name + " (" +
                          scoreNote(t, wrong[i].strokes) +
                          "); list it in similarShapes if it is meant to pass");
    }
}

// The number gives the level's name, the position its place in the playing order, counted from 1.
// The steps depend on each other: texts and triggers are examined only after the right level is
// known to be loaded.
std::vector<std::string> LevelChecker::Check(int number, int position) {
    _failures.clear();
    _level = GameController::LevelName(number);
    GameController* gc = GameController::instance.get();
    if (!gc) return {_level + ": the game scene has no game controller"};

    // Clears the log lines of earlier levels, which would otherwise be reported against this one.
    Log::ClearHistory();
    gc->LoadLevel(position);
    // Gives the new level a few frames to start, so that errors logged while it does so are seen
    // below.
    _world.StepFrames(3, kFrame);
    for (const LogLine& l : Log::History())
        if (l.level == LogLevel::Error) fail(_level, "content error: " + l.text);
    BaseLevel* level = gc->currentLevel.get();
    // When the level cannot be loaded another one is shown in its place. Further checks would
    // describe that level under the wrong name, so the check stops here.
    if (!level || level->gameObject()->name.find(_level) == std::string::npos) {
        fail(_level, "did not load (the fallback level was shown)");
        return _failures;
    }
    checkTexts(level, position);

    // Check every trigger as it becomes drawable, then draw the answers and let changers
    // reveal the next ones, until the level is won.
    std::set<GestureTrigger*> checked;
    // Two limits end a level that cannot be won: 16 rounds of drawing, or 240 idle frames in a
    // row, which is 240 / 60 = 4 seconds of game time.
    constexpr int MaxRounds = 16, MaxIdleFrames = 240;
    for (int round = 0, idle = 0; round < MaxRounds && idle < MaxIdleFrames && !level->complete;) {
        _open.clear();
        for (GestureTrigger* t : level->GetComponentsInChildren<GestureTrigger>())
            if (t->isActiveAndEnabled() && !t->Complete()) _open.push_back(t);
        // Nothing can be drawn yet, but a changer may still be about to reveal a trigger. Time
        // moves on one frame without using up a round.
        if (_open.empty()) {
            _world.Step(kFrame);
            ++idle;
            continue;
        }
        // A trigger just shown finds its drawing area when it starts, a frame later.
        bool fresh = false;
        for (GestureTrigger* t : _open) fresh = fresh || !checked.count(t);
        if (fresh) _world.StepFrames(2, kFrame);
        // insert reports true only for a trigger not seen before, so one that stays open over
        // several rounds is checked once.
        for (GestureTrigger* t : _open)
            if (checked.insert(t).second) checkTrigger(t);
        // The strokes are collected before the first one is drawn and cover all triggers open at
        // this moment; triggers revealed by these strokes wait for the next round.
        for (auto& stroke : CurrentLevelSolutions()) {
            json pts = json::array();
            for (Vector2 p : stroke) pts.push_back({p.x, p.y});
            // Each stroke is a small script of its own, with two frames for the game to react. The
            // result is not looked at here: a stroke that had no effect shows up as a level that
            // is not won.
            _runner.Run(json::array({json{{"draw", pts}}, json{{"frames", 2}}}));
            if (level->complete) break;
        }
        ++round;
        idle = 0;
    }
    if (!level->complete) {
        std::string left;
        for (GestureTrigger* t : level->GetComponentsInChildren<GestureTrigger>(true))
            if (!t->Complete()) left += (left.empty() ? "" : ", ") + t->gameObject()->name;
        fail(_level, "drawing its solutions does not win it (still open: " + left + ")");
    } else {
        // The level's own flag is set before the controller is asked, so the controller gets four
        // frames to reach its state after the game.
        _world.StepFrames(4, kFrame);
        if (gc->gameState != GameStates::AfterGame)
            fail(_level, "won, but the game controller did not complete the level");
    }
    for (const LogLine& l : Log::History())
        if (l.level == LogLevel::Error) fail(_level, "error while playing: " + l.text);
    return _failures;
}

// Renders the icons of `numbers` as the snapshot tool does and compares them with the shipped
// ones; returns one failure per differing icon.
std::vector<std::pair<int, std::string>> checkIcons(const std::vector<int>& numbers) {
    std::vector<std::pair<int, std::string>> out;
    ScratchDir dir("icons");
    {
        // The block ends the snapshot world before the pictures are read and compared.
        World world;
        std::string error;
        // Only a false result that comes with a message stops the comparison. Without one the loop
        // below goes on and reports each picture that could not be made.
        if (!RenderLevelIcons(world, dir.path, numbers, error) && !error.empty())
            return {{0, error}};
    }
    for (int n : numbers) {
        std::string name = GameController::LevelName(n);
        std::string shipped = Resources::FindFile("LevelIcons/" + name, {".png"});
        std::string fresh = (std::filesystem::path(dir.path) / (name + ".png")).string();
        auto a = shipped.empty() ? nullptr : Bitmap::LoadFile(shipped);
        auto b = Bitmap::LoadFile(fresh);
        const std::string fix = "; run pencilpuzzle --snapshot assets/LevelIcons";
        if (!a) {
            out.push_back({n, name + ": no icon LevelIcons/" + name + ".png" + fix});
            continue;
        }
        if (!b) {
            out.push_back({n, name + ": the snapshot tool could not draw it"});
            continue;
        }
        // Both pictures are read at the same coordinates below, so their sizes must match first.
        if (a->width() != b->width() || a->height() != b->height()) {
            out.push_back({n, name + ": its icon has another size than a snapshot" + fix});
            continue;
        }
        double sum = 0;
        for (int y = 0; y < a->height(); ++y)
            for (int x = 0; x < a->width(); ++x) {
                Color32 p = a->PixelAt(x, y), q = b->PixelAt(x, y);
                // Adds up the differences of the three colour channels; transparency is not
                // compared.
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
        // The average over all channels of all pixels. In a 100 x 100 picture where 1000 pixels
        // are off by 30 in each channel, the sum is 90000 and the mean 90000 / 30000 = 3, which is
        // over the tolerance of 2.
        double mean = sum / (3.0 * a->width() * a->height());
        if (mean > kIconTolerance)
            out.push_back({n, name + ": its icon is not the snapshot of the level as it is now " +
                                  "(they differ by " + fmt("%.1f", mean) + " of 255)" + fix});
    }
    return out;
}

// Accepts both "12" and "Level0012" as 12. The limit of four digits keeps stoi within range; a
// refused argument leaves number unchanged.
bool parseLevel(const std::string& arg, int& number) {
    std::string digits = arg.rfind("Level", 0) == 0 ? arg.substr(5) : arg;
    if (digits.empty() || digits.size() > 4 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = std::stoi(digits);
    return true;
}

}  // namespace

// Returns 0 only if all levels pass; a bad argument, a scene that does not load or a failing level
// gives 1. All arguments are read before work starts, so a typing error costs no time.
int RunLevelChecker(const std::vector<std::string>& args) {
    std::vector<int> numbers;
    for (const std::string& a : args) {
        int n = 0;
        if (!parseLevel(a, n)) {
            std::fprintf(stderr, "pencilpuzzle: --check-levels: '%s' is not a level number\n",
                         a.c_str());
            return 1;
        }
        numbers.push_back(n);
    }
    // Without arguments the whole playing order is checked. This is a copy, so adding a level to
    // the order further down does not disturb the loop over numbers.
    if (numbers.empty()) numbers = GameSettings::Instance().levelOrders;
    // Keeps log lines out of the printed report; Check takes errors from the log's history
    // instead.
    Log::SetEcho(false);

    std::map<int, std::vector<std::string>> failures;
    // Icon failures are filed under the level number, where the failures from playing join them
    // later.
    for (auto& [n, text] : checkIcons(numbers)) failures[n].push_back(text);

    // Declared outside the block of the world, so the folder is removed only after the world that
    // may write to it is gone.
    ScratchDir data("data");
    Platform::SetDataDir(data.path);
    int failed = 0;
    {
        World world;
        auto device = RenderDevice::CreateHeadless(static_cast<int>(world.canvasSize.x),
                                                   static_cast<int>(world.canvasSize.y));
        if (device) device->Attach(world);
        EventSystem::Install(world);
        // The game scene is the only one in the list, which makes it index 0.
        SceneManager::SetBuildScenes({"Scenes/Game"});
        if (!SceneManager::LoadSceneNow(0)) {
            Log::SetEcho(true);
            std::fprintf(stderr, "pencilpuzzle: the game scene could not be loaded\n");
            return 1;
        }
        // 1.5 seconds are 90 frames, in which the scene can start up before the first level is
        // loaded.
        world.StepSeconds(1.5f, kFrame);
        PlaytestHooks hooks;
        // The scripts that Check runs contain only draw and frames steps, so the other hooks stay
        // unset.
        hooks.solutions = CurrentLevelSolutions;
        PlaytestRunner runner(world, hooks);
        LevelChecker checker(world, runner);
        // A reference to the settings' own list, so a level inserted below stays in the order for
        // the rest of the run.
        auto& order = GameSettings::Instance().levelOrders;
        for (int n : numbers) {
            auto at = std::find(order.begin(), order.end(), n);
            // A level not yet in the order is checked at a new last position.
            if (at == order.end()) at = order.insert(order.end(), n);
            // The third entry gets position 3. The iterator is still usable after an insertion
            // because it was replaced by the one insert returned; the old one may point into freed
            // storage.
            int position = static_cast<int>(at - order.begin()) + 1;
            std::vector<std::string> fails = checker.Check(n, position);
            // Already holds the icon failures, so a level that plays well but has an outdated icon
            // still prints FAIL.
            std::vector<std::string>& all = failures[n];
            all.insert(all.end(), fails.begin(), fails.end());
            std::printf("%s %s\n", all.empty() ? "ok  " : "FAIL",
                        GameController::LevelName(n).c_str());
            for (const std::string& f : all) std::printf("  %s\n", f.c_str());
            // Shows each level as soon as it is done, even when the output goes to a file or a
            // pipe.
            std::fflush(stdout);
            // Counts levels, not failures: one with five messages adds 1.
            if (!all.empty()) ++failed;
        }
        world.ApplicationQuit();
    }
    std::printf("%d of %zu levels pass\n", static_cast<int>(numbers.size()) - failed,
                numbers.size());
    return failed == 0 ? 0 : 1;
}

}  // namespace pp
