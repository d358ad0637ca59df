// The player database: "user.db" in the player's data folder, holding the four player tables.
//
// Start-up runs as a timed sequence on a host behaviour (Init), one table per frame, device
// table first because every hash of the others includes the device identifier:
//   frame 1  open the file, build UserDeviceTable      frames 5-8  each table's OnLoadComplete
//   frame 2  UserTable (first-run initialisation)      frame 9     WasInited; tampering found
//   frame 3  UserCompleteLevelTable                                while loading sets the
//   frame 4  UserHelpLevelTable                                    player's isLocalBan
// When the file cannot be opened or a table cannot be loaded, openError holds the reason,
// databasePath the file, WasInited stays false and the file is left exactly as it was.
//
// All state is static. It is dropped (the database closed) when the world is torn down, so
// each test starts from nothing; InitForTests builds a ready database at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"
#include "game/db/db_error.h"
#include "game/db/sqlite_db2.h"
#include "game/db/user_complete_level_table.h"
#include "game/db/user_device_table.h"
#include "game/db/user_help_level_table.h"
#include "game/db/user_table.h"
#include "game/db/wal_checkpointer.h"

namespace pp {

class Behaviour;

// A file whose tables do not have the layout of the player database.
class ForeignDatabaseError : public DBError {
  public:
    using DBError::DBError;
};

class UserDBManager {
  public:
    static constexpr const char* UserDBFilename = "user.db";
    static constexpr float SAVE_USER_PROFILE_INTERVAL = 10;
    // Seconds of game time between tries of records whose save failed, so that progress
    // reaches the disk once it recovers even when the player saves nothing new.
    static constexpr float SAVE_RETRY_INTERVAL = 5;

    static std::shared_ptr<SQLiteDB2> database;
    static float loadingProgress;
    static std::vector<WriteableDBTable2*> initedTables;
    static std::unique_ptr<UserDeviceTable> userDevice;
    static std::unique_ptr<UserTable> user;
    static std::unique_ptr<UserCompleteLevelTable> userCompleteLevel;
    static std::unique_ptr<UserHelpLevelTable> userHelpLevel;
    static Ref<Behaviour> initScript;
    static bool checkingUserProfileOnServer;
    static ordered_json jsonClass;  // a profile answer from a server; null when none

    // Why the database could not be opened or loaded ("" when it could), and its file.
    static std::string openError;
    static std::string databasePath;
    // What kind of problem openError is, for the advice the player gets.
    enum class OpenProblem { None, Damaged, Foreign, NoSpace, NoPermission, DiskError };
    static OpenProblem openProblem;
    static OpenProblem ClassifyOpenError(const std::exception& e);
    // After an open error: keeps the old file beside the new one under a dated name
    // ("user-2026-12-23-221500.db") and runs the start-up again on a new file. False (with
    // openError telling why) when the old file cannot be moved.
    static bool StartFresh();
    static std::string keptDatabasePath;  // where StartFresh put the old file

    // Starts the start-up sequence on the host (first call only).
    static void Init(Behaviour* inInitScript);
    static bool WasInited() { return _wasInited; }
    static void OnTableLoaded(WriteableDBTable2* loadedTable);
    static void OnTableLoading(WriteableDBTable2* loadedTable, float tableLoadingProgress);
    // Closes the database; the tables stay in memory and their saves write nothing.
    static void Shutdown();

    // Opens (or creates) the player database in `dir` and builds all four tables at once, as
    // the start-up sequence would over nine frames. For tests of other subsystems; the state
    // is dropped when the world is torn down. Returns WasInited().
    static bool InitForTests(const std::string& dir);
    // Drops every piece of state: closes the database and forgets the tables and flags.
    static void Reset();

    // The profile document: one member per table, records as objects of their columns.
    static ordered_json ExportToJSON();
    // Replaces the player tables (not the device table) from a profile document, all or
    // nothing: a malformed document raises DBError naming the table, element and member and
    // changes nothing, in the file or in memory.
    static void ImportFromJSON(const ordered_json& allTableNode);
    static void ApplyUserProfile();
    static void AllowSendProfileToServer() { _enableSendProfileToServer = true; }
    static Sequence WaitAndSaveProfile();
    static Sequence SendUserProfileToServer();
    static Sequence CheckUserProfileOnServer();
    static void SaveUserProfileToServer() {}
    // The upload body and content type prepared by the last SendUserProfileToServer.
    static std::string lastUploadBody;
    static std::string lastUploadContentType;
    static std::string UploadBody(const ordered_json& profile);

  private:
    static void failOpen(const std::exception& e);
    static Sequence InitSequence();
    static Sequence RetryWaitingSaves();
    static bool OpenDatabase();
    static void MarkTampering();
    // Ends the log checkpoints and closes the connection (which folds the log into the file).
    static void CloseDatabase();

    static int _loadingTableCount;
    static int _loadingTableTotalCount;
    static bool _wasInit;
    static bool _wasInited;
    static bool _wasOpened;
    static bool _isCheckChangeData;
    static bool _enableSendProfileToServer;
    static SequenceHandle _savingCoroutine;
    static SequenceHandle _checkingCoroutine;
    static SequenceHandle _retryCoroutine;
    static std::unique_ptr<WalCheckpointer> _checkpointer;
};

}  // namespace pp
