// The persistence subsystem's entry point at start-up, and the pieces of a packaged, read-only
// game database: locating the versioned file among the packaged data files ("db_ver" names
// "game_{v}.db"), copying it to the cache folder, and SHA-1 hashing of files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence.h"
#include "game/db/sqlite_db2.h"

namespace pp {

class Behaviour;
class DBTable;

class DBManager {
  public:
    enum class AbuseCode : std::int32_t {
        ChangedGameDb = 101,
        ChangedFieldInUserDb = 102,
        ChangedDeviceId = 103,
        ChangedLocalTime = 104,
    };

    static std::shared_ptr<SQLiteDB2> database;  // the game database; never opened today
    static float loadingProgress;
    // A game-database integrity verdict; not empty marks the player as tampering.
    static std::string hashCheckContainer;
    static std::vector<DBTable*> loadedTableList;
    // Where packaged data files are read from and where the game database is copied to;
    // default to assets/StreamingAssets and the data folder's "cache".
    static std::string streamingAssetsPath;
    static std::string temporaryCachePath;

    // First call only: waits one frame on the host, then starts the player database.
    static void Init(Behaviour* initScript);
    static bool WasInited() { return _wasInited; }
    static void OnTableLoaded(DBTable* table);

    // Locates the packaged game database and copies it to the cache folder; the files are read
    // and written on a worker thread while the sequence waits frame by frame.
    static Sequence GetGameDbFilename();
    static const std::string& gameDbPath() { return _gameDbPath; }

    static std::string GetHash(const std::vector<std::uint8_t>& input);
    // SHA-1 of a file's bytes as 40 lowercase hex digits; raises std::runtime_error when the
    // file cannot be read.
    static std::string CalculateHash(const std::string& fileName);

    static void Reset();

  private:
    static Sequence InitWithDelay(Behaviour* initScript);

    static int _loadingTableCount;
    static int _loadingTableTotalCount;
    static bool _wasInit;
    static bool _wasInited;
    static std::string _gameDbPath;
};

}  // namespace pp
