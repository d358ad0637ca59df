/*
 * Gathers the running game's state into one JSON value and plays test scripts against the game
 * scene. DumpGameState asks a set of small helpers for its parts; these read the live windows,
 * managers and current level afresh at each call and keep nothing, so a part whose source is
 * absent comes out null, zero or empty. CurrentLevelSolutions turns open triggers into canvas
 * strokes for both the dump and the runner's hooks. RunPlaytestScript parses the script first,
 * then attaches a headless renderer and the event system to the world, completes the hooks, and
 * lets PlaytestRunner play the steps before quitting the application.
 */
#include "game/tools/game_playtest.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

#include "engine/audio/audio_system.h"
#include "engine/component.h"
#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/boot/iq_level_settings.h"
#include "game/db/save_status.h"
#include "game/db/sqlite_db2.h"
#include "game/db/user_db_manager.h"
#include "game/drawing/gesture_trigger.h"
#include "game/game_ui/daily_reward_widget.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/game_window_animation.h"
#include "game/game_ui/iq_bar.h"
#include "game/game_ui/iq_level_collection_item.h"
#include "game/game_ui/iq_level_list_widget.h"
#include "game/game_ui/iq_level_popup.h"
#include "game/game_ui/iq_level_presenter.h"
#include "game/game_ui/pencil_skin_item.h"
#include "game/game_ui/pencil_skins_manager.h"
#include "game/game_ui/pencil_skins_widget.h"
#include "game/game_ui/save_notice.h"
#include "game/level/base_level.h"
#include "game/level/drawn_trigger.h"
#include "game/level/game_controller.h"
#include "game/locale/locale_service.h"
#include "game/locale/localized_item.h"
#include "game/menu/menu_window.h"
#include "game/tools/playtest.h"
#include "game/tools/windows_dump.h"
#include "game/windows/window_manager.h"
#include "platform/ads/advert_network.h"
#include "platform/clock/clock.h"
#include "platform/gesture/gesture_recognizer.h"

