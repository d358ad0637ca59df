/*
 * Turns commits on one SQLite connection into checkpoints on a second connection owned by a worker
 * thread. Start switches the journal mode and installs a hook; the hook calls Request, which sets
 * a flag under _mutex and wakes run(). The worker clears the flag and checkpoints with the mutex
 * released. Stop raises a second flag and joins the thread, after a pending request has been
 * served.
 */
#include "game/db/wal_checkpointer.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/log.h"

namespace pp {

namespace {
// Runs on the committing thread. Any other return code would surface as an error of the statement
// that committed.
int onCommit(void* self, sqlite3*, const char*, int) {
    static_cast<WalCheckpointer*>(self)->Request();
    return SQLITE_OK;
}
}  // namespace

// _thread is the last member declared, so the mutex, the condition variable and the flags exist
// before run() uses them.
WalCheckpointer::WalCheckpointer(std::string file, int delayMs)
    : _file(std::move(file)), _delayMs(delayMs), _thread([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    Stop();
}

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(sqlite3* db, const std::string& file) {
    std::string mode;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL;", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (mode != "wal") {
        Log::Warning("Player database: '" + file +
                     "' keeps its rollback journal (no write-ahead log): " + sqlite3_errmsg(db));
        return nullptr;
    }
    // In WAL mode NORMAL syncs only at checkpoints: a commit is safe from a process kill once it
    // returns; a power loss can take the commits made since the last checkpoint.
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
    auto checkpointer = std::make_unique<WalCheckpointer>(file);
    checkpointer->Bind(db);
    return checkpointer;
}

// SQLite keeps the raw pointer, so the hook must be removed before this object is destroyed.
void WalCheckpointer::Bind(sqlite3* db) {
    sqlite3_wal_hook(db, onCommit, this);
}

void WalCheckpointer::Unbind(sqlite3* db) {
    if (db) sqlite3_wal_hook(db, nullptr, nullptr);
}

void WalCheckpointer::Request() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _requested = true;
    }
    _wake.notify_one();
}

void WalCheckpointer::Stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_thread.joinable()) return;
        _stopping = true;
    }
    _wake.notify_one();
    // Joined without the mutex, which the worker needs to finish.
    _thread.join();
}

std::uint64_t WalCheckpointer::completed() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _completed;
}

void WalCheckpointer::run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _requested || _stopping; });
        // The delay counts from the wake-up: commits at 0, 50 and 150 ms share the checkpoint at
        // about 200 ms.
        if (!_stopping)  // let a burst of commits gather into one checkpoint
            _wake.wait_for(lock, std::chrono::milliseconds(_delayMs), [this] { return _stopping; });
        if (_requested) {
            // Cleared before the checkpoint, so a commit made during it asks for another round.
            _requested = false;
            // The commit hook takes the same mutex; holding it here would make commits wait for
            // the disk.
            lock.unlock();
            checkpoint();
            lock.lock();
            ++_completed;
        }
        if (_stopping) break;
    }
    lock.unlock();
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

void WalCheckpointer::checkpoint() {
    // Opened at the first checkpoint and then reused. A failed open can still return a handle,
    // which has to be closed; the next request tries again.
    if (!_db && sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Log::Warning("Player database: the log checkpoint cannot open '" + _file +
                     "': " + (_db ? sqlite3_errmsg(_db) : "out of memory"));
        sqlite3_close(_db);
        _db = nullptr;
        return;
    }
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::Warning("Player database: log checkpoint failed: " + std::string(sqlite3_errmsg(_db)));
}

}  // namespace pp
