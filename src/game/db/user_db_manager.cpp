#include "game/db/user_db_manager.h"

#include <sqlite3.h>

#include <filesystem>

#include <fmt/format.h>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/db/db_error.h"
#include "game/db/db_manager.h"
#include "game/db/save_status.h"
#include "game/db/sqlite_query2.h"
#include "platform/clock/clock.h"
#include "platform/platform.h"

namespace pp {
namespace fs = std::filesystem;

std::shared_ptr<SQLiteDB2> UserDBManager::database;
float UserDBManager::loadingProgress = 0;
std::vector<WriteableDBTable2*> UserDBManager::initedTables;
std::unique_ptr<UserDeviceTable> UserDBManager::userDevice;
std::unique_ptr<UserTable> UserDBManager::user;
std::unique_ptr<UserCompleteLevelTable> UserDBManager::userCompleteLevel;
std::unique_ptr<UserHelpLevelTable> UserDBManager::userHelpLevel;
Ref<Behaviour> UserDBManager::initScript;
bool UserDBManager::checkingUserProfileOnServer = false;
ordered_json UserDBManager::jsonClass;
std::string UserDBManager::openError;
UserDBManager::OpenProblem UserDBManager::openProblem = UserDBManager::OpenProblem::None;
std::string UserDBManager::keptDatabasePath;
std::string UserDBManager::databasePath;
std::string UserDBManager::lastUploadBody;
std::string UserDBManager::lastUploadContentType;
int UserDBManager::_loadingTableCount = 0;
int UserDBManager::_loadingTableTotalCount = 4;
bool UserDBManager::_wasInit = false;
bool UserDBManager::_wasInited = false;
bool UserDBManager::_wasOpened = false;
bool UserDBManager::_isCheckChangeData = false;
bool UserDBManager::_enableSendProfileToServer = false;
SequenceHandle UserDBManager::_savingCoroutine;
SequenceHandle UserDBManager::_checkingCoroutine;
SequenceHandle UserDBManager::_retryCoroutine;
std::unique_ptr<WalCheckpointer> UserDBManager::_checkpointer;

namespace {
void hookReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    World::AddResetHook([] { UserDBManager::Reset(); });
}
}  // namespace

void UserDBManager::Reset() {
    _savingCoroutine.Stop();
    _checkingCoroutine.Stop();
    _retryCoroutine.Stop();
    CloseDatabase();
    userHelpLevel.reset();
    userCompleteLevel.reset();
    user.reset();
    userDevice.reset();
    database.reset();
    initedTables.clear();
    initScript = nullptr;
    loadingProgress = 0;
    _loadingTableCount = 0;
    _loadingTableTotalCount = 4;
    _wasInit = _wasInited = _wasOpened = _isCheckChangeData = false;
    _enableSendProfileToServer = checkingUserProfileOnServer = false;
    jsonClass = nullptr;
    openError.clear();
    openProblem = OpenProblem::None;
    databasePath.clear();
    keptDatabasePath.clear();
    lastUploadBody.clear();
    lastUploadContentType.clear();
    SaveStatus::Reset();
}

void UserDBManager::Init(Behaviour* inInitScript) {
    if (_wasInit) return;
    hookReset();
    initScript = inInitScript;
    _wasInit = true;
    if (inInitScript) inInitScript->StartSequence(InitSequence());
}

void UserDBManager::OnTableLoaded(WriteableDBTable2* loadedTable) {
    ++_loadingTableCount;
    loadingProgress = static_cast<float>(_loadingTableCount) / _loadingTableTotalCount;
    if (loadedTable && loadedTable->WasAbuseChange()) _isCheckChangeData = true;
}

void UserDBManager::OnTableLoading(WriteableDBTable2*, float tableLoadingProgress) {
    loadingProgress = (_loadingTableCount + tableLoadingProgress) / _loadingTableTotalCount;
}

void UserDBManager::Shutdown() {
    // The last chance for records whose save failed while the game ran.
    if (database && _wasOpened && SaveStatus::WaitingCount() > 0) SaveStatus::Retry();
    if (database && _wasOpened) {
        _wasOpened = false;
        CloseDatabase();
        database.reset();
    }
}

