#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "EventStore.h"
#include "Migrations.h"
#include "support/TestEnvironment.h"

namespace sw::collector {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(MigrationsTest, EachStoreGetsTheSharedStatementsAndItsOwnLines) {
  const std::vector<MigrationFile> files = {
      {"0002_more.sql", "ALTER TABLE t ADD COLUMN b INTEGER;\n"},
      {"0001_first.sql",
       "-- a comment; not a statement\nCREATE TABLE t(\n  a INTEGER);\n"
       "-- postgresql: ALTER TABLE t ADD COLUMN seq BIGSERIAL;\n-- sqlite: SELECT 1;\n"}};
  std::vector<Migration> pg, lite;
  std::string error;
  ASSERT_TRUE(MigrationsFor("postgresql", files, pg, error)) << error;
  ASSERT_TRUE(MigrationsFor("sqlite", files, lite, error)) << error;
  ASSERT_EQ(pg.size(), 2u);
  EXPECT_EQ(pg[0].version, 1);
  EXPECT_THAT(pg[0].statements,
              ElementsAre("CREATE TABLE t(\n  a INTEGER)", "ALTER TABLE t ADD COLUMN seq BIGSERIAL"));
  EXPECT_THAT(lite[0].statements, ElementsAre("CREATE TABLE t(\n  a INTEGER)", "SELECT 1"));
  EXPECT_THAT(lite[1].statements, ElementsAre("ALTER TABLE t ADD COLUMN b INTEGER"));
}

TEST(MigrationsTest, AFileThatCannotBeOrderedOrEndedIsRefusedByName) {
  const struct {
    std::vector<MigrationFile> files;
    const char* says;
  } cases[] = {
      {{{"events.sql", "SELECT 1;\n"}}, "migrations/events.sql: the name must begin with its version"},
      {{{"0001_a.sql", "SELECT 1;\n"}, {"1_b.sql", "SELECT 2;\n"}}, "version 1 is also 0001_a.sql"},
      {{{"0001_a.sql", "SELECT 1;\nSELECT 2\n"}}, "migrations/0001_a.sql: the last statement does not end"},
  };
  for (const auto& c : cases) {
    std::vector<Migration> out;
    std::string error;
    EXPECT_FALSE(MigrationsFor("sqlite", c.files, out, error)) << c.says;
    EXPECT_THAT(error, HasSubstr(c.says));
  }
}

TEST(MigrationsTest, TheShippedFilesReadForBothStores) {
  for (const char* dialect : {"sqlite", "postgresql"}) {
    std::vector<Migration> out;
    std::string error;
    ASSERT_TRUE(MigrationsFor(dialect, MigrationFiles(), out, error)) << error;
    ASSERT_FALSE(out.empty());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].version, static_cast<int>(i + 1)) << out[i].name;
  }
}

// A database the collector made before it had migrations keeps its events
// and gets what it lacks; opened again, nothing is applied twice.
TEST(MigrationsTest, ADatabaseFromBeforeMigrationsIsBroughtUpToDate) {
  const struct {
    const char* name;
    const char* schema;
  } cases[] = {
      {"without the budget",
       "CREATE TABLE events(id TEXT PRIMARY KEY, device TEXT NOT NULL, time INTEGER NOT NULL,"
       " event TEXT NOT NULL, level INTEGER NOT NULL, moves_left INTEGER, received INTEGER NOT NULL);"},
      {"with the budget",
       "CREATE TABLE events(id TEXT PRIMARY KEY, device TEXT NOT NULL, time INTEGER NOT NULL,"
       " event TEXT NOT NULL, level INTEGER NOT NULL, moves_left INTEGER, received INTEGER NOT NULL,"
       " move_add INTEGER, move_budget INTEGER);"},
  };
  for (const auto& c : cases) {
    const fs::path dir = sw::testing::UniqueTempDir("sw-migrate");
    const fs::path file = dir / "old.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql =
        std::string(c.schema) +
        "CREATE TABLE devices(device TEXT PRIMARY KEY, dropped INTEGER NOT NULL, last_seen "
        "INTEGER NOT NULL);"
        "INSERT INTO events(id, device, time, event, level, received) VALUES('d-1', 'd', 1, "
        "'level_started', 3, 1);";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    for (int open = 0; open < 2; ++open) {
      EventStore store;
      std::string error;
      ASSERT_TRUE(store.Open(file, error)) << c.name << ": " << error;
      EXPECT_THAT(store.Migrations(), ElementsAre(1, 2, 3, 4)) << c.name;
      EXPECT_THAT(store.Ids(), ElementsAre("d-1")) << c.name;
      const auto levels = store.Levels(10, error);
      ASSERT_EQ(levels.size(), 1u) << c.name << ": " << error;
      EXPECT_EQ(levels[0].started, 1);
      EXPECT_FALSE(levels[0].addition);
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace sw::collector
