// The error raised by the database layer; its text is one of the layer's fixed messages,
// followed where it applies by SQLite's own message or the name involved.
#pragma once

#include <stdexcept>

namespace pp {

class DBError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace pp
