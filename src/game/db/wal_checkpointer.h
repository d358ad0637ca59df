// Moves the player database's write-ahead log into the database file on a worker thread, so
// that no frame ever waits for it.
//
// The main connection runs in WAL mode with synchronous=NORMAL: a commit appends its pages to
// "user.db-wal" and returns without an fsync (tens of microseconds). A commit survives a process
// kill as soon as it returns; what makes it survive a power loss is the checkpoint, which fsyncs
// the log, copies it into the file and fsyncs the file. SQLite would run that checkpoint inside
// the commit that crosses its threshold; instead the main connection's commit hook only wakes
// this worker, which checkpoints on its own connection shortly after (PASSIVE: it never waits
// for, nor blocks, the main connection's writes). Stop() joins the worker; the connection that
// closes last folds the log back into the file, so a closed game leaves one file.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace pp {

class WalCheckpointer {
  public:
    // `delayMs`: how long after a commit the worker waits before checkpointing, so that a
    // burst of saves costs one checkpoint.
    explicit WalCheckpointer(std::string file, int delayMs = 200);
    // Switches `db` (open on `file`, no transaction open) to WAL with synchronous=NORMAL and
    // binds a new checkpointer to it. Returns null, leaving the connection in its rollback
    // journal with full sync, when the file cannot use a log (a folder that cannot hold it).
    static std::unique_ptr<WalCheckpointer> Start(sqlite3* db, const std::string& file);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Makes `db`'s commits wake the worker (replaces SQLite's automatic checkpoint). The
    // connection must outlive the binding or be unbound with Unbind first.
    void Bind(sqlite3* db);
    static void Unbind(sqlite3* db);
    // Asks for a checkpoint soon; never blocks on the disk.
    void Request();
    // Runs any requested checkpoint now, then ends the worker. Called once at shutdown.
    void Stop();
    // Checkpoints completed so far (tests and benchmarks read it).
    std::uint64_t completed() const;

  private:
    void run();
    void checkpoint();

    std::string _file;
    int _delayMs;
    sqlite3* _db = nullptr;  // the worker's own connection, used only on the worker
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _requested = false;
    bool _stopping = false;
    std::uint64_t _completed = 0;
    std::thread _thread;
};

}  // namespace pp
