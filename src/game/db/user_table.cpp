/*
 * Keeps the single player record of the "User" table and maps its fields to stored columns.
 * Constructing the table loads it, and the end of the load calls OnLoadDataFromDiskComplete, which
 * gives a new player the start values once. The other methods reach the record through Current(),
 * which caches a pointer to it. That pointer must be cleared whenever the base class drops or
 * swaps its records.
 */
#include "game/db/user_table.h"

#include <limits>

#include "game/boot/application_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "platform/device_info.h"

namespace pp {

// The name given in each attribute is the row's field name, the JSON key and a part of the field
// hash. Renaming one makes the loader ignore the rows stored under the old name, and the member
// then keeps its default.
const std::vector<DBFieldInfo>& UserRecord::Fields() {
    using R = UserRecord;
    static const auto fields =
        DBFieldList<R>()
            .Field(&R::firstInitDone, DBFieldAttribute("firstInitDone", 0, true, "True", true))
            .Field(&R::firstInitVersion, DBFieldAttribute("firstInitVersion", 0, true, "", true))
            .Field(&R::tableCreateTime, DBFieldAttribute("tableCreateTime", true))
            .Field(&R::isLocalBan, DBFieldAttribute("flag1", 0, true, "True", true))
            .Field(&R::isServerBan, DBFieldAttribute("flag2", 0, true, "True", true))
            .Field(&R::hintCount, DBFieldAttribute("hintCount", 0, true, "0", true))
            .Field(&R::isMusic, DBFieldAttribute("isMusic", 0, true, "True", true))
            .Field(&R::isSound, DBFieldAttribute("isSound", 0, true, "True", true))
            .Field(&R::isVibration, DBFieldAttribute("isVibration", 0, true, "True", true))
            .Field(&R::language, DBFieldAttribute("language", true))
            .Field(&R::isTutorialComplete,
                   DBFieldAttribute("isTutorialComplete", 0, true, "True", true))
            .Field(&R::isShowRateDialog, DBFieldAttribute("isShowRateDialog", true))
            .Field(&R::showRateUsDateTime, DBFieldAttribute("showRateUsDateTime", true))
            .Field(&R::isRateGame, DBFieldAttribute("isRateGame", true))
            .Field(&R::levelCompleteCount, DBFieldAttribute("levelCompleteCount", true))
            .Field(&R::lastLoadedLevel, DBFieldAttribute("lastLoadedLevel", true))
            .Field(&R::keyCount, DBFieldAttribute("keyCount", true))
            .Field(&R::dailyRewardIndex, DBFieldAttribute("dailyRewardIndex", true))
            .Field(&R::lastDailyShowTime, DBFieldAttribute("lastDailyShowTime", true))
            .Field(&R::applicationQuitOnLevel, DBFieldAttribute("applicationQuitOnLevel", true))
            .Field(&R::randomLevel, DBFieldAttribute("randomLevel", true))
            .Field(&R::openPencilsId, DBFieldAttribute("pencilSkins", true))
            .Field(&R::equipedPencilId, DBFieldAttribute("equipedPencilId", true))
            .Field(&R::relaxedDrawing, DBFieldAttribute("relaxedDrawing", true))
            .Done();
    return fields;
}

UserTable::UserTable() : UserTable(UserDBManager::database) {}

UserTable::UserTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "User", DBRowType::Of<UserRecord>("UserRecord"),
                        true) {
    // Called here and not from the base constructor: the load ends in a virtual call, which
    // reaches this class's override only once the base part is built.
    Initialize();
}

UserRecord& UserTable::Current() {
    // The cached pointer stays valid between drops because records are held by shared pointers, so
    // growth of the list does not move them.
    if (_currentUser) return *_currentUser;
    _currentUser = GetObjectById<UserRecord>(1);
    if (!_currentUser) {
        UserRecord& r = MakeNewObject<UserRecord>();
        r.tableCreateTime = DateTime::Now();
        r.isLocalBan = false;
        _currentUser = &r;
        r.Save();
    }
    return *_currentUser;
}

void UserTable::AddKey(int count) {
    if (count <= 0) return;
    UserRecord& u = Current();
    // Protected values wrap around; a balance never does.
    const int balance = u.keyCount.GetValue();
    // Comparing with max - count avoids overflow in the test itself. With a balance of 2147483640
    // and a count of 10 the limit is 2147483637, so the balance becomes 2147483647.
    u.keyCount =
        SafeInt(balance > std::numeric_limits<int>::max() - count ? std::numeric_limits<int>::max()
                                                                  : balance + count);
    u.Save();
    onChangeKeyCount.Raise();
}

// All or nothing: with 3 keys, a request for 5 returns false and neither saves nor raises the
// event; with 5 keys it leaves 0. A count of zero or less is refused too.
bool UserTable::RemoveKey(int count) {
    if (count <= 0) return false;
    UserRecord& u = Current();
    if (u.keyCount < count) return false;
    u.keyCount = u.keyCount - SafeInt(count);
    u.Save();
    // Raised after the save, so listeners read the new balance.
    onChangeKeyCount.Raise();
    return true;
}

void UserTable::DeleteAll() {
    WriteableDBTable2::DeleteAll();
    _currentUser = nullptr;
}

// On an empty table Current() creates the record here. firstInitDone is saved together with the
// start values, so later loads return early and do not overwrite the player's settings.
void UserTable::OnLoadDataFromDiskComplete(bool) {
    UserRecord& u = Current();
    if (u.firstInitDone) return;
    u.firstInitDone = true;
    u.firstInitVersion = ApplicationSettings::Instance().appVersion;
    u.hintCount = SafeInt(GameSettings::Instance().startHintCount);
    u.isSound = true;
    u.isVibration = true;
    u.isMusic = true;
    u.language = DeviceInfo::SystemLanguageName();
    // Assigned directly and not through AddKey: the start amount replaces the balance and raises
    // no event.
    u.keyCount = SafeInt(GameSettings::Instance().keyCountOnStart);
    u.lastLoadedLevel = SafeInt(1);
    u.Save();
}

}  // namespace pp
