// Player database costs: saving one changed field against a raw UPDATE in its own
// transaction on the same file, and loading a database with 1,000 completed-level and 1,000
// hint records.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"

namespace {
using namespace pp;
namespace fs = std::filesystem;

std::string freshDir(const std::string& name) {
    std::string d =
        (fs::temp_directory_path() / ("pp_bench_" + name + "_" + std::to_string(getpid())))
            .string();
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Both writers work on the same file, alternating, so that the disk's changing fsync cost
// falls on both alike; each operation is timed on its own and the counters give the mean of
// each and their ratio. The raw writer binds the new text to a prepared UPDATE between its own
// BEGIN and COMMIT.
void BM_SaveVsRawUpdate(benchmark::State& state) {
    RegisterGameTypes();
    Log::SetEcho(false);
    std::string dir = freshDir("save");
    UserDBManager::InitForTests(dir);
    UserRecord& u = UserDBManager::user->Current();
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/user.db").c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE User SET value = ? WHERE id = 1 AND field = 'dailyRewardIndex';",
                       -1, &st, nullptr);
    using clock = std::chrono::steady_clock;
    double saveSeconds = 0, rawSeconds = 0;
    int v = 0;
    for (auto _ : state) {
        ++v;
        auto t0 = clock::now();
        u.keyCount = SafeInt(v);
        u.Save();
        auto t1 = clock::now();
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        std::string text = std::to_string(v);
        sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        auto t2 = clock::now();
        saveSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["save_us"] = saveSeconds / n * 1e6;
    state.counters["raw_update_us"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = saveSeconds / rawSeconds;
    sqlite3_finalize(st);
    sqlite3_close(db);
    UserDBManager::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveVsRawUpdate)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_LoadThousandLevelsAndHints(benchmark::State& state) {
    RegisterGameTypes();
    Log::SetEcho(false);
    std::string dir = freshDir("load");
    UserDBManager::InitForTests(dir);
    UserDBManager::database->BeginTransaction();
    for (int i = 1; i <= 1000; ++i) {
        UserDBManager::userCompleteLevel->SetCompleteLevel(i, 10.5f + i, "");
        UserDBManager::userHelpLevel->AddHelp(i);
    }
    UserDBManager::database->EndTransaction();
    for (auto _ : state) {
        if (!UserDBManager::InitForTests(dir)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(UserDBManager::userHelpLevel->Count());
    }
    if (UserDBManager::userCompleteLevel->Count() != 1000 ||
        UserDBManager::userHelpLevel->Count() != 1000)
        state.SkipWithError("wrong record count");
    UserDBManager::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadThousandLevelsAndHints)->Unit(benchmark::kMillisecond);

}  // namespace
