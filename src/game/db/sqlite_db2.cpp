/*
 * Opens and closes a SQLite connection, counts nested transactions so that one real transaction
 * spans them, and builds statements from a text format plus bound values. Live statements are
 * registered here so that Close can release them before the connection goes. Exec prepares, steps
 * once and releases; Open and the transaction methods run their own statements through it.
 * AbortTransaction is the way out after a failed write, because it goes by SQLite's own state and
 * not by the count.
 */
#include "game/db/sqlite_db2.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/log.h"
#include "game/db/db_error.h"
#include "game/db/sqlite_query2.h"

namespace pp {

SQLiteDB2::~SQLiteDB2() {
    Dispose();
}

void SQLiteDB2::Open(const std::string& filename, bool createIfNotExist) {
    if (_db) throw DBError("DB: '" + filename + "' already opened");
    std::error_code ec;
    if (!createIfNotExist && !std::filesystem::exists(filename, ec))
        throw DBError("DB: '" + filename + "' no such db");
    sqlite3* db = nullptr;
    if (sqlite3_open(filename.c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must be closed;
        // closing a null handle does nothing.
        sqlite3_close(db);
        _db = nullptr;
        throw DBError("DB: '" + filename + "' open error");
    }
    _db = db;
    _currentQueries.clear();
    _transactions = 0;
    try {
        // SQLite puts off reading the file until a statement needs it, so a bad file may first
        // show itself here. _db must already be set, since Exec prepares on it.
        Exec("PRAGMA encoding = \"UTF-8\";");
    } catch (const DBError& e) {
        // The file opened but is not a usable database (garbage, locked): leave it closed.
        Close();
        throw DBError("DB: '" + filename + "' open error: " + e.what());
    }
}

void SQLiteDB2::Close() {
    if (!_db) return;
    // sqlite3_close refuses with SQLITE_BUSY while statements are not finalised, so they have to
    // be released first.
    ReleaseAllQueries();
    sqlite3_close(_db);
    _db = nullptr;
    _transactions = 0;
}

void SQLiteDB2::Dispose() {
    if (_disposed) return;
    Close();
    _disposed = true;
}

void SQLiteDB2::BeginTransaction() {
    if (!_db) throw DBError("DB: not ready");
    // Begin, Begin, End, End sends one BEGIN (depth 0 to 1) and one COMMIT (depth 1 to 0); the
    // inner pair only moves the count.
    if (_transactions++ == 0) Exec("BEGIN;");
}

void SQLiteDB2::EndTransaction() {
    if (!_db) throw DBError("DB: not ready");
    --_transactions;
    if (_transactions < 0) throw DBError("DB: unexpected EndTransaction");
    if (_transactions == 0) Exec("COMMIT;");
}

void SQLiteDB2::RollbackTransaction() {
    if (!_db) throw DBError("DB: not ready");
    --_transactions;
    if (_transactions < 0) throw DBError("DB: unexpected RollbackTransaction");
    // Inner levels share the single SQLite transaction, so an inner level cannot undo its own part
    // alone.
    if (_transactions != 0) throw DBError("DB: you can't use nested rollback");
    Exec("ROLLBACK;");
}

void SQLiteDB2::AbortTransaction() {
    if (!_db) {
        _transactions = 0;
        return;
    }
    _transactions = 0;
    // SQLite may already have rolled back on its own (for example after SQLITE_FULL).
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK;", nullptr, nullptr, nullptr);
}

void SQLiteDB2::RegisterQuery(SQLiteQuery2* qr) {
    _currentQueries.push_back(qr);
}

void SQLiteDB2::UnregisterQuery(SQLiteQuery2* qr) {
    auto it = std::find(_currentQueries.begin(), _currentQueries.end(), qr);
    if (it != _currentQueries.end()) _currentQueries.erase(it);
}

void SQLiteDB2::ReleaseAllQueries() {
    // Release unregisters the statement, which erases it from _currentQueries; looping over a copy
    // keeps the iteration valid.
    std::vector<SQLiteQuery2*> snapshot = _currentQueries;
    for (SQLiteQuery2* q : snapshot) {
        try {
            q->Release();
        } catch (const DBError& e) {
            // A statement that last failed reports that failure again on reset; it is
            // finalised all the same.
            Log::Warning(e.what());
        }
    }
    _currentQueries.clear();
}

namespace {
std::string argText(const DBFormatArg& a) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                std::string out;
                for (char c : v) {
                    out += c;
                    // Doubling the quote keeps it inside an SQL literal: O'Hara becomes O''Hara.
                    if (c == '\'') out += '\'';
                }
                return out;
            } else {
                char buf[64];
                auto r = std::to_chars(buf, buf + sizeof buf, v);
                return std::string(buf, r.ptr);
            }
        },
        a);
}
}  // namespace

// With the argument "t", the format "{0} {{x}}" gives "t {x}": {0} is replaced, and doubled braces
// shrink to one. A single '}' outside a placeholder is copied as it is.
std::string SQLiteDB2::FormatQuery(const std::string& fmt, const std::vector<DBFormatArg>& args) {
    std::string out;
    out.reserve(fmt.size() + 32);
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = fmt.find('}', i);
            int index = -1;
            if (close != std::string::npos) {
                auto r = std::from_chars(fmt.data() + i + 1, fmt.data() + close, index);
                // The number must fill the braces completely, so "{0:x}" is refused. For "{}"
                // nothing is parsed and the index stays -1, which is refused as well.
                if (r.ptr != fmt.data() + close) index = -1;
            }
            if (index < 0 || static_cast<size_t>(index) >= args.size())
                throw DBError("DB: bad query format: " + fmt);
            out += argText(args[index]);
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

std::unique_ptr<SQLiteQuery2> SQLiteDB2::PrepareQuery(const std::string& queryFormat,
                                                      const std::vector<DBFormatArg>* formatArgs,
                                                      const std::vector<DBBindArg>* bindArgs) {
    // Without format arguments the text is not scanned, so its braces reach SQLite unchanged.
    auto q = std::make_unique<SQLiteQuery2>(
        *this, formatArgs ? FormatQuery(queryFormat, *formatArgs) : queryFormat);
    if (bindArgs) {
        for (const DBBindArg& a : *bindArgs) {
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::nullptr_t>)
                        q->BindNull();
                    else if constexpr (std::is_same_v<V, float>)
                        q->Bind(static_cast<double>(v));
                    else if constexpr (std::is_same_v<V, bool>)
                        Log::Error("DB: bind error, not supported type: bool");
                    else
                        q->Bind(v);
                },
                a);
        }
    }
    return q;
}

int SQLiteDB2::Exec(const std::string& queryFormat, const std::vector<DBFormatArg>* formatArgs,
                    const std::vector<DBBindArg>* bindArgs) {
    auto q = PrepareQuery(queryFormat, formatArgs, bindArgs);
    q->Step();
    int changes = q->ChangeCount();
    q->Release();
    return changes;
}

}  // namespace pp
