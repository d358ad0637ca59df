#include "game/database_error_screen.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/locale/locale_service.h"
#include "game/locale/text_format.h"

namespace pp {

using OpenProblem = UserDBManager::OpenProblem;

std::string DatabaseErrorScreen::AdviceIdFor(OpenProblem problem) {
    switch (problem) {
        case OpenProblem::Foreign:
            return "db_open_advice_foreign";
        case OpenProblem::NoSpace:
            return "db_open_advice_no_space";
        case OpenProblem::NoPermission:
            return "db_open_advice_no_permission";
        case OpenProblem::DiskError:
            return "db_open_advice_disk_error";
        case OpenProblem::Damaged:
        case OpenProblem::None:
            break;
    }
    return "db_open_advice_damaged";
}

bool DatabaseErrorScreen::OffersFreshStart(OpenProblem problem) {
    return problem == OpenProblem::Damaged || problem == OpenProblem::Foreign ||
           problem == OpenProblem::DiskError;
}

std::string DatabaseErrorScreen::MessageFor(OpenProblem problem) {
    const LocaleService& locale = LocaleService::Instance();
    return locale.GetString("db_open_error_title") + "\n\n" +
           locale.GetString(AdviceIdFor(problem));
}

std::string DatabaseErrorScreen::DetailFor(const std::string& reason, const std::string& path) {
    return TextFormat::Fill(LocaleService::Instance().GetString("db_open_error_message"),
                            {reason, path});
}

void DatabaseErrorScreen::Start() {
    if (Button* b = freshStartButton.get())
        b->onClick.Add(this, &DatabaseErrorScreen::OnFreshStartClicked);
}

void DatabaseErrorScreen::Update() {
    if (_shown && UserDBManager::openError.empty()) {
        // The fresh start is under way: the loading screen comes back.
        _shown = false;
        if (GameObject* p = panel.get()) p->SetActive(false);
        return;
    }
    if (_shown || UserDBManager::openError.empty()) return;
    _shown = true;
    const OpenProblem problem = UserDBManager::openProblem;
    std::string text = MessageFor(problem);
    const std::string small = DetailFor(UserDBManager::openError, UserDBManager::databasePath);
    Log::Error("Player database unavailable: " + UserDBManager::openError + " (" +
               UserDBManager::databasePath + ")");
    if (Text* d = detail.get())
        d->SetText(small);
    else
        text += "\n\n" + small;
    if (Text* t = message.get()) t->SetText(text);
    if (Button* b = freshStartButton.get()) b->gameObject()->SetActive(OffersFreshStart(problem));
    if (GameObject* p = panel.get()) p->SetActive(true);
}

void DatabaseErrorScreen::OnFreshStartClicked() {
    if (!UserDBManager::StartFresh()) {
        // The reason changed (the old file could not be moved): show it.
        _shown = false;
        Log::Error("Player database: no fresh start: " + UserDBManager::openError);
    }
}

}  // namespace pp
