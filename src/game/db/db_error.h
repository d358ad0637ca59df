// The error raised by the database layer; its text is one of the layer's fixed messages,
// followed where it applies by SQLite's own message or the name involved. Errors that come
// from SQLite carry its extended result code (0 otherwise), so that callers can tell a full
// disk from a read-only folder without reading the text.
#pragma once

#include <stdexcept>
#include <string>

namespace pp {

class DBError : public std::runtime_error {
  public:
    explicit DBError(const std::string& message, int sqliteCode = 0)
        : std::runtime_error(message), _code(sqliteCode) {}
    int code() const { return _code; }

  private:
    int _code;
};

}  // namespace pp
