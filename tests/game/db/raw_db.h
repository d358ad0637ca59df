// Direct access to a database file, beside the game's own layer, for checking what is stored
// and for editing it as a player with a database tool would.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace pp {

class RawDb {
  public:
    explicit RawDb(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file);
    }
    ~RawDb() { sqlite3_close(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string e = err ? err : "?";
            sqlite3_free(err);
            throw std::runtime_error(e + " in " + sql);
        }
    }
    // The first column of the first row, as text; nullopt when there is no row or it is null.
    std::optional<std::string> Text(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(_db));
        std::optional<std::string> out;
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
    std::optional<std::string> Value(const std::string& table, int id, const std::string& field) {
        return Text("SELECT value FROM " + table + " WHERE id = " + std::to_string(id) +
                    " AND field = '" + field + "'");
    }
    void SetValue(const std::string& table, int id, const std::string& field,
                  const std::string& value) {
        Exec("UPDATE " + table + " SET value = '" + value + "' WHERE id = " + std::to_string(id) +
             " AND field = '" + field + "'");
    }

  private:
    sqlite3* _db = nullptr;
};

}  // namespace pp
