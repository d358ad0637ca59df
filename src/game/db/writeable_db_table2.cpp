/*
 * Stores each record as a set of rows (id, field, value) and keeps the record objects in memory as
 * the working copy. LoadDataFromDisk reads the rows, compares them with the stored SHA-1 hashes
 * and builds the records; SaveObject writes back the columns whose text differs from what
 * _lastSavedRecordFields remembers. Saves, deletes and imports run in transactions, and the
 * remembered state has to follow the rows when one fails. A derived constructor calls Initialize,
 * which loads the table and then registers it with UserDBManager for export and import.
 */
#include "game/db/writeable_db_table2.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "game/db/db_error.h"
#include "game/db/detail/sha1_hex.h"
#include "game/db/save_status.h"
#include "game/db/sqlite_db2.h"
#include "game/db/sqlite_query2.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_device_table.h"

namespace pp {
namespace {

// The statement texts; {0} is the table name, the values are bound parameters.
constexpr const char* CREATE_TABLE_QUERY =
    "CREATE TABLE IF NOT EXISTS {0} (id INTEGER, field TEXT, value TEXT, PRIMARY KEY (id, "
    "field));";
// Ids above 0 are records; the condition leaves out the row of the record-count hash, kept under
// META_RECORD_ID.
constexpr const char* GET_OBJECT_IDS_QUERY = "SELECT DISTINCT id FROM {0} WHERE id > 0;";
constexpr const char* GET_OBJECT_QUERY =
    "SELECT id, field, value FROM {0} WHERE id = ? AND field = ?";
constexpr const char* GET_RECORD_COUNT_QUERY =
    "SELECT COUNT(DISTINCT id) AS cnt123 FROM {0} WHERE id > 0;";
constexpr const char* GET_PF_COUNT_QUERY =
    "SELECT COUNT(DISTINCT field) AS cnt123 FROM {0} WHERE id = ? AND field LIKE 'h\\_%' "
    "ESCAPE '_'";
constexpr const char* INSERT_OBJECT_FIELD_QUERY =
    "INSERT OR IGNORE INTO {0} (id, field, value) VALUES(?, ?, ?);";
constexpr const char* UPDATE_OBJECT_FIELD_QUERY =
    "UPDATE OR IGNORE {0} SET value = ? WHERE id = ? AND field = ?;";
constexpr const char* DELETE_OBJECT_QUERY = "DELETE FROM {0} WHERE id = ?;";
constexpr const char* DELETE_ALL_QUERY = "DELETE FROM {0};";
// Every row of the table in id order, read once by the loader.
constexpr const char* GET_ALL_ROWS_QUERY =
    "SELECT id, field, value FROM {0} WHERE id >= 0 ORDER BY id;";

// SQLite's reading of the pattern 'h\_%' with '_' as the escape character: "_%" is a literal
// percent sign, so the pattern matches exactly h, backslash, percent (h in either case, as
// LIKE ignores ASCII case). The layer never writes such a field name.
bool matchesHashSearch(const std::string& field) {
    return field.size() == 3 && std::tolower(static_cast<unsigned char>(field[0])) == 'h' &&
           field[1] == '\\' && field[2] == '%';
}

std::vector<DBFormatArg> tableArg(const std::string& name) {
    return {name};
}

}  // namespace

WriteableDBTable2::WriteableDBTable2(std::shared_ptr<SQLiteDB2> database, std::string tableName,
                                     DBRowType rowType, bool useTableHash)
    : DBTable(std::move(database), std::move(tableName), std::move(rowType), useTableHash) {}

// Both SaveStatus and initedTables refer to the table by raw pointer, so they must let go of it
// before it is gone.
WriteableDBTable2::~WriteableDBTable2() {
    SaveStatus::ForgetTable(this);
    auto& tables = UserDBManager::initedTables;
    tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

// Registered after the load, so a table whose load throws never enters the list that export and
// import walk.
void WriteableDBTable2::Initialize() {
    LoadDataFromDisk();
    UserDBManager::initedTables.push_back(this);
}

// The result is empty while there is no device table. A hash written with the device id does not
// match one computed without it, so the device table has to exist before tables with hashes are
// loaded or saved.
std::string WriteableDBTable2::DeviceIdForHash() const {
    if (!UserDBManager::userDevice) return "";
    return UserDBManager::userDevice->Current().deviceId.value_or("");
}

// Returns a statement ready for binding from its first parameter, compiling it on first use or
// after it was released. The text is read only when compiling, so a slot must be used with one
// statement text.
SQLiteQuery2& WriteableDBTable2::cached(std::unique_ptr<SQLiteQuery2>& slot, const char* sql) {
    if (!slot || slot->IsReleased()) {
        auto args = tableArg(_tableName);
        slot = _database->PrepareQuery(sql, &args);
    } else {
        slot->Reset();
    }
    return *slot;
}

// The primary key (id, field) allows one row per column of a record; the insert in writeRow
// depends on it to ignore a row that exists.
void WriteableDBTable2::CreateTableIfNotExists() {
    _database->Exec(CREATE_TABLE_QUERY, tableArg(_tableName));
}

std::vector<int> WriteableDBTable2::GetObjectIds() {
    auto args = tableArg(_tableName);
    auto q = _database->PrepareQuery(GET_OBJECT_IDS_QUERY, &args);
    std::vector<int> ids;
    while (q->Step()) ids.push_back(q->GetInt("id"));
    q->Release();
    return ids;
}

// Only raises _maxId: a higher value already reached in memory is kept.
void WriteableDBTable2::UpdateMaxId() {
    for (int id : GetObjectIds()) _maxId = std::max(_maxId, id);
}

// Plain concatenation: value "5" in column "hintCount" on device "abc" hashes the text
// "5hintCountabc". With the column in the text, equal values in two columns have different hashes.
// Changing the order of the parts would make every stored hash fail.
std::string WriteableDBTable2::CalculateFieldHash(const std::string& valueText,
                                                  const std::string& column) const {
    return Sha1Hex(valueText + column + DeviceIdForHash());
}
std::string WriteableDBTable2::CalculateRecordCountHash(int recordCount) const {
    return Sha1Hex(std::to_string(recordCount) + _tableName + DeviceIdForHash());
}
// The count comes first, then the record id: 2 fields of record 7 in table "User" hash "27User"
// followed by the device id.
std::string WriteableDBTable2::CalculateProtectedFieldCountHash(int recordId, int pfc) const {
    return Sha1Hex(std::to_string(pfc) + std::to_string(recordId) + _tableName + DeviceIdForHash());
}

int WriteableDBTable2::GetRecordCountInDb() {
    SQLiteQuery2& q = cached(_recordCount, GET_RECORD_COUNT_QUERY);
    int n = q.Step() ? q.GetInt(COUNT_RESULT_NAME) : 0;
    // Ends the read; a statement left standing on a row would keep its read transaction open.
    q.Reset();
    return n;
}

// Has to count exactly the rows matchesHashSearch accepts, because the loader checks the stored
// hash against that function's count.
int WriteableDBTable2::GetProtectedFieldCountInDb(int recordId) {
    SQLiteQuery2& q = cached(_pfCount, GET_PF_COUNT_QUERY);
    q.Bind(recordId);
    int n = q.Step() ? q.GetInt(COUNT_RESULT_NAME) : 0;
    q.Reset();
    return n;
}

// Update, then insert if missing. For an existing row the update changes it and the insert is
// ignored; for a new row the update matches nothing and the insert adds it. With isInsertOnly the
// update is left out, so an existing row keeps its old value.
void WriteableDBTable2::writeRow(int id, const std::string& field, const std::string& value,
                                 bool isInsertOnly) {
    if (!isInsertOnly) {
        SQLiteQuery2& u = cached(_update, UPDATE_OBJECT_FIELD_QUERY);
        // Bind fills the placeholders in order, and the update takes the value first while the
        // insert takes it last.
        u.Bind(value);
        u.Bind(id);
        u.Bind(field);
        u.Step();
    }
    SQLiteQuery2& i = cached(_insert, INSERT_OBJECT_FIELD_QUERY);
    i.Bind(id);
    i.Bind(field);
    i.Bind(value);
    i.Step();
}

// Counts the rows as they are now, so it must run after the rows of a record were added or
// deleted, inside the same transaction.
void WriteableDBTable2::UpdateRecordCountHash() {
    writeRow(META_RECORD_ID, RECORD_COUNT_HASH_FIELD_NAME,
             CalculateRecordCountHash(GetRecordCountInDb()), false);
}

void WriteableDBTable2::UpdateProtectedFieldCountHash(int recordId) {
    writeRow(recordId, PFC_HASH_FIELD_NAME,
             CalculateProtectedFieldCountHash(recordId, GetProtectedFieldCountInDb(recordId)),
             false);
}

namespace {
// A missing row compares as unequal, so a deleted hash fails the check like a wrong one.
bool rowEquals(SQLiteDB2& db, const std::string& table, int id, const std::string& field,
               const std::string& expected) {
    std::vector<DBFormatArg> fa{table};
    std::vector<DBBindArg> ba{id, field};
    auto q = db.PrepareQuery(GET_OBJECT_QUERY, &fa, &ba);
    bool ok = q->Step() && q->GetString("value") == expected;
    q->Release();
    return ok;
}
}  // namespace

bool WriteableDBTable2::CheckRecordCountHash() {
    int count = GetRecordCountInDb();
    // A table without records passes, since a newly created one has no hash row yet.
    if (count == 0) return true;
    return rowEquals(*_database, _tableName, META_RECORD_ID, RECORD_COUNT_HASH_FIELD_NAME,
                     CalculateRecordCountHash(count));
}

bool WriteableDBTable2::CheckProtectedFieldCountHash(int recordId) {
    int pfc = GetProtectedFieldCountInDb(recordId);
    if (pfc == 0) return true;
    return rowEquals(*_database, _tableName, recordId, PFC_HASH_FIELD_NAME,
                     CalculateProtectedFieldCountHash(recordId, pfc));
}

// Loading reads every row once and applies, per record, the same checks that per-record
// queries would: the record-count hash, the protected-field-count hash, the hash rows named by
// the hash search, and the hash of each protected field (a failing field takes its rollback
// text).
void WriteableDBTable2::LoadDataFromDisk() {
    CreateTableIfNotExists();
    struct Row {
        std::string field, value;
    };
    std::vector<std::pair<int, std::vector<Row>>> byId;
    const std::string* rcValue = nullptr;
    std::vector<Row> metaRows;
    {
        auto args = tableArg(_tableName);
        auto q = _database->PrepareQuery(GET_ALL_ROWS_QUERY, &args);
        while (q->Step()) {
            int id = 0;
            Row row;
            // A row edited into another storage class (a null or a number where text is kept,
            // an id that is not a number) is skipped: its field keeps its first-run value.
            try {
                id = q->GetIntAt(0);
                row.field = q->GetStringAt(1);
            } catch (const DBError& e) {
                Log::Error(_tableName + ": a row that cannot be read is skipped (" + e.what() +
                           ")");
                // Neither the id nor the field name can be relied on here, hence the question
                // mark.
                unreadableFields.push_back(_tableName + ".?");
                continue;
            }
            try {
                row.value = q->GetStringAt(2);
            } catch (const DBError& e) {
                Log::Error(_tableName + ": record " + std::to_string(id) + ", field '" + row.field +
                           "': the stored value is not text (" + e.what() +
                           "); the field takes its first-run value");
                unreadableFields.push_back(_tableName + "." + std::to_string(id) + "." + row.field);
                continue;
            }
            if (id == META_RECORD_ID) {
                metaRows.push_back(std::move(row));
                continue;
            }
            // Rows arrive ordered by id, so those of one record are adjacent and comparing with
            // the last group is enough.
            if (byId.empty() || byId.back().first != id) byId.push_back({id, {}});
            byId.back().second.push_back(std::move(row));
        }
        q->Release();
    }
    // Looked up only after reading has ended: rcValue points into metaRows, and adding a row could
    // move its elements.
    for (const Row& r : metaRows)
        if (r.field == RECORD_COUNT_HASH_FIELD_NAME) rcValue = &r.value;

    // The count is the number of ids with at least one readable row. With three ids and a hash
    // made for two, the flag is set, as it is when the hash row is missing; the records load all
    // the same. A table without records is not checked.
    if (_useTableHash && !byId.empty()) {
        if (!rcValue || *rcValue != CalculateRecordCountHash(static_cast<int>(byId.size())))
            _wasAbuseChange = true;
    }
    _lastSavedRecordFields.clear();
    _lastReportedRecordFields.clear();
    _lastReportedIdsToDelete.clear();

    for (auto& [id, rows] : byId) {
        _maxId = std::max(_maxId, id);
        std::unordered_map<std::string, const std::string*> valueOf;
        // The map points into rows, which must stay unchanged while this record is built.
        for (const Row& r : rows) valueOf.emplace(r.field, &r.value);

        if (_useTableHash) {
            int pfc = 0;
            for (const Row& r : rows) pfc += matchesHashSearch(r.field);
            if (pfc != 0) {
                auto it = valueOf.find(PFC_HASH_FIELD_NAME);
                if (it == valueOf.end() || *it->second != CalculateProtectedFieldCountHash(id, pfc))
                    _wasAbuseChange = true;
            }
        }
        std::shared_ptr<DBRecord> record = MakeRecord();
        record->id = id;
        // The entry is made even if no column can be read, so that SaveObject treats the record as
        // stored and not as new.
        auto& lastSaved = _lastSavedRecordFields[id];
        // Left empty: loaded columns count as not pending for the server report until a save marks
        // them.
        _lastReportedRecordFields[id];

        for (const Row& r : rows) {
            if (!matchesHashSearch(r.field)) continue;
            // The name after the first two characters is the field the hash belongs to: "h\%"
            // needs a row named "%".
            if (!valueOf.count(r.field.substr(2))) _wasAbuseChange = true;
        }
        for (const Row& r : rows) {
            if (matchesHashSearch(r.field)) continue;
            std::string value = r.value;
            auto prot = _protectedHashFields.find(r.field);
            if (prot != _protectedHashFields.end()) {
                auto h = valueOf.find(HASH_PREFIX + r.field);
                // If a protected value is edited from "5" to "500", the stored hash still belongs
                // to "5" and the rollback text is used. A missing hash row has the same effect.
                if (h == valueOf.end() || *h->second != CalculateFieldHash(value, r.field)) {
                    _wasAbuseChange = true;
                    value = prot->second;
                }
            }
            auto f = _fields.find(r.field);
            // Ends the work for rows that match no column, such as hash rows and columns the
            // record no longer has.
            if (f == _fields.end()) continue;
            try {
                f->second->setText(*record, value);
            } catch (const DBError& e) {
                // A value that does not read as its type is handled as an edited one: the field
                // keeps its first-run value (written back by the next save, as it is not
                // remembered as stored) and the rest of the progress loads.
                Log::Error(_tableName + ": record " + std::to_string(id) + ", field '" + r.field +
                           "': " + e.what() + "; the field takes its first-run value");
                unreadableFields.push_back(_tableName + "." + std::to_string(id) + "." + r.field);
                continue;
            }
            // Remembered as stored, so a save of changed columns skips this one until its text
            // differs.
            lastSaved[r.field] = value;
        }
        AddRecord(std::move(record));
    }
    // Called once all records are in place, because an override may look up, create and save
    // records.
    OnLoadDataFromDiskComplete(false);
}

// Creates the record in memory only; nothing is stored until it is saved. When advanceMaxId is set
// the id must be the new highest, as _maxId is assigned without a comparison. The returned
// reference survives growth of the list, because the table holds records by shared pointer.
DBRecord& WriteableDBTable2::makeNew(int id, bool advanceMaxId) {
    if (_recordById.count(id))
        throw DBError(_tableName + ": a record with id " + std::to_string(id) + " exists already");
    std::shared_ptr<DBRecord> r = MakeRecord();
    r->id = id;
    if (advanceMaxId) _maxId = id;
    DBRecord& ref = *r;
    AddRecord(std::move(r));
    return ref;
}

void WriteableDBTable2::SaveObject(DBRecord& record, bool saveOnlyChanged, bool isInsertOnly) {
    // With the database closed the save is skipped and nothing is remembered as stored, so a later
    // save still writes the changes.
    if (!_database || !_database->IsOpen()) return;
    const int id = record.id;
    auto savedIt = _lastSavedRecordFields.find(id);
    // No remembered texts means no rows yet; only then does the number of records change and the
    // record-count hash need an update.
    const bool isNew = savedIt == _lastSavedRecordFields.end();
    // What this table remembers as stored, kept to be put back if the save fails.
    std::unordered_map<std::string, std::string> savedBefore;
    std::unordered_map<std::string, bool> reportedBefore;
    if (!isNew) savedBefore = savedIt->second;
    auto repIt = _lastReportedRecordFields.find(id);
    const bool hadReported = repIt != _lastReportedRecordFields.end();
    if (hadReported) reportedBefore = repIt->second;

    _database->BeginTransaction();
    try {
        auto& lastSaved = _lastSavedRecordFields[id];
        auto& lastReported = _lastReportedRecordFields[id];
        for (const std::string& column : _fieldNames) {
            const DBFieldInfo& f = *_fields[column];
            std::optional<std::string> text = f.getText(record);
            // A field that gives no text is passed over, and a row stored for it earlier stays as
            // it is.
            if (!text) continue;
            auto last = lastSaved.find(column);
            // With "4" remembered, a field that still reads "4" costs no write, while "5" is
            // written. If saveOnlyChanged is false, the comparison is skipped and every column
            // with a text is written.
            if (saveOnlyChanged && last != lastSaved.end() && last->second == *text) continue;
            lastSaved[column] = *text;
            // false means changed but not yet reported; GetOnlyChangedDumpForServerReport picks
            // these columns.
            if (_serverReportFields.count(column)) lastReported[column] = false;
            writeRow(id, column, *text, isInsertOnly);
            if (_protectedHashFields.count(column)) {
                writeRow(id, HASH_PREFIX + column, CalculateFieldHash(*text, column), isInsertOnly);
                // Runs after the hash row is written, since it counts rows of the record.
                if (_useTableHash) UpdateProtectedFieldCountHash(id);
            }
        }
        // The count must include the new record, so this comes after its rows. ApplyImport defers
        // it and does it once at the end.
        if (isNew && _useTableHash && !_deferRecordCountHash) UpdateRecordCountHash();
        _database->EndTransaction();
    } catch (...) {
        _database->AbortTransaction();
        // sqlite3_reset returns the error of a failed step again, so the cached statements are
        // reset here and not left for their next use.
        for (auto* q : {_update.get(), _insert.get(), _pfCount.get(), _recordCount.get(),
                        _deleteObject.get()})
            if (q) q->ResetQuietly();
        // The rows were rolled back. If the new texts stayed remembered, the next save would take
        // them for stored and skip them.
        if (isNew)
            _lastSavedRecordFields.erase(id);
        else
            _lastSavedRecordFields[id] = std::move(savedBefore);
        if (hadReported)
            _lastReportedRecordFields[id] = std::move(reportedBefore);
        else
            _lastReportedRecordFields.erase(id);
        throw;
    }
}

// Deleting runs in a transaction with the record-count hash update: a process stopped between
// the two would otherwise leave a count hash that the next start reads as tampering.
void WriteableDBTable2::DeleteObject(int id) {
    auto it = _recordById.find(id);
    if (it == _recordById.end()) return;
    if (_database && _database->IsOpen()) {
        _database->BeginTransaction();
        try {
            SQLiteQuery2& q = cached(_deleteObject, DELETE_OBJECT_QUERY);
            q.Bind(id);
            q.Step();
            if (_useTableHash) UpdateRecordCountHash();
            _database->EndTransaction();
        } catch (...) {
            _database->AbortTransaction();
            if (_deleteObject) _deleteObject->ResetQuietly();
            throw;
        }
    }
    // Memory changes only after the transaction has ended, so a failed delete leaves the record in
    // the table.
    int index = IndexOf(id);
    // Keeps the object alive for callers that still hold a reference or pointer to it.
    _detached.push_back(_records[index]);
    _records.erase(_records.begin() + index);
    _recordById.erase(id);
    _lastSavedRecordFields.erase(id);
    _lastReportedRecordFields.erase(id);
    _lastReportedIdsToDelete.push_back(id);
}

void WriteableDBTable2::DeleteAll() {
    if (_database && _database->IsOpen()) {
        _database->BeginTransaction();
        try {
            _database->Exec(DELETE_ALL_QUERY, tableArg(_tableName));
            // The DELETE also removed the hash row under META_RECORD_ID; this writes it again for
            // a count of 0.
            if (_useTableHash) UpdateRecordCountHash();
            _database->EndTransaction();
        } catch (...) {
            _database->AbortTransaction();
            throw;
        }
    }
    dropRecords();
}

void WriteableDBTable2::dropRecords() {
    for (auto& r : _records) _detached.push_back(r);
    _records.clear();
    _recordById.clear();
    _lastSavedRecordFields.clear();
    _lastReportedRecordFields.clear();
    // Called last, with the lists already empty, so that a derived table can clear pointers to
    // records, as UserTable does.
    OnRecordsDropped();
}

ordered_json WriteableDBTable2::ExportToJSON() const {
    ordered_json arr = ordered_json::array();
    for (const auto& r : _records) {
        ordered_json obj = ordered_json::object();
        for (const std::string& column : _fieldNames) {
            auto j = _fields.at(column)->getJson(*r);
            // A column without a JSON value is left out; on import the missing key leaves the
            // field at its default.
            if (j) obj[column] = std::move(*j);
        }
        arr.push_back(std::move(obj));
    }
    return arr;
}

// Builds new records from the node and leaves the table untouched, so the caller can drop the
// result after an error. A null pointer gives an empty list. Errors name the place, such as
// "User[2].keyCount".
std::vector<std::shared_ptr<DBRecord>> WriteableDBTable2::ParseImport(
    const ordered_json* tableNode) {
    std::vector<std::shared_ptr<DBRecord>> out;
    if (!tableNode) return out;
    if (!tableNode->is_array())
        throw DBError(_tableName + ": expected a list of records, got " + tableNode->type_name());
    std::unordered_map<int, size_t> seen;
    for (size_t i = 0; i < tableNode->size(); ++i) {
        const ordered_json& el = (*tableNode)[i];
        std::string where = _tableName + "[" + std::to_string(i) + "]";
        if (!el.is_object()) throw DBError(where + ": expected an object, got " + el.type_name());
        auto idIt = el.find("id");
        // An element without an id is skipped, not refused.
        if (idIt == el.end()) continue;
        std::shared_ptr<DBRecord> r = MakeRecord();
        try {
            DBFromJson(*idIt, r->id);
        } catch (const DBError& e) {
            throw DBError(where + ".id: " + e.what());
        }
        if (r->id <= META_RECORD_ID) throw DBError(where + ".id: record ids start at 1");
        // Two records with one id would write to the same rows. For the ids 4, 7, 4 the third
        // element is refused and the message names element 0.
        if (seen.count(r->id))
            throw DBError(where + ".id: id " + std::to_string(r->id) + " is used by element " +
                          std::to_string(seen[r->id]) + " too");
        seen[r->id] = i;
        for (const std::string& column : _fieldNames) {
            if (column == "id") continue;
            auto m = el.find(column);
            // Missing and null mean the same: the new record keeps its default.
            if (m == el.end() || m->is_null()) continue;
            try {
                _fields.at(column)->setJson(*r, *m);
            } catch (const DBError& e) {
                throw DBError(where + "." + column + ": " + e.what());
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

// The record-count hash is written once for the whole import: counting the stored records
// after each of them made an import of n records cost n squared.
void WriteableDBTable2::ApplyImport(const std::vector<std::shared_ptr<DBRecord>>& records) {
    // Commits each step on its own unless the caller has opened a transaction, and does not undo a
    // partial import. Callers therefore take SaveMemoryState first and restore it if this throws.
    DeleteAll();
    struct Defer {
        bool& flag;
        // Also runs when a save throws. A flag left on would let later new records be saved
        // without updating the record-count hash.
        ~Defer() { flag = false; }
    } defer{_deferRecordCountHash};
    _deferRecordCountHash = true;
    for (const auto& r : records) {
        // Keeps _maxId at or above every imported id: with _maxId at 5, ids 3 and 9 raise it to 9.
        _maxId = std::max(_maxId, r->id);
        AddRecord(r);
        // DeleteAll cleared the remembered texts, so each column with a text counts as changed and
        // is written.
        SaveObject(*r, true, false);
    }
    // For an empty import DeleteAll has already written the hash for a count of 0.
    if (_useTableHash && !records.empty()) UpdateRecordCountHash();
}

void WriteableDBTable2::ImportFromJSON(const ordered_json* tableNode) {
    // Parsed before the transaction begins, so a malformed node changes nothing. A null node
    // parses to no records and therefore empties the table.
    auto records = ParseImport(tableNode);
    MemoryState before = SaveMemoryState();
    bool outer = _database && _database->IsOpen();
    if (outer) _database->BeginTransaction();
    try {
        ApplyImport(records);
        if (outer) _database->EndTransaction();
    } catch (...) {
        if (outer) _database->AbortTransaction();
        RestoreMemoryState(std::move(before));
        throw;
    }
}

// Copies the lists but shares the record objects, so edits made to a record afterwards are not
// undone. That is enough for an import, which adds new objects and leaves the old ones unedited.
WriteableDBTable2::MemoryState WriteableDBTable2::SaveMemoryState() const {
    return {_records,
            _recordById,
            _maxId,
            _lastSavedRecordFields,
            _lastReportedRecordFields,
            _lastReportedIdsToDelete};
}

void WriteableDBTable2::RestoreMemoryState(MemoryState s) {
    _records = std::move(s.records);
    _recordById = std::move(s.recordById);
    _maxId = s.maxId;
    _lastSavedRecordFields = std::move(s.lastSaved);
    _lastReportedRecordFields = std::move(s.lastReported);
    _lastReportedIdsToDelete = std::move(s.lastReportedIdsToDelete);
    // Derived tables may have cached a pointer to an imported record that is no longer in the
    // list.
    OnRecordsDropped();
}

// Gives, by record id and column, the columns saved but not yet reported. The text is taken from
// the record as it is now, so it can be newer than the stored one; a field without a text is
// reported as empty.
std::map<int, std::map<std::string, std::string>>
WriteableDBTable2::GetOnlyChangedDumpForServerReport() const {
    std::map<int, std::map<std::string, std::string>> out;
    for (const auto& r : _records) {
        auto rep = _lastReportedRecordFields.find(r->id);
        if (rep == _lastReportedRecordFields.end()) continue;
        for (const auto& [column, reported] : rep->second) {
            if (reported || !_serverReportFields.count(column)) continue;
            out[r->id][column] = _fields.at(column)->getText(*r).value_or("");
        }
    }
    return out;
}

// Ignores the reported marks and takes every server-report column of every record.
std::map<int, std::map<std::string, std::string>> WriteableDBTable2::GetFullDumpForServerReport()
    const {
    std::map<int, std::map<std::string, std::string>> out;
    for (const auto& r : _records)
        for (const std::string& column : _fieldNames)
            if (_serverReportFields.count(column))
                out[r->id][column] = _fields.at(column)->getText(*r).value_or("");
    return out;
}

void WriteableDBRecord::Save() {
    SaveStatus::Save({this});
}
void WriteableDBRecord::SaveAll() {
    SaveStatus::Save({this}, true);
}
void WriteableDBRecord::Delete() {
    // A record without a table is left alone. The table moves the object to _detached, so it is
    // still alive when this call returns.
    if (_parentTable) _parentTable->DeleteObject(id);
}

}  // namespace pp
