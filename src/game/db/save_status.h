// Whether the player's progress reaches the disk. A record save that fails (the disk is full,
// the folder became read-only, the storage reports an error) never stops the game: the change
// stays in memory, the record waits, and the next save writes it again together with its own
// records. Listeners hear once when saving starts to fail (or fails for another reason) and
// once when it works again.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"

namespace pp {

class DBRecord;
class WriteableDBTable2;

enum class SaveFailure { None, NoSpace, NoPermission, DiskError };

class SaveStatus {
  public:
    static bool Failing() { return _failure != SaveFailure::None; }
    static SaveFailure Failure() { return _failure; }
    // The database layer's message for the last failure ("" while saving works).
    static const std::string& LastError() { return _lastError; }
    // Raised when saving starts to fail, fails for another reason, or works again.
    static Event<> onChange;

    // Writes the changed fields of `records` in one transaction, after the records whose
    // earlier save failed. Never raises: false when the disk refused, and the records wait for
    // the next save. `allFields` writes every field, changed or not.
    static bool Save(const std::vector<DBRecord*>& records, bool allFields = false);
    // Tries the waiting records again (without new ones).
    static bool Retry() { return Save({}); }
    static std::size_t WaitingCount() { return _waiting.size(); }

    // The kind of failure an error of the database layer stands for.
    static SaveFailure Classify(int sqliteCode);

    // A table that goes away takes its waiting records with it.
    static void ForgetTable(const WriteableDBTable2* table);
    static void Reset();

  private:
    static void fail(SaveFailure failure, const std::string& message);
    static void recover();

    static SaveFailure _failure;
    static std::string _lastError;
    static std::vector<std::pair<WriteableDBTable2*, int>> _waiting;
};

}  // namespace pp
