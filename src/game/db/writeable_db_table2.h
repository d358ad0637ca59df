// A record table that loads every record at construction and writes records back field by
// field: Save() writes only the fields whose text changed since the last load or save, all in
// one transaction. A save that fails part way rolls the transaction back, leaves the table's
// memory of what is stored as it was before the save, and raises DBError; nothing half-written
// stays in the file and later saves work again.
//
// Values, field names and ids reach SQL as bound parameters; only the table name (a constant)
// is placed into the statement text. The statement texts live in writeable_db_table2.cpp.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/db/db_table.h"
#include "game/db/db_value_text.h"

namespace pp {

class SQLiteQuery2;

class WriteableDBTable2 : public DBTable {
  public:
    static constexpr int META_RECORD_ID = 0;
    static constexpr const char* RECORD_COUNT_HASH_FIELD_NAME = "rc";
    static constexpr const char* PFC_HASH_FIELD_NAME = "profico";
    static constexpr const char* COUNT_RESULT_NAME = "cnt123";
    static constexpr const char* HASH_PREFIX = "h_";
    static constexpr const char* HASH_PREFIX_FOR_SEARCH = "h\\_";
    WriteableDBTable2(std::shared_ptr<SQLiteDB2> database, std::string tableName, DBRowType rowType,
                      bool useTableHash);
    ~WriteableDBTable2() override;

    template <class T>
    T* GetObjectById(int id) const {
        return GetRecordById<T>(id);
    }
    // A new registered record with the next free id (not yet saved).
    template <class T>
    T& MakeNewObject() {
        return static_cast<T&>(makeNew(_maxId + 1, true));
    }
    // A new registered record with exactly this id; raises DBError when the id is taken.
    template <class T>
    T& MakeNewObject(int targetId) {
        return static_cast<T&>(makeNew(targetId, false));
    }

    // Raises DBError when the write fails (record saves go through SaveStatus, which does not).
    void SaveObject(DBRecord& record, bool saveOnlyChanged, bool isInsertOnly);
    // Forgets what was stored for this record, so that its next save writes every field.
    void ForgetSaved(int id) { _lastSavedRecordFields.erase(id); }
    SQLiteDB2* Database() const { return _database.get(); }
    void DeleteObject(int id);
    virtual void DeleteAll();
    virtual void OnLoadComplete() {}
    virtual void ReInit() {}

    ordered_json ExportToJSON() const;
    // Replaces the records by those of one profile array (nullptr: absent, the table is only
    // emptied). Raises DBError naming the table, the element and the member when the array is
    // malformed, before anything changes. See also UserDBManager::ImportFromJSON, which runs
    // the whole document in one transaction.
    void ImportFromJSON(const ordered_json* tableNode);

    std::vector<int> GetObjectIds();
    void UpdateMaxId();
    void CreateTableIfNotExists();
    int MaxId() const { return _maxId; }

    std::string CalculateRecordCountHash(int recordCount) const;
    int GetRecordCountInDb();
    void UpdateRecordCountHash();
    bool CheckRecordCountHash();
    std::string CalculateProtectedFieldCountHash(int recordId, int pfc) const;
    int GetProtectedFieldCountInDb(int recordId);
    void UpdateProtectedFieldCountHash(int recordId);
    bool CheckProtectedFieldCountHash(int recordId);
    std::string CalculateFieldHash(const std::string& valueText, const std::string& column) const;

    std::map<int, std::map<std::string, std::string>> GetOnlyChangedDumpForServerReport() const;
    std::map<int, std::map<std::string, std::string>> GetFullDumpForServerReport() const;

    void LoadDataFromDisk() override;

    bool notStoreOnServer = false;
    // "Table.id.field" of each stored value the last load could not read (the field kept its
    // first-run value).
    std::vector<std::string> unreadableFields;

    // Checked records of a profile array, ready to be stored (see ImportFromJSON).
    std::vector<std::shared_ptr<DBRecord>> ParseImport(const ordered_json* tableNode);
    void ApplyImport(const std::vector<std::shared_ptr<DBRecord>>& records);

    // What the table holds in memory, kept across an import so that a failed one can be undone.
    struct MemoryState {
        std::vector<std::shared_ptr<DBRecord>> records;
        std::unordered_map<int, DBRecord*> recordById;
        int maxId = 0;
        std::unordered_map<int, std::unordered_map<std::string, std::string>> lastSaved;
        std::unordered_map<int, std::unordered_map<std::string, bool>> lastReported;
        std::vector<int> lastReportedIdsToDelete;
    };
    MemoryState SaveMemoryState() const;
    void RestoreMemoryState(MemoryState state);

  protected:
    // Loads the table; concrete tables call it at the end of their constructors, so that the
    // load-complete hook runs on the finished object, and register the table with the player
    // database manager.
    void Initialize();
    // The device identifier that every hash includes.
    virtual std::string DeviceIdForHash() const;
    virtual void OnRecordsDropped() {}

    int _maxId = 0;
    std::unordered_map<int, std::unordered_map<std::string, std::string>> _lastSavedRecordFields;
    std::unordered_map<int, std::unordered_map<std::string, bool>> _lastReportedRecordFields;
    std::vector<int> _lastReportedIdsToDelete;

  private:
    DBRecord& makeNew(int id, bool advanceMaxId);
    SQLiteQuery2& cached(std::unique_ptr<SQLiteQuery2>& slot, const char* sql);
    void writeRow(int id, const std::string& field, const std::string& value, bool isInsertOnly);
    void dropRecords();

    std::unique_ptr<SQLiteQuery2> _update, _insert, _pfCount, _recordCount, _deleteObject;
    // Records removed from the table stay alive here, so that a reference someone still holds
    // never dangles.
    std::vector<std::shared_ptr<DBRecord>> _detached;
    bool _deferRecordCountHash = false;  // while an import stores its records
};

}  // namespace pp
