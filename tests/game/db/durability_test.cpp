// A process killed at a random moment while it saves leaves a database that passes SQLite's
// integrity check, loads without a tamper flag, and holds at least every value whose Save()
// had returned.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/db/raw_db.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

// The child saves forever: a counter in the player record, a new hint record (which also
// rewrites the record-count hash) and a protected flag; after each Save() returns it reports
// the counter's value through the pipe.
[[noreturn]] void saveForever(const std::string& dir, int out) {
    if (!UserDBManager::InitForTests(dir)) _exit(3);
    UserRecord& u = UserDBManager::user->Current();
    for (;;) {
        int next = u.keyCount.GetValue() + 1;
        u.keyCount = SafeInt(next);
        u.isSound = !u.isSound;
        u.Save();
        UserDBManager::userHelpLevel->AddHelp(next);
        if (write(out, &next, sizeof next) != sizeof next) _exit(4);
    }
}

TEST(Durability, KilledWhileSavingLosesNothingCommitted) {
    RegisterGameTypes();
    Log::SetEcho(false);
    TempDataDir dir;
    std::mt19937 rng(12345);
    int lastAcknowledged = -1;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(dir.path, fds[1]);
        }
        close(fds[1]);
        // Wait for the first acknowledged save, then kill after a random delay.
        int value = 0;
        ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value))
            << "round " << round;
        usleep(std::uniform_int_distribution<int>(0, 20000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            lastAcknowledged = value;
        lastAcknowledged = std::max(lastAcknowledged, value);
        close(fds[0]);

        {
            RawDb raw(dir.file("user.db"));
            EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok") << "round " << round;
        }
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
        int stored = UserDBManager::user->Current().keyCount.GetValue();
        EXPECT_GE(stored, lastAcknowledged) << "round " << round;
        EXPECT_LE(stored, lastAcknowledged + 1) << "round " << round;
        EXPECT_GE(UserDBManager::userHelpLevel->GetHelp(lastAcknowledged), 1) << "round " << round;
        EXPECT_FALSE(UserDBManager::user->Current().isLocalBan) << "round " << round;
        for (WriteableDBTable2* t : UserDBManager::initedTables)
            EXPECT_FALSE(t->WasAbuseChange()) << t->TableName() << " round " << round;
        UserDBManager::Reset();
    }
}

}  // namespace
}  // namespace pp
