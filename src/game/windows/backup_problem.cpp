/*
 * Sorts failures into kinds of backup problem and gives each kind the id of its phrase. FromErrno
 * takes system error numbers and FromImportError takes exceptions from the database import; their
 * result can go to ReasonIdFor. A code that neither recognises becomes DiskError.
 */
#include "game/windows/backup_problem.h"

#include <cerrno>

#include "game/db/db_error.h"
#include "game/db/save_status.h"

namespace pp {

std::string BackupProblems::ReasonIdFor(BackupProblem problem) {
    // There is no default case, so a compiler can warn when a new kind is not handled. DiskError
    // leaves the switch for the last return, which also serves values outside the enumeration.
    switch (problem) {
        case BackupProblem::None:
            return "";
        case BackupProblem::Missing:
            return "backup_reason_missing";
        case BackupProblem::Unreadable:
            return "backup_reason_unreadable";
        case BackupProblem::TooLarge:
            return "backup_reason_too_large";
        case BackupProblem::NotJson:
            return "backup_reason_not_json";
        case BackupProblem::NotBackup:
            return "backup_reason_not_backup";
        case BackupProblem::BadValues:
            return "backup_reason_bad_values";
        case BackupProblem::NotLoaded:
            return "backup_reason_not_loaded";
        case BackupProblem::NoSpace:
            return "backup_reason_no_space";
        case BackupProblem::NoPermission:
            return "backup_reason_no_permission";
        case BackupProblem::DiskError:
            break;
    }
    return "backup_reason_disk_error";
}

BackupProblem BackupProblems::FromErrno(int error) {
    switch (error) {
        case ENOENT:
            return BackupProblem::Missing;
        case ENOSPC:
        // An exceeded quota and a file over the size limit count as lack of space.
        case EDQUOT:
        case EFBIG:
            return BackupProblem::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS:
            return BackupProblem::NoPermission;
        default:
            return BackupProblem::DiskError;
    }
}

BackupProblem BackupProblems::FromImportError(const std::exception& e) {
    // The pointer form of dynamic_cast gives null for other exception types instead of throwing.
    // Code 0 is SQLite's success code, so here it means that no database error was recorded.
    const auto* dbError = dynamic_cast<const DBError*>(&e);
    if (!dbError || dbError->code() == 0) return BackupProblem::BadValues;
    switch (SaveStatus::Classify(dbError->code())) {
        case SaveFailure::NoSpace:
            return BackupProblem::NoSpace;
        case SaveFailure::NoPermission:
            return BackupProblem::NoPermission;
        default:
            return BackupProblem::DiskError;
    }
}

}  // namespace pp
