/*
 * Checks SQLiteDB2 against a scratch file: opening and closing, nested transactions, quoting of
 * formatted arguments, typed column reads and the bookkeeping of prepared statements. Failures are
 * mostly compared as exact DBError texts, so rewording a message in the database layer breaks
 * tests here. The fixture hands its tests an open database with an empty table t, while the test
 * of opening itself starts from a database object that has not been opened.
 */
#include <sqlite3.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/db/db_error.h"
#include "game/db/sqlite_db2.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

// Returns an empty string when nothing is thrown, so comparing with an expected message also fails
// if the call succeeds. Exceptions other than DBError pass through to the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DBError& e) {
        return e.what();
    }
    return "";
}

class SQLiteLayer : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        db.Open(dir.file("t.db"), true);
        db.Exec("CREATE TABLE t (k INTEGER, v TEXT);");
    }
    // Declared before db, so it outlives it: members are destroyed in reverse order.
    TempDataDir dir;
    SQLiteDB2 db;
};

TEST(SQLiteDB2Open, MissingFileAndTwice) {
    TempDataDir dir;
    SQLiteDB2 db;
    std::string file = dir.file("none.db");
    EXPECT_EQ(errorOf([&] { db.Open(file, false); }), "DB: '" + file + "' no such db");
    // A refused open must not leave a new file behind, which plain sqlite3_open would do.
    EXPECT_FALSE(std::filesystem::exists(file));
    db.Open(file, true);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(errorOf([&] { db.Open(file, true); }), "DB: '" + file + "' already opened");
    EXPECT_EQ(db.Exec("CREATE TABLE x (a);"), 0);
    db.Close();
    db.Close();  // closing twice is harmless
    EXPECT_EQ(db.Connection(), nullptr);
}

TEST_F(SQLiteLayer, NestedTransactionsCommitOnceAtTheOuterEnd) {
    db.BeginTransaction();
    db.BeginTransaction();
    db.Exec("INSERT INTO t VALUES (1, 'a');");
    db.EndTransaction();
    EXPECT_FALSE(sqlite3_get_autocommit(db.Connection()));  // still inside BEGIN
    db.EndTransaction();
    EXPECT_TRUE(sqlite3_get_autocommit(db.Connection()));
    EXPECT_EQ(db.TransactionDepth(), 0);

    db.BeginTransaction();
    db.BeginTransaction();
    // The refused rollback still takes one level off: depth goes from 2 to 1. The next rollback is
    // then the outer one and succeeds, which leaves nothing for EndTransaction to end.
    EXPECT_EQ(errorOf([&] { db.RollbackTransaction(); }), "DB: you can't use nested rollback");
    EXPECT_EQ(db.TransactionDepth(), 1);
    db.RollbackTransaction();
    EXPECT_EQ(errorOf([&] { db.EndTransaction(); }), "DB: unexpected EndTransaction");
    db.Close();
    EXPECT_EQ(errorOf([&] { db.BeginTransaction(); }), "DB: not ready");
}

TEST_F(SQLiteLayer, FormatArgumentsDoubleQuotes) {
    // Placeholders pick arguments by index, not by order: {1} gives 7 and {0} gives the text. The
    // outer quotes belong to the query; only the one inside the argument is doubled.
    std::vector<DBFormatArg> args{std::string("it's"), 7};
    EXPECT_EQ(SQLiteDB2::FormatQuery("INSERT INTO t VALUES ({1}, '{0}');", args),
              "INSERT INTO t VALUES (7, 'it''s');");
    db.Exec("INSERT INTO t VALUES ({1}, '{0}');", args);
    auto q = db.PrepareQuery("SELECT v FROM t WHERE k = 7;");
    ASSERT_TRUE(q->Step());
    EXPECT_EQ(q->GetString("v"), "it's");
    q->Release();
}

TEST_F(SQLiteLayer, StepsAndTypedReads) {
    auto empty = db.PrepareQuery("SELECT k FROM t;");
    EXPECT_FALSE(empty->Step());
    empty->Release();

    // Six values for five placeholders: the bool comes last, is logged as unsupported, and the row
    // is still inserted. 1 << 40 does not fit in 32 bits, so it needs GetLong.
    std::vector<DBBindArg> binds{
        std::string("text"), 5, std::int64_t{1} << 40, 2.5f, nullptr, true};
    db.Exec("CREATE TABLE all_types (s, i, l, d, n);");
    db.Exec("INSERT INTO all_types VALUES (?, ?, ?, ?, ?);", nullptr, &binds);
    EXPECT_TRUE(Log::Contains("DB: bind error, not supported type: bool"));

    auto q = db.PrepareQuery("SELECT s, i, l, d, n, s AS value FROM all_types;");
    ASSERT_TRUE(q->Step());
    EXPECT_EQ(q->GetString("s"), "text");
    EXPECT_EQ(q->GetInt("i"), 5);
    EXPECT_EQ(q->GetLong("l"), std::int64_t{1} << 40);
    EXPECT_EQ(q->GetDouble("d"), 2.5);
    EXPECT_TRUE(q->IsNULL("n"));
    EXPECT_EQ(errorOf([&] { q->GetInt("value"); }),
              "SQLite wrong field type (expecting int) : value");
    EXPECT_EQ(errorOf([&] { q->GetString("n"); }),
              "SQLite wrong field type (expecting string) : n");
    EXPECT_EQ(errorOf([&] { q->GetInt("nope"); }), "SQLite unknown field name: nope");
    EXPECT_FALSE(q->Step());
    q->Release();

    EXPECT_EQ(db.Exec("UPDATE t SET v = 'x' WHERE k = 99;"), 0);
    // rfind with position 0 yields 0 only if the message starts with this prefix.
    EXPECT_EQ(errorOf([&] {
                  db.PrepareQuery("SELEC nonsense");
              }).rfind("Error with prepare query! error:", 0),
              0u);
    // Covers the failed prepare too, which must not stay registered.
    EXPECT_EQ(db.RegisteredQueryCount(), 0u);
}

TEST_F(SQLiteLayer, CloseReleasesStatementsStillRegistered) {
    auto a = db.PrepareQuery("SELECT 1;");
    auto b = db.PrepareQuery("SELECT 2;");
    EXPECT_EQ(db.RegisteredQueryCount(), 2u);
    db.Close();
    EXPECT_TRUE(a->IsReleased());
    EXPECT_TRUE(b->IsReleased());
    EXPECT_EQ(db.RegisteredQueryCount(), 0u);
}

}  // namespace
}  // namespace pp
