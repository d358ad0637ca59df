// One record per level on which hints were used (id = the level key), counting them.
#pragma once

#include <memory>

#include "game/boot/safe_value.h"
#include "game/db/writeable_db_table2.h"

namespace pp {

class UserHelpLevelRecord : public DBRecordOf<UserHelpLevelRecord> {
  public:
    using DBRecordOf::DBRecordOf;
    static const std::vector<DBFieldInfo>& Fields();

    SafeInt count;
};

class UserHelpLevelTable final : public WriteableDBTable2 {
  public:
    UserHelpLevelTable();
    explicit UserHelpLevelTable(std::shared_ptr<SQLiteDB2> database);

    void AddHelp(int levelNumber);
    int GetHelp(int levelNumber) const;
};

}  // namespace pp
