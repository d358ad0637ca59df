/*
 * Merges new records with those left from failed saves, groups them by connection and writes each
 * group in one transaction. Success empties the waiting list and goes through recover; a failure
 * refills the list and goes through fail. Those two raise the event only when the kind of failure
 * changes. The state is static, so all tables and connections share it.
 */
#include "game/db/save_status.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "game/db/db_error.h"
#include "game/db/db_record.h"
#include "game/db/sqlite_db2.h"
#include "game/db/writeable_db_table2.h"

namespace pp {

Event<> SaveStatus::onChange;
SaveFailure SaveStatus::_failure = SaveFailure::None;
std::string SaveStatus::_lastError;
std::vector<std::pair<WriteableDBTable2*, int>> SaveStatus::_waiting;

SaveFailure SaveStatus::Classify(int sqliteCode) {
    // The low byte of an extended SQLite code is its primary code: SQLITE_IOERR_WRITE is 778, and
    // 778 & 0xff is 10, SQLITE_IOERR, which ends up as DiskError.
    switch (sqliteCode & 0xff) {
        case SQLITE_FULL:
            return SaveFailure::NoSpace;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return SaveFailure::NoPermission;
        default:
            return SaveFailure::DiskError;
    }
}

bool SaveStatus::Save(const std::vector<DBRecord*>& records, bool allFields) {
    std::vector<std::pair<WriteableDBTable2*, int>> batch = _waiting;
    for (DBRecord* r : records) {
        WriteableDBTable2* t = r ? r->parentTable() : nullptr;
        if (!t) continue;
        if (allFields) t->ForgetSaved(r->id);
        // Records travel as table and id, not as pointers, so each is looked up again when
        // written, and one that is gone by then is skipped.
        std::pair<WriteableDBTable2*, int> key{t, r->id};
        if (std::find(batch.begin(), batch.end(), key) == batch.end()) batch.push_back(key);
    }
    if (batch.empty()) return true;

    // One transaction per connection (the game has one; tests may build tables on others).
    std::vector<SQLiteDB2*> connections;
    for (auto& [t, id] : batch)
        if (SQLiteDB2* db = t->Database();
            db && std::find(connections.begin(), connections.end(), db) == connections.end())
            connections.push_back(db);

    for (SQLiteDB2* db : connections) {
        if (!db->IsOpen()) continue;
        std::vector<std::pair<WriteableDBTable2*, int>> group;
        for (auto& e : batch)
            if (e.first->Database() == db) group.push_back(e);
        try {
            db->BeginTransaction();
            for (auto& [t, id] : group)
                if (DBRecord* r = t->GetRecordById<DBRecord>(id)) t->SaveObject(*r, true, false);
            db->EndTransaction();
        } catch (const std::exception& e) {
            db->AbortTransaction();
            // Whatever this transaction wrote is gone: every record of it writes all of its
            // fields next time, and waits until then.
            for (auto& entry : group) {
                entry.first->ForgetSaved(entry.second);
                if (std::find(_waiting.begin(), _waiting.end(), entry) == _waiting.end())
                    _waiting.push_back(entry);
            }
            const auto* dbError = dynamic_cast<const DBError*>(&e);
            // An exception that is not a DBError has no SQLite code; 0 stands in and classifies as
            // DiskError.
            fail(Classify(dbError ? dbError->code() : 0), e.what());
            return false;
        }
    }
    _waiting.clear();
    recover();
    return true;
}

void SaveStatus::fail(SaveFailure failure, const std::string& message) {
    _lastError = message;
    // A repeated failure of the same kind refreshes the message but neither logs nor raises the
    // event again.
    if (_failure == failure) return;
    _failure = failure;
    Log::Error("Player progress cannot be saved: " + message);
    onChange.Raise();
}

void SaveStatus::recover() {
    if (_failure == SaveFailure::None) return;
    // The state is cleared before the event, so listeners already see Failing() as false.
    _failure = SaveFailure::None;
    _lastError.clear();
    Log::Info("Player progress is saved again");
    onChange.Raise();
}

// Waiting entries hold raw table pointers that Save dereferences, so this has to run before the
// table is destroyed.
void SaveStatus::ForgetTable(const WriteableDBTable2* table) {
    _waiting.erase(std::remove_if(_waiting.begin(), _waiting.end(),
                                  [&](const auto& e) { return e.first == table; }),
                   _waiting.end());
}

void SaveStatus::Reset() {
    _failure = SaveFailure::None;
    _lastError.clear();
    _waiting.clear();
}

}  // namespace pp
