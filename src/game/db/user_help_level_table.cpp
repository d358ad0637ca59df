/*
 * Keeps a counter for each level number, one row per level. AddHelp creates the row on first use
 * and saves after every increment, while GetHelp only reads.
 */
#include "game/db/user_help_level_table.h"

#include "game/db/user_db_manager.h"

namespace pp {

const std::vector<DBFieldInfo>& UserHelpLevelRecord::Fields() {
    using R = UserHelpLevelRecord;
    static const auto fields =
        DBFieldList<R>().Field(&R::count, DBFieldAttribute("count", true)).Done();
    return fields;
}

UserHelpLevelTable::UserHelpLevelTable() : UserHelpLevelTable(UserDBManager::database) {}

UserHelpLevelTable::UserHelpLevelTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserHelpLevel",
                        DBRowType::Of<UserHelpLevelRecord>("UserHelpLevelRecord"), true) {
    Initialize();
}

void UserHelpLevelTable::AddHelp(int levelNumber) {
    auto* rec = GetObjectById<UserHelpLevelRecord>(levelNumber);
    // Passing the level number as the id lets the next lookup find this row: two calls for level 7
    // share one record.
    if (!rec) rec = &MakeNewObject<UserHelpLevelRecord>(levelNumber);
    rec->count = rec->count + SafeInt(1);
    rec->Save();
}

int UserHelpLevelTable::GetHelp(int levelNumber) const {
    auto* rec = GetObjectById<UserHelpLevelRecord>(levelNumber);
    // A level without a row reads as 0, and asking does not create one.
    return rec ? rec->count.GetValue() : 0;
}

}  // namespace pp