namespace {
// A new database file is made beside its final name and renamed into place once SQLite has
// written its header, so that "user.db" is never an empty file left by a stopped process: an
// empty "user.db" is damage, reported and left alone.
void createDatabaseFile(const fs::path& file) {
    fs::path tmp = file;
    tmp += ".new";
    std::error_code ec;
    fs::remove(tmp, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA user_version = 1;", nullptr, nullptr, nullptr);
    std::string err = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        fs::remove(tmp, ec);
        throw DBError("cannot create '" + file.string() + "': " + err, rc);
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw DBError("cannot create '" + file.string() + "': " + ec.message());
    }
}

// Starts a write and rolls it back: fails when the file or its folder cannot be written (the
// journal is created beside the file), before any table is built on a database that could
// never save.
void probeWritable(SQLiteDB2& db) {
    if (sqlite3_db_readonly(db.Connection(), "main") == 1)
        throw DBError("the file is read-only", SQLITE_READONLY);
    db.Exec("BEGIN IMMEDIATE;");
    try {
        auto q = db.PrepareQuery("PRAGMA user_version;");
        int version = q->Step() ? q->GetIntAt(0) : 0;
        q->Release();
        db.Exec("PRAGMA user_version = " + std::to_string(version) + ";");
        db.Exec("ROLLBACK;");
    } catch (...) {
        db.AbortTransaction();
        throw;
    }
}
// Refuses a database whose player tables have another layout before anything is written to
// it (a file of another program, or of a version that stores things differently).
void checkLayout(SQLiteDB2& db, const std::string& path) {
    for (const char* table : {"UserDevice", "User", "UserCompleteLevel", "UserHelpLevel"}) {
        auto q = db.PrepareQuery(std::string("PRAGMA table_info(\"") + table + "\");");
        std::vector<std::string> columns;
        while (q->Step()) columns.push_back(q->GetString("name"));
        q->Release();
        if (columns.empty() || columns == std::vector<std::string>{"id", "field", "value"})
            continue;
        std::string list;
        for (const auto& c : columns) list += (list.empty() ? "" : ", ") + c;
        throw ForeignDatabaseError("'" + path +
                                   "' is not a progress file of this game: its table " + table +
                                   " has the columns (" + list + ")");
    }
}
}  // namespace

UserDBManager::OpenProblem UserDBManager::ClassifyOpenError(const std::exception& e) {
    if (dynamic_cast<const ForeignDatabaseError*>(&e)) return OpenProblem::Foreign;
    const auto* dbError = dynamic_cast<const DBError*>(&e);
    switch (SaveStatus::Classify(dbError ? dbError->code() : 0)) {
        case SaveFailure::NoSpace:
            return OpenProblem::NoSpace;
        case SaveFailure::NoPermission:
            return OpenProblem::NoPermission;
        default:
            break;
    }
    // SQLite's I/O errors are the device failing to read or write, not damage in the file.
    if (dbError && (dbError->code() & 0xff) == SQLITE_IOERR) return OpenProblem::DiskError;
    return OpenProblem::Damaged;
}

void UserDBManager::failOpen(const std::exception& e) {
    openError = e.what();
    openProblem = ClassifyOpenError(e);
}

void UserDBManager::CloseDatabase() {
    if (_checkpointer) {
        if (database) WalCheckpointer::Unbind(database->Connection());
        _checkpointer->Stop();
        _checkpointer.reset();
    }
    if (database) database->Close();
}

namespace {
// A "user.db" that is a symbolic link stands for the file it points at, also while that file
// does not exist yet: the new database is made there, not in place of the link.
fs::path followLinks(fs::path file) {
    std::error_code ec;
    for (int hops = 0; hops < 8 && fs::is_symlink(file, ec); ++hops) {
        fs::path target = fs::read_symlink(file, ec);
        if (ec) break;
        file = target.is_absolute() ? target : (file.parent_path() / target).lexically_normal();
    }
    return file;
}
}  // namespace

bool UserDBManager::OpenDatabase() {
    hookReset();
    const fs::path folder = Platform::DataDir();
    fs::path file = followLinks(folder / UserDBFilename);
    databasePath = file.string();
    database = std::make_shared<SQLiteDB2>();
    try {
        std::error_code ec;
        if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
            throw DBError("the data folder '" + folder.string() + "' is a file", SQLITE_CANTOPEN);
        bool exists = fs::exists(file, ec);
        if (exists && fs::is_directory(file, ec))
            throw DBError("'" + databasePath + "' is a folder");
        // A device, a pipe or a socket is never opened: SQLite would write its journal beside
        // it, and reading it can block or yield nothing.
        if (exists && !fs::is_regular_file(file, ec))
            throw DBError("'" + databasePath + "' is not a regular file");
        if (exists && fs::file_size(file, ec) == 0 && !ec)
            throw DBError("'" + databasePath + "' is empty: the file is damaged");
        if (!exists) createDatabaseFile(file);
        database->Open(databasePath, true);
        checkLayout(*database, databasePath);
        // Saves commit to a write-ahead log without waiting for the disk; a worker moves the
        // log into the file (see WalCheckpointer).
        _checkpointer = WalCheckpointer::Start(database->Connection(), databasePath);
        probeWritable(*database);
    } catch (const std::exception& e) {
        Log::Info("Error open user DB");
        failOpen(e);
        Log::Error("Player database: " + openError);
        CloseDatabase();
        return false;
    }
    _wasOpened = true;
    _loadingTableCount = 0;
    _loadingTableTotalCount = 4;
    loadingProgress = 0;
    return true;
}

void UserDBManager::MarkTampering() {
    UserRecord& u = user->Current();
    if (!u.isLocalBan) {
        u.isLocalBan = true;
        u.Save();
    }
}

