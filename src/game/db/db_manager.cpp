#include "game/db/db_manager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/db/detail/sha1_hex.h"
#include "game/db/user_db_manager.h"
#include "platform/platform.h"

namespace pp {
namespace fs = std::filesystem;

std::shared_ptr<SQLiteDB2> DBManager::database;
float DBManager::loadingProgress = 0;
std::string DBManager::hashCheckContainer;
std::vector<DBTable*> DBManager::loadedTableList;
std::string DBManager::streamingAssetsPath;
std::string DBManager::temporaryCachePath;
int DBManager::_loadingTableCount = 0;
int DBManager::_loadingTableTotalCount = 0;
bool DBManager::_wasInit = false;
bool DBManager::_wasInited = false;
std::string DBManager::_gameDbPath;

void DBManager::Reset() {
    database.reset();
    loadingProgress = 0;
    hashCheckContainer.clear();
    loadedTableList.clear();
    streamingAssetsPath.clear();
    temporaryCachePath.clear();
    _loadingTableCount = _loadingTableTotalCount = 0;
    _wasInit = _wasInited = false;
    _gameDbPath.clear();
}

void DBManager::Init(Behaviour* initScript) {
    if (_wasInit) return;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { DBManager::Reset(); });
    }
    _wasInit = true;
    if (initScript) initScript->StartSequence(InitWithDelay(initScript));
}

Sequence DBManager::InitWithDelay(Behaviour* initScript) {
    Ref<Behaviour> host = initScript;
    co_await WaitFrame{};
    _wasInited = true;
    UserDBManager::Init(host.get());
}

void DBManager::OnTableLoaded(DBTable* table) {
    loadedTableList.push_back(table);
    ++_loadingTableCount;
    loadingProgress = _loadingTableTotalCount > 0
                          ? static_cast<float>(_loadingTableCount) / _loadingTableTotalCount
                          : 1.f;
}

namespace {
struct ReadResult {
    bool ok = false;
    std::string bytes;
    std::string error;
};

ReadResult readWhole(const std::string& file) {
    ReadResult r;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        r.error = "cannot read '" + file + "'";
        return r;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    r.bytes = ss.str();
    r.ok = true;
    return r;
}

bool ready(const std::future<ReadResult>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
}  // namespace

Sequence DBManager::GetGameDbFilename() {
    _gameDbPath.clear();
    std::string packaged =
        streamingAssetsPath.empty() ? Resources::Root() + "/StreamingAssets" : streamingAssetsPath;
    auto versionRead = std::async(std::launch::async, readWhole, packaged + "/db_ver");
    co_await WaitUntil{[&] { return ready(versionRead); }};
    ReadResult version = versionRead.get();
    if (!version.ok) {
        Log::Error("DB: not found game db version: " + version.error);
        co_return;
    }
    std::string v = version.bytes;
    auto ws = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!v.empty() && ws(v.back())) v.pop_back();
    size_t b = 0;
    while (b < v.size() && ws(v[b])) ++b;
    v = v.substr(b);
    if (v.empty()) {
        Log::Error("DB: game db version is empty");
        co_return;
    }
    std::string name = "game_" + v + ".db";
    std::string cache =
        temporaryCachePath.empty() ? Platform::DataDir() + "/cache" : temporaryCachePath;
    std::string target = cache + "/" + name;
    // Read and copy on the worker; the copy replaces any file of that name.
    auto copy = std::async(std::launch::async, [src = packaged + "/" + name, cache, target] {
        ReadResult r = readWhole(src);
        if (!r.ok) return r;
        std::error_code ec;
        fs::create_directories(cache, ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(r.bytes.data(), static_cast<std::streamsize>(r.bytes.size()));
        if (!out) {
            r.ok = false;
            r.error = "cannot write '" + target + "'";
        }
        return r;
    });
    co_await WaitUntil{[&] { return ready(copy); }};
    ReadResult db = copy.get();
    if (!db.ok) {
        // A failed write is reported like a failed read: the routine ends without a path.
        Log::Error("DB: not found game db: " + db.error);
        co_return;
    }
    _gameDbPath = target;
}

std::string DBManager::GetHash(const std::vector<std::uint8_t>& input) {
    return Sha1Hex(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
}

std::string DBManager::CalculateHash(const std::string& fileName) {
    ReadResult r = readWhole(fileName);
    if (!r.ok) throw std::runtime_error(r.error);
    return Sha1Hex(r.bytes);
}

}  // namespace pp
