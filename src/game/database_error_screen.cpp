#include "game/database_error_screen.h"

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/db/user_db_manager.h"

namespace pp {

std::string DatabaseErrorScreen::MessageFor(const std::string& reason, const std::string& path) {
    return "Your progress could not be opened.\n\n" + reason + "\n\nFile: " + path +
           "\n\nThe file was left as it is. Free some space or check the folder's permissions, "
           "then start the game again.";
}

void DatabaseErrorScreen::Update() {
    if (_shown || UserDBManager::openError.empty()) return;
    _shown = true;
    std::string text = MessageFor(UserDBManager::openError, UserDBManager::databasePath);
    Log::Error("Player database unavailable: " + UserDBManager::openError + " (" +
               UserDBManager::databasePath + ")");
    if (Text* t = message.get()) t->text = text;
    if (GameObject* p = panel.get()) p->SetActive(true);
}

}  // namespace pp