Sequence UserDBManager::InitSequence() {
    if (!OpenDatabase()) co_return;
    // A table that cannot be loaded ends the start-up: the reason is kept, the connection
    // closed, and nothing more is written.
    auto step = [](auto&& build) {
        try {
            build();
            return true;
        } catch (const std::exception& e) {
            failOpen(e);
            Log::Error("Player database '" + databasePath + "': " + openError);
            Shutdown();
            return false;
        }
    };
    if (!step([] {
            userDevice = std::make_unique<UserDeviceTable>();
            OnTableLoaded(userDevice.get());
        }))
        co_return;
    co_await WaitFrame{};
    if (!step([] {
            user = std::make_unique<UserTable>();
            OnTableLoaded(user.get());
        }))
        co_return;
    co_await WaitFrame{};
    if (!step([] {
            userCompleteLevel = std::make_unique<UserCompleteLevelTable>();
            OnTableLoaded(userCompleteLevel.get());
        }))
        co_return;
    co_await WaitFrame{};
    if (!step([] {
            userHelpLevel = std::make_unique<UserHelpLevelTable>();
            OnTableLoaded(userHelpLevel.get());
        }))
        co_return;
    co_await WaitFrame{};
    if (static_cast<int>(initedTables.size()) != _loadingTableTotalCount)
        Log::Error("Error table count after load");
    std::vector<WriteableDBTable2*> tables = initedTables;
    for (WriteableDBTable2* t : tables) {
        t->OnLoadComplete();
        co_await WaitFrame{};
    }
    _wasInited = true;
    if (!step([] {
            if (_isCheckChangeData) MarkTampering();
            if (!DBManager::hashCheckContainer.empty()) MarkTampering();
        }))
        co_return;
    if (Behaviour* host = initScript.get()) {
        _retryCoroutine.Stop();
        _retryCoroutine = host->StartSequence(RetryWaitingSaves());
    }
}

// Runs for as long as the database is open. A retry that fails for the same reason says
// nothing new; one that works tells the listeners once.
Sequence UserDBManager::RetryWaitingSaves() {
    while (true) {
        co_await WaitUntil{[] { return SaveStatus::WaitingCount() > 0; }};
        co_await WaitSeconds{SAVE_RETRY_INTERVAL};
        if (!database || !_wasOpened) co_return;
        if (SaveStatus::WaitingCount() > 0) SaveStatus::Retry();
    }
}

bool UserDBManager::InitForTests(const std::string& dir) {
    Reset();
    hookReset();
    Platform::SetDataDir(dir);
    _wasInit = true;
    if (!OpenDatabase()) return false;
    try {
        userDevice = std::make_unique<UserDeviceTable>();
        OnTableLoaded(userDevice.get());
        user = std::make_unique<UserTable>();
        OnTableLoaded(user.get());
        userCompleteLevel = std::make_unique<UserCompleteLevelTable>();
        OnTableLoaded(userCompleteLevel.get());
        userHelpLevel = std::make_unique<UserHelpLevelTable>();
        OnTableLoaded(userHelpLevel.get());
        for (WriteableDBTable2* t : std::vector<WriteableDBTable2*>(initedTables))
            t->OnLoadComplete();
        _wasInited = true;
        if (_isCheckChangeData) MarkTampering();
    } catch (const std::exception& e) {
        failOpen(e);
        Shutdown();
        return false;
    }
    return true;
}

// The damaged or foreign file moves aside under a dated name (with the journal files SQLite
// keeps beside it, which belong to it), and start-up runs again on a new file.
bool UserDBManager::StartFresh() {
    if (openError.empty() || !initScript) return false;
    CloseDatabase();
    database.reset();
    userHelpLevel.reset();
    userCompleteLevel.reset();
    user.reset();
    userDevice.reset();
    initedTables.clear();
    // What moves aside is the folder's own entry: for a link, the link, never what it points
    // at (which stays as it is, journal and all).
    const fs::path file = fs::path(Platform::DataDir()) / UserDBFilename;
    LocalCalendarTime t = Clock::LocalNow();
    const std::string stamp = fmt::format("{:04d}-{:02d}-{:02d}-{:02d}{:02d}{:02d}", t.year,
                                          t.month, t.day, t.hour, t.minute, t.second);
    const std::string kept = file.stem().string() + "-" + stamp + file.extension().string();
    std::error_code ec;
    if (fs::exists(file.parent_path() / kept, ec)) {
        openError = "'" + (file.parent_path() / kept).string() + "' exists already";
        return false;
    }
    fs::rename(file, file.parent_path() / kept, ec);
    if (ec) {
        openError = "cannot keep the old file as '" + kept + "': " + ec.message();
        openProblem =
            ec == std::errc::no_space_on_device ? OpenProblem::NoSpace : OpenProblem::NoPermission;
        return false;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = file.string() + suffix;
        if (fs::exists(side, ec))
            fs::rename(side, (file.parent_path() / kept).string() + suffix, ec);
    }
    Log::Info("Player database: the old file is kept as " + kept + "; starting with new progress");
    keptDatabasePath = (file.parent_path() / kept).string();
    openError.clear();
    openProblem = OpenProblem::None;
    _isCheckChangeData = false;
    _loadingTableCount = 0;
    Behaviour* host = initScript.get();
    _wasInit = false;
    Init(host);
    return true;
}

}  // namespace pp
