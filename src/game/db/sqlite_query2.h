// One prepared statement: positional binding, row stepping and typed reads by column name.
// Reads never convert between SQLite storage classes: a text column read as an int, or a null
// read by any getter, raises DBError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pp {

class SQLiteDB2;

class SQLiteQuery2 {
  public:
    SQLiteQuery2(SQLiteDB2& sqliteDb, const std::string& query);
    ~SQLiteQuery2();
    SQLiteQuery2(const SQLiteQuery2&) = delete;
    SQLiteQuery2& operator=(const SQLiteQuery2&) = delete;

    void Bind(const std::string& str) { BindAt(str, -1); }
    void Bind(int integer) { BindAt(integer, -1); }
    void Bind(std::int64_t integer) { BindAt(integer, -1); }
    void Bind(double real) { BindAt(real, -1); }
    void Bind(const std::vector<std::uint8_t>& blob) { BindAt(blob, -1); }
    void BindNull() { BindNullAt(-1); }
    // bindAt is 1-based; -1 binds at the automatic position and advances it.
    void BindAt(const std::string& str, int bindAt);
    void BindAt(int integer, int bindAt);
    void BindAt(std::int64_t integer, int bindAt);
    void BindAt(double real, int bindAt);
    void BindAt(const std::vector<std::uint8_t>& blob, int bindAt);
    void BindNullAt(int bindAt);

    // Advances to the next row; false when there are no more.
    bool Step();
    int ChangeCount() const;

    int GetFieldIndex(const std::string& field) const;
    int GetFieldType(const std::string& field) const;
    bool IsNULL(const std::string& field) const;
    std::string GetString(const std::string& field) const;
    int GetInt(const std::string& field) const;
    std::int64_t GetLong(const std::string& field) const;
    float GetFloat(const std::string& field) const;
    double GetDouble(const std::string& field) const;
    std::vector<std::uint8_t> GetBlob(const std::string& field) const;

    // Reads by position in the current row, with the same type checks (fast paths for loops).
    std::string GetStringAt(int index) const;
    int GetIntAt(int index) const;

    void Reset();
    // Resets without raising the error of a step that failed (used after a failure).
    void ResetQuietly();
    void Release();
    bool IsReleased() const { return vm == nullptr; }

    const std::vector<std::string>& Names() const { return columnNames; }

  private:
    friend class SQLiteDB2;
    int autoIndex(int bindAt);
    int checkedIndex(const std::string& field, int type, const char* message) const;

    SQLiteDB2* sqlDb;
    sqlite3* db;
    sqlite3_stmt* vm = nullptr;
    std::vector<std::string> columnNames;
    std::vector<int> columnTypes;
    int bindIndex = 1;
};

}  // namespace pp
