/*
 * Adds the state of the windows to a dump object that the caller owns, reading the live interface,
 * the current user record and the list of requested links. DumpWindowsState sets one member per
 * subject and leaves the others in the object alone. Its members are written even when the window
 * or user behind them is missing, then as false or an empty object or list, so a reader need not
 * test for their presence.
 */
#include "game/tools/windows_dump.h"

#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_ui/game_window.h"
#include "game/locale/locale_service.h"
#include "game/tools/covered_controls.h"
#include "game/windows/level_collection_item.h"
#include "game/windows/level_list_widget.h"
#include "game/windows/window_manager.h"
#include "platform/url_opener.h"

namespace pp {

using json = nlohmann::json;
namespace {

// An unset reference counts as not shown.
bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// The cells in view of a level list panel (none while it is closed).
json levelListCells(GameObject* panel) {
    json cells = json::array();
    if (!panel || !panel->activeInHierarchy()) return cells;
    auto* widget = panel->GetComponent<LevelListWidget>();
    ScrollList* list = widget ? widget->scroller.get() : nullptr;
    if (!list) return cells;
    // The range includes both ends: rows 2 to 4 are three rows. A row's view may hold several
    // level cells, hence the inner loop.
    auto [first, last] = list->VisibleRange();
    for (int row = first; row <= last; ++row) {
        // A row in range may have no view at the moment; it is left out and not reported as an
        // error.
        ScrollCellView* view = list->ActiveCellView(row);
        if (!view) continue;
        for (LevelCollectionItem* cell :
             view->GetComponentsInChildren<LevelCollectionItem>(false)) {
            const RawImage* icon = cell->levelIconImage.get();
            // "picture" is true only when the icon exists, is active and has a texture, so a cell
            // whose image did not load reads false.
            cells.push_back({{"levelNumber", cell->level()},
                             {"state", cell->StateName()},
                             {"picture", icon && icon->gameObject()->activeInHierarchy() &&
                                             static_cast<bool>(icon->texture)},
                             {"path", cell->gameObject()->Path()}});
        }
    }
    return cells;
}

}  // namespace

void DumpWindowsState(json& d) {
    json settings = json::object();
    // The record may be read only once the database is set up and a user exists; until then
    // settings stays an empty object.
    if (UserDBManager::WasInited() && UserDBManager::user) {
        const UserRecord& p = UserDBManager::user->Current();
        // "language" is the one in use and "storedLanguage" the one in the player's record, empty
        // when none is stored, so the two can differ.
        settings = {{"music", p.isMusic},
                    {"sound", p.isSound},
                    {"vibration", p.isVibration},
                    {"language", LocaleService::Instance().CurrentLanguage()},
                    {"storedLanguage", p.language.value_or("")},
                    {"relaxed", p.relaxedDrawing}};
    }
    d["settings"] = settings;
    GameWindow* gw = WindowManager::GetWindowInstance<GameWindow>();
    // The level list of the window on top: the game window's, or the one the menu hosts.
    json cells = gw ? levelListCells(gw->levelListWidget.get()) : json::array();
    // Also reached when the game window exists but its list is closed or has no cell in view. The
    // search skips inactive panels.
    if (cells.empty())
        if (BaseWindow* current = WindowManager::CurrentWindow())
            if (LevelListWidget* panel = current->GetComponentInChildren<LevelListWidget>(false))
                cells = levelListCells(panel->gameObject());
    d["levelList"] = cells;
    // The game window's hidden list holds what its opening frame draws.
    const LevelListWidget* gameList =
        gw && gw->levelListWidget ? gw->levelListWidget->GetComponent<LevelListWidget>() : nullptr;
    // False as well when there is no game window or it has no list.
    d["levelListReadyToOpen"] = gameList && gameList->heldForOpening();
    d["rateUs"] = gw && shown(gw->rateUsWidget);
    json links = json::array();
    // Requests that did not open are listed too, told apart by "opened" and "error".
    for (const UrlOpener::Request& r : UrlOpener::Requests())
        links.push_back({{"url", r.url}, {"opened", r.opened}, {"error", r.error}});
    d["openedLinks"] = links;
    // Every text the current window shows (its dialogs included), for language checks.
    json texts = json::array();
    // The false argument leaves out inactive objects, and enabled() drops texts switched off on
    // active ones. Repeats are kept: a text shown twice is listed twice.
    if (BaseWindow* current = WindowManager::CurrentWindow())
        for (Text* t : current->GetComponentsInChildren<Text>(false))
            if (t->enabled() && !t->text.empty()) texts.push_back(t->text);
    d["texts"] = texts;
    // Texts and controls of the current window that another of its parts draws over.
    json covered = json::array();
    if (BaseWindow* current = WindowManager::CurrentWindow())
        for (const CoveredControl& c : FindCoveredControls(*current->gameObject()))
            covered.push_back({{"covered", c.covered}, {"by", c.by}});
    d["covered"] = covered;
}

}  // namespace pp
