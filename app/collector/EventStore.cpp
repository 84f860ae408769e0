#include "EventStore.h"

#include <sqlite3.h>

#include <algorithm>

namespace sw::collector {
namespace {

// Finalizes a statement when it leaves scope.
struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

}  // namespace

EventStore::~EventStore() {
  sqlite3_finalize(insertEvent_);
  sqlite3_finalize(upsertDevice_);
  if (reader_) sqlite3_close(reader_);
  if (db_) sqlite3_close(db_);
}

bool EventStore::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return false;
}

sqlite3_stmt* EventStore::Prepare(sqlite3* db, const char* sql, std::string& error) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return nullptr;
  }
  return s;
}

bool EventStore::Open(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "cannot be opened");
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  // WAL keeps a committed batch through a killed process and lets the
  // report read while batches come in.
  const bool ok = Exec(
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS events("
      "  id TEXT PRIMARY KEY, device TEXT NOT NULL, time INTEGER NOT NULL,"
      "  event TEXT NOT NULL, level INTEGER NOT NULL, moves_left INTEGER,"
      "  received INTEGER NOT NULL, move_add INTEGER, move_budget INTEGER);"
      "CREATE INDEX IF NOT EXISTS events_level ON events(level, event);"
      "CREATE TABLE IF NOT EXISTS devices("
      "  device TEXT PRIMARY KEY, dropped INTEGER NOT NULL, last_seen INTEGER NOT NULL);",
      error);
  if (!ok || !AddBudgetColumns(error)) {
    error = file.string() + ": " + error;
    return false;
  }
  insertEvent_ =
      Prepare(db_,
              "INSERT OR IGNORE INTO events(id, device, time, event, level, moves_left, received, move_add, "
              "move_budget) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
              error);
  upsertDevice_ =
      Prepare(db_,
              "INSERT INTO devices(device, dropped, last_seen) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(device) DO UPDATE SET dropped = max(dropped, excluded.dropped), last_seen = "
              "excluded.last_seen",
              error);
  if (sqlite3_open_v2(file.c_str(), &reader_, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    error = file.string() + ": " + (reader_ ? sqlite3_errmsg(reader_) : "cannot be opened for reading");
    return false;
  }
  sqlite3_busy_timeout(reader_, 5000);
  return insertEvent_ && upsertDevice_;
}

// A database made before events carried their move budget gets the columns,
// empty (unknown) for the events it holds.
bool EventStore::AddBudgetColumns(std::string& error) {
  bool hasAdd = false, hasBudget = false;
  {
    Statement q{Prepare(db_, "SELECT name FROM pragma_table_info('events')", error)};
    if (!q.s) return false;
    while (sqlite3_step(q.s) == SQLITE_ROW) {
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
      hasAdd = hasAdd || name == "move_add";
      hasBudget = hasBudget || name == "move_budget";
    }
  }
  return (hasAdd || Exec("ALTER TABLE events ADD COLUMN move_add INTEGER", error)) &&
         (hasBudget || Exec("ALTER TABLE events ADD COLUMN move_budget INTEGER", error));
}

bool EventStore::Store(const Batch& batch, int64_t receivedMs, StoreResult& result, std::string& error) {
  std::lock_guard lock(mutex_);
  result = {};
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
  auto fail = [&] {
    error = sqlite3_errmsg(db_);
    std::string ignored;
    Exec("ROLLBACK", ignored);
    return false;
  };
  for (const QueuedEvent& e : batch.events) {
    sqlite3_reset(insertEvent_);
    sqlite3_bind_text(insertEvent_, 1, e.id.c_str(), static_cast<int>(e.id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insertEvent_, 2, batch.device.c_str(), static_cast<int>(batch.device.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(insertEvent_, 3, e.timeMs);
    sqlite3_bind_text(insertEvent_, 4, AnalyticsEventName(e.event.type), -1, SQLITE_STATIC);
    sqlite3_bind_int(insertEvent_, 5, e.event.level);
    if (e.movesLeft)
      sqlite3_bind_int(insertEvent_, 6, *e.movesLeft);
    else
      sqlite3_bind_null(insertEvent_, 6);
    sqlite3_bind_int64(insertEvent_, 7, receivedMs);
    if (e.budget) {
      sqlite3_bind_int(insertEvent_, 8, e.budget->addition);
      sqlite3_bind_int(insertEvent_, 9, e.budget->total);
    } else {
      sqlite3_bind_null(insertEvent_, 8);
      sqlite3_bind_null(insertEvent_, 9);
    }
    if (sqlite3_step(insertEvent_) != SQLITE_DONE) return fail();
    if (sqlite3_changes(db_) == 1)
      ++result.stored;
    else
      ++result.repeated;
  }
  sqlite3_reset(upsertDevice_);
  sqlite3_bind_text(upsertDevice_, 1, batch.device.c_str(), static_cast<int>(batch.device.size()),
                    SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsertDevice_, 2,
                     static_cast<sqlite3_int64>(std::min<uint64_t>(batch.dropped, INT64_MAX)));
  sqlite3_bind_int64(upsertDevice_, 3, receivedMs);
  if (sqlite3_step(upsertDevice_) != SQLITE_DONE) return fail();
  return Exec("COMMIT", error) || fail();
}

std::vector<LevelCounts> EventStore::Levels(int lastLevel, std::string& error) {
  std::lock_guard lock(readMutex_);
  std::vector<LevelCounts> rows;
  Statement q{
      Prepare(reader_,
              "SELECT level, move_add, max(rowid),"
              "  sum(event = 'level_started'), sum(event = 'level_completed'), sum(event = 'level_failed'),"
              "  sum(event = 'level_completed' AND moves_left IS NOT NULL),"
              "  total(CASE WHEN event = 'level_completed' THEN moves_left END),"
              "  min(CASE WHEN event = 'level_completed' THEN moves_left END),"
              "  max(CASE WHEN event = 'level_completed' THEN moves_left END) "
              "FROM events WHERE level <= ?1 GROUP BY level, move_add ORDER BY level, move_add",
              error)};
  if (!q.s) return rows;
  sqlite3_bind_int(q.s, 1, lastLevel);
  int step;
  while ((step = sqlite3_step(q.s)) == SQLITE_ROW) {
    LevelCounts c;
    c.level = sqlite3_column_int(q.s, 0);
    if (sqlite3_column_type(q.s, 1) != SQLITE_NULL) c.addition = sqlite3_column_int(q.s, 1);
    c.newest = sqlite3_column_int64(q.s, 2);
    c.started = sqlite3_column_int(q.s, 3);
    c.completed = sqlite3_column_int(q.s, 4);
    c.failed = sqlite3_column_int(q.s, 5);
    c.winsWithMoves = sqlite3_column_int(q.s, 6);
    c.movesLeftSum = sqlite3_column_double(q.s, 7);
    c.movesLeftMin = sqlite3_column_int(q.s, 8);
    c.movesLeftMax = sqlite3_column_int(q.s, 9);
    rows.push_back(c);
  }
  if (step != SQLITE_DONE) error = sqlite3_errmsg(reader_);
  return rows;
}

int64_t EventStore::EventCount() {
  std::lock_guard lock(readMutex_);
  std::string error;
  Statement q{Prepare(reader_, "SELECT count(*) FROM events", error)};
  return q.s && sqlite3_step(q.s) == SQLITE_ROW ? sqlite3_column_int64(q.s, 0) : -1;
}

int64_t EventStore::DroppedTotal() {
  std::lock_guard lock(readMutex_);
  std::string error;
  Statement q{Prepare(reader_, "SELECT total(dropped) FROM devices", error)};
  return q.s && sqlite3_step(q.s) == SQLITE_ROW ? static_cast<int64_t>(sqlite3_column_double(q.s, 0)) : -1;
}

std::vector<std::string> EventStore::Ids() {
  std::lock_guard lock(readMutex_);
  std::string error;
  std::vector<std::string> ids;
  Statement q{Prepare(reader_, "SELECT id FROM events ORDER BY id", error)};
  while (q.s && sqlite3_step(q.s) == SQLITE_ROW)
    ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0)));
  return ids;
}

}  // namespace sw::collector
