// One record per completed level (id = the level number) with the time it took.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/db/writeable_db_table2.h"

namespace pp {

class UserCompleteLevelRecord : public DBRecordOf<UserCompleteLevelRecord> {
  public:
    using DBRecordOf::DBRecordOf;
    static const std::vector<DBFieldInfo>& Fields();

    float time = 0;  // seconds
    DBString error;
};

class UserCompleteLevelTable final : public WriteableDBTable2 {
  public:
    UserCompleteLevelTable();
    explicit UserCompleteLevelTable(std::shared_ptr<SQLiteDB2> database);

    // Records a completion; raises the player's levelCompleteCount when the level lies at or
    // beyond the current progress in the level order.
    void SetCompleteLevel(int levelNumber, float time, const std::string& error);
    // The stored time of the level, 0 without a completion.
    float GetLevelCompleteTime(int levelNumber) const;

    // Receives the new levelCompleteCount each time it grows; the composition root passes it
    // to the analytics service, which reports the milestones.
    static std::function<void(int)> reportLevelCompleteCount;
};

}  // namespace pp
