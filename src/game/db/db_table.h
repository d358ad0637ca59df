// A table of records of one type, stored one row per (record id, field) in a three-column
// SQLite table:
//
//   CREATE TABLE IF NOT EXISTS T (id INTEGER, field TEXT, value TEXT, PRIMARY KEY (id, field));
//
//   id   field            value
//   3    "time"           "41.5"            one row per persisted field, "id" included
//   3    "h_isMusic"      sha1 hex          the hash row of a protected field
//   3    "profico"        sha1 hex          protected-field-count hash (table hashing on)
//   0    "rc"             sha1 hex          record-count hash (table hashing on)
//
// Hashes are SHA-1 over value + column + device id (and the record count or protected-field
// count + table name + device id), so a row edited by hand reads back as its declared
// rollback value and flags the table (WasAbuseChange).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/db/date_time.h"
#include "game/db/db_field.h"
#include "game/db/db_record.h"

namespace pp {

class SQLiteDB2;

// A record type: its persisted fields and how to make one for a table.
struct DBRowType {
    std::string name;
    const std::vector<DBFieldInfo>* fields = nullptr;
    std::function<std::shared_ptr<DBRecord>(WriteableDBTable2*)> make;

    template <class R>
    static DBRowType Of(std::string name) {
        return {std::move(name), &R::Fields(),
                [](WriteableDBTable2* t) { return std::make_shared<R>(t); }};
    }
};

class DBTable {
  public:
    // 3000-12-31 00:00:00, what the rollback text "MaxDateTime" stands for.
    static const DateTime MaxFutureDateTime;

    DBTable(std::shared_ptr<SQLiteDB2> database, std::string tableName, DBRowType rowType,
            bool useTableHash);
    virtual ~DBTable() = default;
    DBTable(const DBTable&) = delete;
    DBTable& operator=(const DBTable&) = delete;

    const std::string& TableName() const { return _tableName; }
    const std::vector<std::shared_ptr<DBRecord>>& Records() const { return _records; }
    bool WasAbuseChange() const { return _wasAbuseChange; }
    int Count() const { return static_cast<int>(_records.size()); }
    auto begin() const { return _records.begin(); }
    auto end() const { return _records.end(); }

    template <class T>
    T* GetRecordById(int id) const {
        auto it = _recordById.find(id);
        return it == _recordById.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    int IndexOf(int id) const;
    // A new record of the row type, not registered.
    std::shared_ptr<DBRecord> MakeRecord();
    // Registers the record unless one with its id is registered already.
    virtual void AddRecord(std::shared_ptr<DBRecord> record);
    virtual bool IsSkipThisRecord(const DBRecord&) { return false; }
    virtual void OnLoadDataFromDiskComplete(bool /*reinit*/) {}
    virtual void LoadTestData() {}
    virtual void LoadDataFromDisk() = 0;

    const DBFieldInfo* FindField(const std::string& column) const;

    static double ConvertToUnixTimestamp(DateTime value) { return value.ToSeconds(); }
    static DateTime ConvertFromUnixTimestamp(double seconds) {
        return DateTime::FromSeconds(seconds);
    }
    template <class T>
    static std::string ConvertObjectToString(const T& value) {
        return DBToText(value).value_or("");
    }

  protected:
    // Column names, fields, protection and report sets, from the row type.
    void DiscoverFields();

    std::shared_ptr<SQLiteDB2> _database;
    std::string _tableName;
    std::vector<std::string> _fieldNames;
    std::unordered_map<std::string, const DBFieldInfo*> _fields;
    std::unordered_map<std::string, std::string> _protectedHashFields;  // column -> rollback text
    std::unordered_map<std::string, bool> _serverReportFields;
    DBRowType _rowType;
    std::vector<std::shared_ptr<DBRecord>> _records;
    std::unordered_map<int, DBRecord*> _recordById;
    bool _wasAbuseChange = false;
    bool _useTableHash = false;
};

}  // namespace pp
