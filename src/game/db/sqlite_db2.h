// One SQLite connection with counted nested transactions and a registry of the statements
// prepared on it. Statements are owned by their callers; closing the connection releases every
// statement still registered, after which those statement objects are inert.
//
// Statement texts come in two parts: a format with positional {0}, {1}, ... arguments that are
// substituted as text (strings have their single quotes doubled; only constant names such as
// table names should travel this way), and bind arguments that reach SQLite as parameters (?).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/db/sqlite_query2.h"

struct sqlite3;

namespace pp {

// A value substituted into a statement's text.
using DBFormatArg = std::variant<std::string, int, std::int64_t, double>;
// A value bound to a statement parameter. `bool` is not a bindable type: it is logged and
// skipped, as any unsupported value is.
using DBBindArg = std::variant<std::nullptr_t, std::string, int, std::int64_t, float, double,
                               std::vector<std::uint8_t>, bool>;

class SQLiteDB2 {
  public:
    SQLiteDB2() = default;
    ~SQLiteDB2();
    SQLiteDB2(const SQLiteDB2&) = delete;
    SQLiteDB2& operator=(const SQLiteDB2&) = delete;

    void Open(const std::string& filename, bool createIfNotExist);
    void Close();
    void Dispose();
    sqlite3* Connection() const { return _db; }
    bool IsOpen() const { return _db != nullptr; }

    void BeginTransaction();
    void EndTransaction();
    void RollbackTransaction();
    // Rolls back whatever is open, at any depth, and sets the depth to 0. Used when a write
    // fails part way; never raises.
    void AbortTransaction();
    int TransactionDepth() const { return _transactions; }

    void RegisterQuery(SQLiteQuery2* qr);
    void UnregisterQuery(SQLiteQuery2* qr);
    void ReleaseAllQueries();
    size_t RegisteredQueryCount() const { return _currentQueries.size(); }

    std::unique_ptr<SQLiteQuery2> PrepareQuery(
        const std::string& queryFormat, const std::vector<DBFormatArg>* queryFormatArgs = nullptr,
        const std::vector<DBBindArg>* queryBindArgs = nullptr);
    std::unique_ptr<SQLiteQuery2> Query(const std::string& queryFormat,
                                        const std::vector<DBFormatArg>* queryFormatArgs = nullptr,
                                        const std::vector<DBBindArg>* queryBindArgs = nullptr) {
        return PrepareQuery(queryFormat, queryFormatArgs, queryBindArgs);
    }
    int Exec(const std::string& queryFormat,
             const std::vector<DBFormatArg>* queryFormatArgs = nullptr,
             const std::vector<DBBindArg>* queryBindArgs = nullptr);
    int Exec(const std::string& queryFormat, const std::vector<DBFormatArg>& queryFormatArgs,
             const std::vector<DBBindArg>& queryBindArgs = {}) {
        return Exec(queryFormat, &queryFormatArgs,
                    queryBindArgs.empty() ? nullptr : &queryBindArgs);
    }

    // The statement text that PrepareQuery builds from a format and its arguments.
    static std::string FormatQuery(const std::string& queryFormat,
                                   const std::vector<DBFormatArg>& args);

    // Fault injection for tests and playtests: while not 0, every statement that would write
    // fails with this SQLite result code (SQLITE_FULL, SQLITE_READONLY, SQLITE_IOERR, ...) as
    // if the disk had refused it. Reads keep working.
    static inline int injectedWriteFault = 0;

    // Counts the statements executed on this connection (tests and benchmarks read it).
    std::uint64_t executedStatements = 0;

  private:
    sqlite3* _db = nullptr;
    std::vector<SQLiteQuery2*> _currentQueries;
    int _transactions = 0;
    bool _disposed = false;
};

}  // namespace pp
