/*
 * Keeps the collected events in PostgreSQL or SQLite behind one interface. Open picks the backend
 * by the form of the address and brings its tables up to date; the other methods use backend_
 * without a check, so it must have succeeded before they are called. The reads go through Query,
 * which gives rows of optional text, and turn them into numbers here.
 */
#include "EventStore.h"

#include <chrono>

#include "PostgresStore.h"
#include "SqliteStore.h"

namespace sw::collector {
namespace {

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// SQL's NULL becomes 0. Text that does not start with a number makes stoll throw, so this is only
// for columns that hold numbers.
int64_t Number(const std::optional<std::string>& text) {
  return text ? std::stoll(*text) : 0;
}

double Real(const std::optional<std::string>& text) {
  return text ? std::stod(*text) : 0;
}

}  // namespace

EventStore::EventStore() = default;
EventStore::~EventStore() = default;

bool EventStore::Open(const std::filesystem::path& where, std::string& error) {
  std::vector<Migration> migrations;
  if (IsPostgresUrl(where.string())) {
    auto pg = std::make_unique<PostgresStore>();
    if (!pg->Open(where.string(), error)) return false;
    backend_ = std::move(pg);
  } else {
    auto file = std::make_unique<SqliteStore>();
    if (!file->Open(where, error)) return false;
    backend_ = std::move(file);
  }
  // The backend has to be open by now, since its dialect chooses the migrations. If they cannot be
  // read, Migrate is not run; if either step fails the backend is dropped, so no half-migrated
  // database is used.
  if (!MigrationsFor(backend_->Dialect(), MigrationFiles(), migrations, error) ||
      !backend_->Migrate(migrations, NowMs(), error)) {
    backend_.reset();
    return false;
  }
  return true;
}

bool EventStore::Store(const Batch& batch, int64_t receivedMs, StoreResult& result, std::string& error) {
  return backend_->Store(batch, receivedMs, result, error);
}

bool EventStore::Query(const std::string& sql, const std::vector<int64_t>& params, std::vector<Row>& rows,
                       std::string& error) {
  return backend_->Query(sql, params, rows, error);
}

// Gives one entry per level and move addition, with the plays that carried no addition in an entry
// of their own. Three wins with moves_left 4, none and 2 give completed 3, winsWithMoves 2, a sum
// of 6, a minimum of 2 and a maximum of 4. The list is empty both when the query fails and when
// there are no events; only `error` tells them apart.
std::vector<LevelCounts> EventStore::Levels(int lastLevel, std::string& error) {
  std::vector<Row> rows;
  std::vector<LevelCounts> out;
  // The column's name differs by backend. It is joined into the text because SQL can bind values
  // but not names.
  const std::string arrival = backend_->ArrivalColumn();
  if (!Query("SELECT level, move_add, max(" + arrival +
                 "),"
                 "  sum(CASE WHEN event = 'level_started' THEN 1 ELSE 0 END),"
                 "  sum(CASE WHEN event = 'level_completed' THEN 1 ELSE 0 END),"
                 "  sum(CASE WHEN event = 'level_failed' THEN 1 ELSE 0 END),"
                 "  sum(CASE WHEN event = 'level_completed' AND moves_left IS NOT NULL THEN 1 ELSE 0 END),"
                 "  coalesce(sum(CASE WHEN event = 'level_completed' THEN moves_left END), 0),"
                 "  min(CASE WHEN event = 'level_completed' THEN moves_left END),"
                 "  max(CASE WHEN event = 'level_completed' THEN moves_left END) "
                 "FROM events WHERE level <= ?1 AND event IN ('level_started', 'level_completed', "
                 "'level_failed') "
                 "GROUP BY level, move_add ORDER BY level, move_add NULLS FIRST",
             {lastLevel}, rows, error))
    return out;
  for (const Row& r : rows) {
    LevelCounts c;
    c.level = static_cast<int>(Number(r[0]));
    // Left unset for NULL, so that "no addition known" stays apart from an addition of 0.
    if (r[1]) c.addition = static_cast<int>(Number(r[1]));
    c.newest = Number(r[2]);
    c.started = static_cast<int>(Number(r[3]));
    c.completed = static_cast<int>(Number(r[4]));
    c.failed = static_cast<int>(Number(r[5]));
    c.winsWithMoves = static_cast<int>(Number(r[6]));
    c.movesLeftSum = Real(r[7]);
    // Without wins that carried their moves both limits are NULL and become 0, so winsWithMoves
    // has to be looked at before them.
    c.movesLeftMin = static_cast<int>(Number(r[8]));
    c.movesLeftMax = static_cast<int>(Number(r[9]));
    out.push_back(c);
  }
  return out;
}

// Answers -1 when the query fails, which an empty table, with 0, cannot be mistaken for.
int64_t EventStore::EventCount() {
  std::vector<Row> rows;
  std::string error;
  return Query("SELECT count(*) FROM events", {}, rows, error) && !rows.empty() ? Number(rows[0][0]) : -1;
}

int64_t EventStore::DroppedTotal() {
  std::vector<Row> rows;
  std::string error;
  // A sum over no rows is NULL; coalesce makes it 0, so -1 again means only a failed query.
  return Query("SELECT coalesce(sum(dropped), 0) FROM devices", {}, rows, error) && !rows.empty()
             ? Number(rows[0][0])
             : -1;
}

// A failed query looks like an empty store here, as the error is dropped.
std::vector<std::string> EventStore::Ids() {
  std::vector<Row> rows;
  std::string error;
  std::vector<std::string> ids;
  if (Query("SELECT id FROM events ORDER BY id", {}, rows, error))
    for (const Row& r : rows) ids.push_back(r[0].value_or(""));
  return ids;
}

std::vector<int> EventStore::Migrations() {
  std::vector<Row> rows;
  std::string error;
  std::vector<int> versions;
  if (Query("SELECT version FROM schema_migrations ORDER BY version", {}, rows, error))
    for (const Row& r : rows) versions.push_back(static_cast<int>(Number(r[0])));
  return versions;
}

}  // namespace sw::collector
