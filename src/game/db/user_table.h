// The player record (one per installation) and its table "User". Screens change a field of
// UserDBManager::user->Current() and call Save(); keys change only through AddKey and
// RemoveKey, which save at once and raise onChangeKeyCount.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "game/boot/safe_value.h"
#include "game/db/date_time.h"
#include "game/db/writeable_db_table2.h"

namespace pp {

class UserRecord : public DBRecordOf<UserRecord> {
  public:
    using DBRecordOf::DBRecordOf;
    static const std::vector<DBFieldInfo>& Fields();

    bool firstInitDone = false;
    DBString firstInitVersion;
    DateTime tableCreateTime;
    bool isLocalBan = false;   // column "flag1"
    bool isServerBan = false;  // column "flag2"
    SafeInt hintCount;
    bool isMusic = false;
    bool isSound = false;
    bool isVibration = false;
    DBString language;
    bool isTutorialComplete = false;
    bool isShowRateDialog = false;
    DateTime showRateUsDateTime;  // MinValue: never
    bool isRateGame = false;
    SafeInt levelCompleteCount;
    SafeInt lastLoadedLevel;
    SafeInt keyCount;
    SafeInt dailyRewardIndex;
    DateTime lastDailyShowTime;  // MinValue: never
    SafeInt applicationQuitOnLevel;
    bool randomLevel = false;
    DBString openPencilsId;  // column "pencilSkins"
    int equipedPencilId = 0;
    // The player finds drawing too strict: levels accept looser strokes (a bounded step).
    bool relaxedDrawing = false;
    std::string graphicDeviceName;  // not persisted
};

class UserTable final : public WriteableDBTable2 {
  public:
    UserTable();
    explicit UserTable(std::shared_ptr<SQLiteDB2> database);

    // The player record: id 1, created (and saved) on first access when missing.
    UserRecord& Current();
    void AddKey(int count);
    bool RemoveKey(int count);
    void DeleteAll() override;
    void OnLoadDataFromDiskComplete(bool reinit) override;

    Event<> onChangeKeyCount;

  protected:
    void OnRecordsDropped() override { _currentUser = nullptr; }

  private:
    UserRecord* _currentUser = nullptr;
};

}  // namespace pp
