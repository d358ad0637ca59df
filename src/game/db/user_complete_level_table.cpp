/*
 * Stores one row per finished level and moves the player's progress counter along with it.
 * Construction loads the rows and rewrites those holding an outdated marker. SetCompleteLevel then
 * updates the row and, where progress advances, the user record, saves both together and reports
 * the new count last.
 */
#include "game/db/user_complete_level_table.h"

#include "game/boot/game_settings.h"
#include "game/db/save_status.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"

namespace pp {

std::function<void(int)> UserCompleteLevelTable::reportLevelCompleteCount;

const std::vector<DBFieldInfo>& UserCompleteLevelRecord::Fields() {
    using R = UserCompleteLevelRecord;
    static const auto fields = DBFieldList<R>()
                                   .Field(&R::time, DBFieldAttribute("time", true))
                                   .Field(&R::error, DBFieldAttribute("error", true))
                                   .Done();
    return fields;
}

UserCompleteLevelTable::UserCompleteLevelTable()
    : UserCompleteLevelTable(UserDBManager::database) {}

UserCompleteLevelTable::UserCompleteLevelTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserCompleteLevel",
                        DBRowType::Of<UserCompleteLevelRecord>("UserCompleteLevelRecord"), true) {
    Initialize();
    // Completions once stored with a marker as their error text read as plain completions.
    for (const auto& r : Records()) {
        auto& rec = static_cast<UserCompleteLevelRecord&>(*r);
        if (rec.error == "need_brightness") {
            rec.error = "";
            rec.Save();
        }
    }
}

void UserCompleteLevelTable::SetCompleteLevel(int levelNumber, float time,
                                              const std::string& error) {
    auto* rec = GetObjectById<UserCompleteLevelRecord>(levelNumber);
    // The level number is the row's id, so finishing a level again updates its row instead of
    // adding a second.
    if (!rec) rec = &MakeNewObject<UserCompleteLevelRecord>(levelNumber);
    int index = GameSettings::Instance().GetIndexByLevelNumber(levelNumber);
    std::vector<DBRecord*> changed{rec};
    bool counted = false;
    if (UserDBManager::user) {
        UserRecord& u = UserDBManager::user->Current();
        // With a count of 5, indexes 0 to 4 leave it alone; index 5 raises it to 6, and so does
        // index 9, since the step is one whatever the gap.
        if (!(index < u.levelCompleteCount.GetValue())) {
            u.levelCompleteCount = u.levelCompleteCount + SafeInt(1);
            changed.push_back(&u);
            counted = true;
        }
    }
    // A replay overwrites the earlier result even when slower: 30 seconds, then 45, leaves 45.
    rec->time = time;
    rec->error = error;
    // The count and the completion record are one transaction: a stop between them would
    // leave the count ahead of the completions.
    SaveStatus::Save(changed);
    // counted is set only when user is non-null, so the dereference below needs no check of its
    // own.
    if (counted && reportLevelCompleteCount)
        reportLevelCompleteCount(UserDBManager::user->Current().levelCompleteCount.GetValue());
}

float UserCompleteLevelTable::GetLevelCompleteTime(int levelNumber) const {
    auto* rec = GetObjectById<UserCompleteLevelRecord>(levelNumber);
    return rec ? rec->time : 0.f;
}

}  // namespace pp