namespace pp {
namespace {

// An unset reference reads as an empty string, so callers can pass optional text fields unchecked.
std::string textOf(const Ref<Text>& t) {
    return t ? t->text : std::string();
}

// The process's resident memory, from the kernel's accounting (0 where it is not available).
long residentMemoryKB() {
    // The first two numbers of statm are the total and the resident size, both counted in pages.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    // The page size is turned into KB before multiplying: with 4096-byte pages, 300 resident pages
    // give 300 * 4 = 1200. Unless both numbers were read the result is 0.
    return n == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// The pencil skins the player owns and the one that draws, as the skins panel holds them.
json skinsState() {
    // These defaults are what a caller gets when a link of the chain below is missing, so the two
    // keys exist in either case.
    json skins = {{"opened", json::array()}, {"equipped", nullptr}};
    GameWindow* gw = WindowManager::GetWindowInstance<GameWindow>();
    GameObject* panel = gw ? gw->PencilSkinsWIdget.get() : nullptr;
    auto* widget = panel ? panel->GetComponent<PencilSkinsWIdget>() : nullptr;
    PencilSkinsManager* manager = widget ? widget->PencilSkinsManager.get() : nullptr;
    if (!manager) return skins;
    for (int id : manager->OpenedIds()) skins["opened"].push_back(id);
    if (PencilSkinItem* equipped = manager->EquippedItem()) skins["equipped"] = equipped->Id();
    return skins;
}

// Hint points of the current level that a player can see.
int visibleHintPoints() {
    GameController* gc = GameController::instance.get();
    BaseLevel* level = gc ? gc->currentLevel.get() : nullptr;
    if (!level) return 0;
    int n = 0;
    // Counts by activeInHierarchy, so a point that is switched on under a hidden parent is left
    // out.
    for (const Ref<DrawnTrigger>& t : level->gestureTriggers())
        if (t)
            for (GameObject* point : t->HintPointObjects())
                if (point->activeInHierarchy()) ++n;
    return n;
}

// The rank is worked out from the number of completed levels and then serves as an index into the
// settings table; a rank past the table's end gets an empty name instead of an out-of-range read.
json iqState() {
    const IQLevelSettings& settings = IQLevelSettings::Instance();
    const int completed = IQLevelPresenter::CompletedLevels();
    const int rank = settings.RankFor(completed);
    json iq;
    iq["rank"] = rank;
    iq["name"] = rank < static_cast<int>(settings.data.size())
                     ? LocaleService::Instance().GetString(settings.data[rank].levelName)
                     : "";
    iq["levelsToNext"] = settings.LevelsToNext(completed);
    return iq;
}

// The game window's IQ bar: full segments and the numbers at its ends.
json iqBarState(GameWindow& window) {
    IQBar* bar = window.GetComponentInChildren<IQBar>(true);
    if (!bar) return nullptr;
    // With a bar present this is an object; without one the function has already returned null,
    // which tells a script "no bar" apart from "no segments filled".
    return {{"filled", bar->currentLevelIndex()},
            {"begin", textOf(bar->beginText)},
            {"end", textOf(bar->endText)}};
}

// The popup component can exist while its panel is hidden, so the answer comes from the panel. A
// missing popup or panel counts as not shown.
bool iqPopupShown(GameWindow& window) {
    IQLevelPopup* popup = window.GetComponentInChildren<IQLevelPopup>(true);
    GameObject* panel = popup ? popup->popUp.get() : nullptr;
    return panel && panel->activeInHierarchy();
}

// The hint-use count of the current level (0 before any hint, 1 after the first step, 2 or
// more after the second).
int hintsTaken() {
    // The count is looked up by LevelIndex(), the value the dump writes as levelNumber, and not by
    // CurrentLevelIndex(), which it writes as levelIndex.
    GameController* gc = GameController::instance.get();
    const auto& help = UserDBManager::userHelpLevel;
    return gc && help ? help->GetHelp(gc->LevelIndex()) : 0;
}

// The main menu's card and key balance while the menu is shown, else null.
json menuState() {
    MenuWindow* menu = WindowManager::GetWindowInstance<MenuWindow>();
    if (!menu || !menu->gameObject()->activeInHierarchy()) return nullptr;
    json m;
    m["currentLevelNumber"] = textOf(menu->currentLevelNumber);
    m["currentLevelName"] = textOf(menu->currentLevelName);
    Text* next = menu->nextLevelRequired.get();
    // Null means that no requirement is on view, which an empty string could not tell apart from a
    // blank caption. Both branches are wrapped in json because the conditional operator needs one
    // common type.
    m["nextLevelRequired"] =
        next && next->gameObject()->activeInHierarchy() ? json(next->text) : json(nullptr);
    m["keyCountText"] = textOf(menu->keyCountText);
    m["hintIcon"] = menu->hintIcon && menu->hintIcon->activeSelf();
    // A panel is listed by its own active flag; the menu that holds it has already been found
    // active above.
    json panels = json::array();
    if (GameObject* shop = menu->shopWidget.get(); shop && shop->activeSelf())
        panels.push_back("shopWidget");
    if (GameObject* list = menu->levelListWidget.get(); list && list->activeSelf())
        panels.push_back("levelListWidget");
    if (GameObject* list = menu->iqLevelListWidget.get(); list && list->activeSelf())
        panels.push_back("iqLevelListWidget");
    if (DailyRewardWidget* daily = menu->dailyRewardWidget.get();
        daily && daily->gameObject()->activeSelf())
        panels.push_back("dailyRewardWidget");
    m["panels"] = panels;
    return m;
}

// The menu's IQ level list, while it is open: the ranks in view with the look each shows.
json iqListCells() {
    json cells = json::array();
    MenuWindow* menu = WindowManager::GetWindowInstance<MenuWindow>();
    GameObject* panel = menu ? menu->iqLevelListWidget.get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) return cells;
    auto* widget = panel->GetComponent<IQLevelListWidget>();
    ScrollList* list = widget ? widget->scroller.get() : nullptr;
    if (!list) return cells;
    const IQLevelSettings& settings = IQLevelSettings::Instance();
    // Both ends of the range are included: 2 and 5 visit the cells 2, 3, 4 and 5.
    auto [first, last] = list->VisibleRange();
    for (int index = first; index <= last; ++index) {
        // The cast gives null both for an index without a live cell and for a cell of another
        // type, and either is skipped.
        auto* cell = dynamic_cast<IQLevelCollectionItem*>(list->ActiveCellView(index));
        if (!cell) continue;
        const int rank = cell->level();
        json c = {
            {"rank", rank}, {"state", cell->StateName()}, {"path", cell->gameObject()->Path()}};
        // A rank outside the settings table still gets its entry, with an empty name.
        c["name"] = rank >= 0 && rank < static_cast<int>(settings.data.size())
                        ? LocaleService::Instance().GetString(settings.data[rank].levelName)
                        : "";
        cells.push_back(std::move(c));
    }
    return cells;
}

}  // namespace

// Each point travels from the pattern's normalised square through the trigger's local space and
// the world to canvas coordinates. The level comes from the game controller at the time of the
// call; without one the list is empty.
std::vector<std::vector<Vector2>> CurrentLevelSolutions() {
    std::vector<std::vector<Vector2>> out;
    GameController* gc = GameController::instance.get();
    BaseLevel* level = gc ? gc->currentLevel.get() : nullptr;
    if (!level) return out;
    for (GestureTrigger* t : level->GetComponentsInChildren<GestureTrigger>()) {
        // Finished triggers drop out, so a call made after some strokes were drawn returns only
        // what is left to draw.
        if (t->Complete() || !t->isActiveAndEnabled()) continue;
        const GesturePattern* p = t->pattern();
        if (!p) continue;
        for (const GestureLine& line : p->lines) {
            std::vector<Vector2> stroke;
            auto add = [&](Vector2 n) {
                // Drawn slightly inside the trigger's rectangle: a point on its edge would
                // start the stroke outside the drawing area (the shape's size does not matter).
                n = Vector2{0.5f, 0.5f} + (n - Vector2{0.5f, 0.5f}) * 0.94f;
                // The step above has turned x = 1 into 0.5 + 0.5 * 0.94 = 0.97 and x = 0 into
                // 0.03, while the centre 0.5 stays put.
                Vector2 local = t->ConvertPointToLocalPosition(n);
                Vector3 world = t->transform().TransformPoint({local.x, local.y, 0});
                stroke.push_back(PlaytestRunner::WorldToCanvas(world));
            };
            for (Vector2 n : line.points) add(n);
            // A closed line ends where it began, so its first point is added again. The emptiness
            // test is needed because front() on an empty vector is undefined.
            if (line.closed && !line.points.empty()) add(line.points.front());
            out.push_back(std::move(stroke));
        }
    }
    return out;
}

// Each key assigned here is written whether or not its source exists, so a script can test a key
// without first asking which window is open.
json DumpGameState() {
    json d;
    BaseWindow* current = WindowManager::CurrentWindow();
    d["window"] = current ? current->typeName() : "";
    d["clock"] = Clock::FormatLocal(Clock::UtcMillis());
    GameController* gc = GameController::instance.get();
    d["levelIndex"] = gc ? gc->CurrentLevelIndex() : 0;
    d["levelNumber"] = gc ? gc->LevelIndex() : 0;
    d["gameState"] = gc ? static_cast<int>(gc->gameState) : 0;
    // The player's records can be read only once the databases are up and a user is present. Until
    // then the counts are 0, the completed list is empty, and daily and iq are null.
    bool db = UserDBManager::WasInited() && UserDBManager::user;
    d["keyCount"] = db ? UserDBManager::user->Current().keyCount.GetValue() : 0;
    d["levelCompleteCount"] = db ? UserDBManager::user->Current().levelCompleteCount.GetValue() : 0;
    json ids = json::array();
    if (db && UserDBManager::userCompleteLevel)
        for (int id : UserDBManager::userCompleteLevel->GetObjectIds()) ids.push_back(id);
    d["completedLevels"] = ids;
    json widgets = json::array();
    json captions = json::object();
    json notices = json::array();
    int errorMarks = 0;
    // From here to the window test stand the values used when there is no game window; they are
    // written out further down.
    json iqBar = nullptr;
    bool iqPopup = false;
    if (GameWindow* gw = WindowManager::GetWindowInstance<GameWindow>()) {
        iqBar = iqBarState(*gw);
        iqPopup = iqPopupShown(*gw);
        for (const std::string& name : gw->ActiveWidgetNames()) widgets.push_back(name);
        for (const std::string& name : gw->noticePanel.VisibleNotices()) notices.push_back(name);
        errorMarks = gw->errorPanel.MarksVisible();
        captions["currentLevelText"] = textOf(gw->currentLevelText);
        captions["currentLongLevelText"] = textOf(gw->currentLongLevelText);
        captions["currentWinLevelText"] = textOf(gw->currentWinLevelText);
    }
    d["activeWidgets"] = widgets;
    d["skins"] = skinsState();
    d["audioDeviceOpens"] = AudioSystem::OpenCount();
    d["picturesRasterisedInFrame"] = Sprite::RasterisedInFrames();
    json save = json::object();
    save["failing"] = SaveStatus::Failing();
    save["waiting"] = SaveStatus::WaitingCount();
    save["notice"] = "";
    save["noticeText"] = "";
    // The notice's text id is reported whenever the component exists, but its text only while the
    // panel is really visible, so the two can differ while the notice is hidden.
    if (GameWindow* gw = WindowManager::GetWindowInstance<GameWindow>())
        if (SaveNotice* n = gw->GetComponent<SaveNotice>()) {
            save["notice"] = n->shownTextId();
            if (n->panel && n->panel->activeInHierarchy() && n->message && n->message->textField)
                save["noticeText"] = n->message->textField->text;
        }
    d["save"] = save;
    d["daily"] = db ? json{{"cycleDay", DailyRewardWidget::CycleDay()},
                           {"canClaim", DailyRewardWidget::CanClaim()}}
                    : json(nullptr);
    d["menu"] = menuState();
    d["iqList"] = iqListCells();
    d["captions"] = captions;
    d["hintPointsVisible"] = visibleHintPoints();
    d["hintsTaken"] = db ? hintsTaken() : 0;
    d["iq"] = db ? iqState() : json(nullptr);
    d["errorMarksVisible"] = errorMarks;
    d["iqBar"] = iqBar;
    d["iqPopup"] = iqPopup;
    d["notices"] = notices;
    d["video"] = AdvertNetwork::Get().isShowing();
    d["flyingKeys"] = GameWindowAnimation::flightsInProgress();
    json sol = json::array();
    // Strokes are written as lists of [x, y] pairs in canvas pixels.
    for (auto& stroke : CurrentLevelSolutions()) {
        json s = json::array();
        for (Vector2 p : stroke) s.push_back({p.x, p.y});
        sol.push_back(s);
    }
    d["solutions"] = sol;
    DumpWindowsState(d);
    d["log"] = Log::Last(50);
    // Read near the end, so the figure includes the memory taken by the dump built so far.
    d["residentMemoryKB"] = residentMemoryKB();
    return d;
}

// The lambdas capture nothing and look up the controller when called, so hooks made once keep
// working after the level changes. The caller adds the screenshot and disk hooks.
PlaytestHooks GamePlaytestHooks() {
    PlaytestHooks hooks;
    hooks.dump = DumpGameState;
    hooks.solutions = CurrentLevelSolutions;
    // Having no controller or no level counts as not solved.
    hooks.levelSolved = [] {
        GameController* gc = GameController::instance.get();
        return gc && gc->currentLevel && gc->currentLevel->complete;
    };
    // Tests what the press would really hit: if an overlay covers the target, the topmost graphic
    // lies outside the target's subtree and the answer is false.
    hooks.receivesPress = [](GameObject* target, Vector2 screen) {
        Graphic* top = EventSystem::RaycastTop(screen);
        return top && top->transform().IsChildOf(&target->transform());
    };
    return hooks;
}

// Returns 2 for a script that cannot be parsed, before the world is touched; otherwise the
// runner's own code.
int RunPlaytestScript(World& world, const std::string& scriptText, const std::string& file) {
    json steps;
    try {
        steps = ParseJsonText(scriptText, file);
    } catch (const JsonTextError& e) {
        std::fprintf(stderr, "pencilpuzzle: %s\n", e.what());
        return 2;
    }
    // The renderer may be missing. The script still runs then, and only a screenshot step reports
    // an error.
    auto device = RenderDevice::CreateHeadless(static_cast<int>(world.canvasSize.x),
                                               static_cast<int>(world.canvasSize.y));
    if (device) device->Attach(world);
    EventSystem::Install(world);
    PlaytestHooks hooks = GamePlaytestHooks();
    // Captures the device and the world by reference, so the hook is valid only within this
    // function, where the runner lives as well.
    hooks.screenshot = [&](const std::string& f, std::string& error) {
        // The comma expression stores the message and then yields false as the return value.
        if (!device) return error = "no renderer", false;
        // The frame is drawn on request, so the picture shows the world as it is at this step.
        device->RenderFrame(world);
        if (!device->SaveFrame(f)) return error = "cannot write " + f, false;
        return true;
    };
    // The fault is a static of SQLiteDB2 and therefore holds until another disk step replaces it;
    // "ok" clears it. An unknown word changes nothing and fails the step with a message.
    hooks.disk = [](const std::string& state, std::string& error) {
        if (state == "full")
            SQLiteDB2::injectedWriteFault = SQLITE_FULL;
        else if (state == "readonly")
            SQLiteDB2::injectedWriteFault = SQLITE_READONLY;
        else if (state == "error")
            SQLiteDB2::injectedWriteFault = SQLITE_IOERR;
        else if (state == "ok")
            SQLiteDB2::injectedWriteFault = 0;
        else
            return error = "expected \"full\", \"readonly\", \"error\" or \"ok\"", false;
        // Logged so that a later dump, which carries the last log lines, shows when the disk state
        // changed.
        Log::Info("Playtest disk " + state);
        return true;
    };
    PlaytestRunner runner(world, hooks);
    int code = runner.Run(steps);
    if (code != 0)
        std::fprintf(stderr, "pencilpuzzle: %s: %s\n", file.c_str(), runner.error().c_str());
    // Runs after a failed script too, while the renderer and the hooks still exist.
    world.ApplicationQuit();
    return code;
}

}  // namespace pp
