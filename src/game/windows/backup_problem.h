// Why a progress backup could not be written or restored. Each kind has a short phrase in the
// player's language ("the device is out of space"); the technical detail (the system's or the
// database's own message, the file, the field) goes to the log, where support can read it.
#pragma once

#include <exception>
#include <string>

namespace pp {

enum class BackupProblem {
    None,
    Missing,       // the file is no longer there
    Unreadable,    // the file cannot be read
    TooLarge,      // far larger than any backup the game writes
    NotJson,       // its text is not a readable JSON document
    NotBackup,     // a JSON document, but not a profile of this game
    BadValues,     // a profile whose values the player database refuses
    NotLoaded,     // the player database is not open
    NoSpace,       // the disk is full
    NoPermission,  // the folder or file may not be written (or read)
    DiskError,     // the storage reported another error
};

struct BackupProblems {
    // The text id of a kind's phrase ("" for None).
    static std::string ReasonIdFor(BackupProblem problem);
    // The kind a system error number (errno) stands for.
    static BackupProblem FromErrno(int error);
    // The kind an error of the player database's import stands for: its SQLite code tells a
    // full disk or a read-only file; an error without one is a refused value.
    static BackupProblem FromImportError(const std::exception& e);
};

}  // namespace pp
