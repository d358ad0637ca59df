// The device record (id 1): the device identifier that every integrity hash of the other
// player tables includes. Loaded first; hashing is off for this table.
#pragma once

#include <memory>

#include "game/db/writeable_db_table2.h"

namespace pp {

class UserDeviceRecord : public DBRecordOf<UserDeviceRecord> {
  public:
    using DBRecordOf::DBRecordOf;
    static const std::vector<DBFieldInfo>& Fields();

    DBString deviceId;
};

class UserDeviceTable final : public WriteableDBTable2 {
  public:
    UserDeviceTable();
    explicit UserDeviceTable(std::shared_ptr<SQLiteDB2> database);

    // The device record, created with the platform's device identifier when missing.
    UserDeviceRecord& Current();
    void OnLoadDataFromDiskComplete(bool reinit) override;
    void OnReInit() { _current = nullptr; }

  protected:
    void OnRecordsDropped() override { _current = nullptr; }

  private:
    UserDeviceRecord* _current = nullptr;
};

}  // namespace pp
