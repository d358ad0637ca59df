// Player database costs: saving one changed field, a raw UPDATE in its own transaction in the
// old and the new journal mode, and loading a database with 1,000 completed-level and 1,000
// hint records.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The game's save of one changed field (the player database as the game opens it: a
// write-ahead log, synchronous=NORMAL, checkpoints on a worker). Counters: the median and the
// mean of a Save() in microseconds, wall time.
void BM_Save(benchmark::State& state) {
    RegisterGameTypes();
    Log::SetEcho(false);
    std::string dir = freshDir("save");
    UserDBManager::InitForTests(dir);
    UserRecord& u = UserDBManager::user->Current();
    using clock = std::chrono::steady_clock;
    std::vector<double> times;
    int v = 0;
    for (auto _ : state) {
        ++v;
        auto t0 = clock::now();
        u.keyCount = SafeInt(v);
        u.Save();
        times.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count());
    }
    double sum = 0;
    for (double t : times) sum += t;
    state.counters["median_us"] = medianOf(times);
    state.counters["mean_us"] = sum / static_cast<double>(times.size());
    UserDBManager::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A raw UPDATE of one row between BEGIN and COMMIT on its own connection, in the journal mode
// the game used before (0: rollback journal, synchronous=FULL, SQLite's defaults) and the one
// it uses now (1: write-ahead log, synchronous=NORMAL, no automatic checkpoint).
void BM_RawUpdate(benchmark::State& state) {
    std::string dir = freshDir("raw" + std::to_string(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/raw.db").c_str(), &db);
    sqlite3_exec(
        db, "CREATE TABLE t (id INTEGER PRIMARY KEY, value TEXT); INSERT INTO t VALUES (1, '0');",
        nullptr, nullptr, nullptr);
    if (state.range(0) == 1) {
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr,
                     nullptr, nullptr);
        sqlite3_wal_autocheckpoint(db, 0);
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE t SET value = ? WHERE id = 1;", -1, &st, nullptr);
    using clock = std::chrono::steady_clock;
    std::vector<double> times;
    int v = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        std::string text = std::to_string(++v);
        sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        times.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count());
        // Keep the log from growing without end (SQLite's automatic checkpoint is off).
        if (state.range(0) == 1 && v % 1000 == 0) {
            state.PauseTiming();
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            state.ResumeTiming();
        }
    }
    state.counters["median_us"] = medianOf(times);
    sqlite3_finalize(st);
    sqlite3_close(db);
    fs::remove_all(dir);
}
BENCHMARK(BM_RawUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(500);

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

// A profile import of N completed levels (the whole document in one transaction).
void BM_ImportProfile(benchmark::State& state) {
    RegisterGameTypes();
    Log::SetEcho(false);
    std::string dir = freshDir("import");
    UserDBManager::InitForTests(dir);
    ordered_json levels = ordered_json::array();
    for (int i = 1; i <= state.range(0); ++i)
        levels.push_back({{"id", i}, {"time", 10.5 + i}, {"error", ""}});
    ordered_json doc = {{"UserCompleteLevel", levels}};
    for (auto _ : state) UserDBManager::ImportFromJSON(doc);
    if (UserDBManager::userCompleteLevel->Count() != state.range(0))
        state.SkipWithError("wrong record count");
    UserDBManager::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_ImportProfile)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
