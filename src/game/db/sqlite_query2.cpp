/*
 * Wraps one prepared SQLite statement: the constructor compiles it and registers it with its
 * connection, values are bound, Step advances a row at a time, and the getters read the current
 * row. Step also records the column names and types of that row, and the getters check against
 * them before touching SQLite. Failures surface as DBError; those from prepare and step carry a
 * result code that SaveStatus can classify. Release, called by the owner or by the closing
 * connection, finalises the statement and leaves a null vm, which marks the object as finished.
 */
#include "game/db/sqlite_query2.h"

#include <sqlite3.h>

#include <cerrno>

#include "game/db/db_error.h"
#include "game/db/sqlite_db2.h"

namespace pp {
namespace {

// The result code of a failed step. An I/O error whose cause the system names as a full disk
// or a refused write reads as SQLite's own code for that cause, so that the game can tell the
// player why.
int stepErrorCode(sqlite3* db) {
    int code = sqlite3_extended_errcode(db);
    // Codes other than I/O errors already name their cause. An I/O error with ENOSPC, for example,
    // leaves here as SQLITE_FULL, which SaveStatus reports as NoSpace rather than DiskError.
    if ((code & 0xff) != SQLITE_IOERR) return code;
    switch (sqlite3_system_errno(db)) {
        case ENOSPC:
        // A used-up quota or a file at its size limit counts as a full disk too.
        case EDQUOT:
        case EFBIG:
            return SQLITE_FULL;
        case EACCES:
        case EPERM:
        case EROFS:
            return SQLITE_PERM;
        default:
            return code;
    }
}

}  // namespace

SQLiteQuery2::SQLiteQuery2(SQLiteDB2& sqliteDb, const std::string& query)
    : sqlDb(&sqliteDb), db(sqliteDb.Connection()) {
    if (!db) throw DBError("DB: not ready");
    if (sqlite3_prepare_v2(db, query.c_str(), static_cast<int>(query.size()), &vm, nullptr) !=
        SQLITE_OK) {
        vm = nullptr;
        throw DBError(std::string("Error with prepare query! error:") + sqlite3_errmsg(db),
                      stepErrorCode(db));
    }
    // Registration comes last, because a constructor that throws runs no destructor and would
    // leave a dangling pointer in the connection's list.
    sqlDb->RegisterQuery(this);
}

SQLiteQuery2::~SQLiteQuery2() {
    // After Release the connection is not touched any more, so a released statement object may
    // outlive it.
    if (!vm) return;
    sqlDb->UnregisterQuery(this);
    sqlite3_finalize(vm);
    vm = nullptr;
}

int SQLiteQuery2::autoIndex(int bindAt) {
    if (!vm) throw DBError("DB: query already released");
    // -1 takes the next position, while an explicit position leaves the counter alone: after
    // Reset, binding with -1, 5 and -1 fills parameters 1, 5 and 2.
    return bindAt == -1 ? bindIndex++ : bindAt;
}

void SQLiteQuery2::BindAt(const std::string& str, int bindAt) {
    int i = autoIndex(bindAt);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go away before
    // Step. The explicit length keeps embedded zero bytes.
    if (sqlite3_bind_text(vm, i, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        throw DBError(std::string("SQLite fail to bind string with error: ") + sqlite3_errmsg(db));
}
void SQLiteQuery2::BindAt(int integer, int bindAt) {
    int i = autoIndex(bindAt);
    if (sqlite3_bind_int(vm, i, integer) != SQLITE_OK)
        throw DBError(std::string("SQLite fail to bind integer with error: ") + sqlite3_errmsg(db));
}
void SQLiteQuery2::BindAt(std::int64_t integer, int bindAt) {
    int i = autoIndex(bindAt);
    if (sqlite3_bind_int64(vm, i, integer) != SQLITE_OK)
        throw DBError(std::string("SQLite fail to bind integer64 with error: ") +
                      sqlite3_errmsg(db));
}
void SQLiteQuery2::BindAt(double real, int bindAt) {
    int i = autoIndex(bindAt);
    if (sqlite3_bind_double(vm, i, real) != SQLITE_OK)
        throw DBError(std::string("SQLite fail to bind double with error: ") + sqlite3_errmsg(db));
}
void SQLiteQuery2::BindAt(const std::vector<std::uint8_t>& blob, int bindAt) {
    int i = autoIndex(bindAt);
    if (sqlite3_bind_blob(vm, i, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        throw DBError(std::string("SQLite fail to bind blob with error: ") + sqlite3_errmsg(db));
}
void SQLiteQuery2::BindNullAt(int bindAt) {
    int i = autoIndex(bindAt);
    if (sqlite3_bind_null(vm, i) != SQLITE_OK)
        throw DBError(std::string("SQLite fail to bind null error: ") + sqlite3_errmsg(db));
}

bool SQLiteQuery2::Step() {
    if (!vm) throw DBError("DB: query already released");
    ++sqlDb->executedStatements;
    // SQLite counts plain BEGIN, COMMIT and ROLLBACK as read-only, so an injected fault hits the
    // writes inside a transaction and not its boundaries.
    if (SQLiteDB2::injectedWriteFault != 0 && !sqlite3_stmt_readonly(vm)) {
        int code = SQLiteDB2::injectedWriteFault;
        throw DBError(
            std::string("SQLite step fail! error: ") + sqlite3_errstr(code) + " (injected)", code);
    }
    int rc = sqlite3_step(vm);
    if (rc == SQLITE_DONE) return false;
    if (rc == SQLITE_ROW) {
        int n = sqlite3_column_count(vm);
        columnNames.resize(n);
        columnTypes.resize(n);
        for (int i = 0; i < n; ++i) {
            const char* name = sqlite3_column_name(vm, i);
            if (!name)
                throw DBError(std::string("SQLite fail to read column's names and types! error: ") +
                              sqlite3_errmsg(db));
            if (columnNames[i] != name) columnNames[i] = name;
            // SQLite types belong to values, not columns, so a field can be INTEGER in one row and
            // NULL in the next; the types are therefore read again for each row.
            columnTypes[i] = sqlite3_column_type(vm, i);
        }
        return true;
    }
    throw DBError(std::string("SQLite step fail! error: ") + sqlite3_errmsg(db), stepErrorCode(db));
}

int SQLiteQuery2::ChangeCount() const {
    return sqlite3_changes(db);
}

// Names are known only once Step has returned a row; before that any field is unknown. The
// comparison is case-sensitive, and the first of two equal names wins.
int SQLiteQuery2::GetFieldIndex(const std::string& field) const {
    for (size_t i = 0; i < columnNames.size(); ++i)
        if (columnNames[i] == field) return static_cast<int>(i);
    throw DBError("SQLite unknown field name: " + field);
}

int SQLiteQuery2::GetFieldType(const std::string& field) const {
    return columnTypes[GetFieldIndex(field)];
}

bool SQLiteQuery2::IsNULL(const std::string& field) const {
    return GetFieldType(field) == SQLITE_NULL;
}

// The stored type must match exactly, with no conversion: GetDouble raises on an INTEGER value,
// and a NULL raises in all the typed getters, so ask IsNULL first for a field that may be null.
int SQLiteQuery2::checkedIndex(const std::string& field, int type, const char* message) const {
    int i = GetFieldIndex(field);
    if (columnTypes[i] != type) throw DBError(message + field);
    return i;
}

std::string SQLiteQuery2::GetString(const std::string& field) const {
    int i = checkedIndex(field, SQLITE_TEXT, "SQLite wrong field type (expecting string) : ");
    return GetStringAt(i);
}
int SQLiteQuery2::GetInt(const std::string& field) const {
    // SQLite returns the low 32 bits of a larger integer, so 4294967297 would read as 1; GetLong
    // reads the full range.
    return sqlite3_column_int(
        vm, checkedIndex(field, SQLITE_INTEGER, "SQLite wrong field type (expecting int) : "));
}
std::int64_t SQLiteQuery2::GetLong(const std::string& field) const {
    return sqlite3_column_int64(
        vm, checkedIndex(field, SQLITE_INTEGER, "SQLite wrong field type (expecting long) : "));
}
float SQLiteQuery2::GetFloat(const std::string& field) const {
    return static_cast<float>(sqlite3_column_double(
        vm, checkedIndex(field, SQLITE_FLOAT, "SQLite wrong field type (expecting float) : ")));
}
double SQLiteQuery2::GetDouble(const std::string& field) const {
    return sqlite3_column_double(
        vm, checkedIndex(field, SQLITE_FLOAT, "SQLite wrong field type (expecting double) : "));
}
std::vector<std::uint8_t> SQLiteQuery2::GetBlob(const std::string& field) const {
    int i = checkedIndex(field, SQLITE_BLOB, "SQLite wrong field type (expecting byte[]) : ");
    // A zero-length blob comes back as a null pointer with size 0, which makes an empty vector.
    auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(vm, i));
    return std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(vm, i));
}

std::string SQLiteQuery2::GetStringAt(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= columnTypes.size() || columnTypes[i] != SQLITE_TEXT)
        throw DBError("SQLite wrong field type (expecting string) : " +
                      (i >= 0 && static_cast<size_t>(i) < columnNames.size() ? columnNames[i]
                                                                             : std::to_string(i)));
    // The text is fetched before its size, so that the byte count belongs to the UTF-8 form just
    // returned.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(vm, i));
    return std::string(p, sqlite3_column_bytes(vm, i));
}
int SQLiteQuery2::GetIntAt(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= columnTypes.size() || columnTypes[i] != SQLITE_INTEGER)
        throw DBError("SQLite wrong field type (expecting int) : " +
                      (i >= 0 && static_cast<size_t>(i) < columnNames.size() ? columnNames[i]
                                                                             : std::to_string(i)));
    return sqlite3_column_int(vm, i);
}

void SQLiteQuery2::Reset() {
    if (!vm) throw DBError("DB: query already released");
    // Bound values survive sqlite3_reset; restarting the counter lets the next automatic binds
    // overwrite them from the first parameter.
    bindIndex = 1;
    if (sqlite3_reset(vm) != SQLITE_OK) throw DBError("Error with sqlite3_reset!");
}

// sqlite3_reset repeats the error of a failed step. This variant ignores it and also accepts a
// released statement.
void SQLiteQuery2::ResetQuietly() {
    bindIndex = 1;
    if (vm) sqlite3_reset(vm);
}

void SQLiteQuery2::Release() {
    if (!vm) return;
    sqlDb->UnregisterQuery(this);
    sqlite3_stmt* s = vm;
    // The object is unregistered and marked released before anything can throw, so a raised error
    // still leaves it inert and the destructor does not finalise twice.
    vm = nullptr;
    int resetRc = sqlite3_reset(s);
    int finalizeRc = sqlite3_finalize(s);
    // Both results are checked after finalising, so a failed reset cannot leak the statement.
    if (resetRc != SQLITE_OK) throw DBError("Error with sqlite3_reset!");
    if (finalizeRc != SQLITE_OK) throw DBError("Error with sqlite3_finalize!");
}

}  // namespace pp
