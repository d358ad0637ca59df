/*
 * Holds the row, id 1, that carries the device identifier. Current finds or creates it and caches
 * the pointer, and the load hook goes through Current, then fills in an identifier that is
 * missing.
 */
#include "game/db/user_device_table.h"

#include "game/db/user_db_manager.h"
#include "platform/device_info.h"

namespace pp {

const std::vector<DBFieldInfo>& UserDeviceRecord::Fields() {
    using R = UserDeviceRecord;
    static const auto fields =
        DBFieldList<R>().Field(&R::deviceId, DBFieldAttribute("deviceId", false)).Done();
    return fields;
}

UserDeviceTable::UserDeviceTable() : UserDeviceTable(UserDBManager::database) {}

UserDeviceTable::UserDeviceTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserDevice",
                        DBRowType::Of<UserDeviceRecord>("UserDeviceRecord"), false) {
    Initialize();
}

UserDeviceRecord& UserDeviceTable::Current() {
    // OnRecordsDropped and OnReInit clear this pointer, which makes the next call look the row up
    // again.
    if (_current) return *_current;
    _current = GetObjectById<UserDeviceRecord>(1);
    if (!_current) {
        UserDeviceRecord& r = MakeNewObject<UserDeviceRecord>();
        r.deviceId = DeviceInfo::UniqueIdentifier();
        _current = &r;
        r.Save();
    }
    return *_current;
}

void UserDeviceTable::OnLoadDataFromDiskComplete(bool) {
    UserDeviceRecord& d = Current();
    // Null is tested before the dereference. A non-empty stored identifier is kept, without
    // comparing it to what the platform reports now.
    if (!d.deviceId || d.deviceId->empty()) {
        d.deviceId = DeviceInfo::UniqueIdentifier();
        d.Save();
    }
}

}  // namespace pp
