/*
 * Keeps batches of game events in a SQLite file and reads them back for reports. Open makes both
 * connections, Migrate brings the tables up to date and then prepares the three insert statements,
 * and Store needs those, so it can run only after Migrate has succeeded. Writes go through db_
 * under mutex_, one transaction to a batch; Query goes through reader_ under readMutex_ and
 * prepares its statement anew on each call.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>

namespace sw::collector {
namespace {

// Finalizes a statement when it leaves scope.
struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

// The caller owns the result and must finalize it. Null with `error` set when SQLite refuses the
// text; success leaves `error` alone.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql, std::string& error) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return nullptr;
  }
  return s;
}

// SQLITE_TRANSIENT makes SQLite copy the text during the call, so the string may go away before
// the step.
void BindText(sqlite3_stmt* s, int i, const std::string& text) {
  sqlite3_bind_text(s, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindOptional(sqlite3_stmt* s, int i, std::optional<int64_t> v) {
  if (v)
    sqlite3_bind_int64(s, i, *v);
  else
    sqlite3_bind_null(s, i);
}

// Steps a statement to its end, keeping the rows when asked.
bool Rows(sqlite3* db, sqlite3_stmt* s, std::vector<Row>* rows, std::string& error) {
  int step;
  while ((step = sqlite3_step(s)) == SQLITE_ROW) {
    if (!rows) continue;
    Row row;
    // NULL is told apart first, since sqlite3_column_text gives a null pointer for it and a
    // std::string cannot be built from that.
    for (int c = 0; c < sqlite3_column_count(s); ++c)
      if (sqlite3_column_type(s, c) == SQLITE_NULL)
        row.emplace_back();
      else
        row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
    rows->push_back(std::move(row));
  }
  if (step == SQLITE_DONE) return true;
  error = sqlite3_errmsg(db);
  return false;
}

}  // namespace

// Statements go before their connection: sqlite3_close refuses with SQLITE_BUSY while one is left,
// and the connection would leak.
SqliteStore::~SqliteStore() {
  sqlite3_finalize(insertBatch_);
  sqlite3_finalize(insertEvent_);
  sqlite3_finalize(upsertDevice_);
  if (reader_) sqlite3_close(reader_);
  if (db_) sqlite3_close(db_);
}

// Takes no lock itself: Migrate and Store call it with mutex_ held, and that mutex is not
// recursive.
bool SqliteStore::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return false;
}

bool SqliteStore::Open(const std::filesystem::path& file, std::string& error) {
  file_ = file;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "cannot be opened");
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  // WAL is set before the reader opens, as a read-only connection cannot switch the mode. With
  // NORMAL, a power cut may lose the last commits but leaves the file consistent.
  if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) {
    error = file.string() + ": " + error;
    return false;
  }
  if (sqlite3_open_v2(file.c_str(), &reader_, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    error = file.string() + ": " + (reader_ ? sqlite3_errmsg(reader_) : "cannot be opened for reading");
    return false;
  }
  sqlite3_busy_timeout(reader_, 5000);
  return true;
}

// Tells the versions from the columns of events. No such table gives no columns and adds nothing;
// neither move column gives 1; move_budget gives 1 and 2, as does move_add alone once the missing
// column is added. It runs inside Migrate's transaction, so a later failure undoes the ALTER too.
bool SqliteStore::Baseline(std::vector<int>& applied, std::string& error) {
  std::vector<Row> columns;
  Statement q{Prepare(db_, "SELECT name FROM pragma_table_info('events')", error)};
  if (!q.s || !Rows(db_, q.s, &columns, error)) return false;
  if (columns.empty()) return true;
  applied.push_back(1);
  if (std::any_of(columns.begin(), columns.end(), [](const Row& r) { return r[0] == "move_budget"; })) {
    applied.push_back(2);
    return true;
  }
  // Made while events carried only the addition, if ever: the budget column
  // alone is missing (and 0002 would add both), so it is added here.
  if (std::any_of(columns.begin(), columns.end(), [](const Row& r) { return r[0] == "move_add"; })) {
    if (!Exec("ALTER TABLE events ADD COLUMN move_budget INTEGER", error)) return false;
    applied.push_back(2);
  }
  return true;
}

bool SqliteStore::Migrate(const std::vector<Migration>& migrations, int64_t nowMs, std::string& error) {
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock at once, so a second collector waits here and then finds the
  // versions already recorded.
  if (!Exec("BEGIN IMMEDIATE", error)) {
    error = file_.string() + ": " + error;
    return false;
  }
  const RunStatement run = [this](const std::string& sql,
                                  const std::vector<std::optional<std::string>>& params,
                                  std::vector<Row>* rows, std::string& e) {
    Statement s{Prepare(db_, sql, e)};
    if (!s.s) return false;
    for (size_t i = 0; i < params.size(); ++i)
      if (params[i])
        BindText(s.s, static_cast<int>(i + 1), *params[i]);
      else
        sqlite3_bind_null(s.s, static_cast<int>(i + 1));
    return Rows(db_, s.s, rows, e);
  };
  const bool ok = ApplyMigrations(
      migrations, nowMs, run,
      [this](std::vector<int>& applied, std::string& e) { return Baseline(applied, e); }, error);
  std::string ignored;
  if (!ok || !Exec("COMMIT", error)) {
    Exec("ROLLBACK", ignored);
    error = file_.string() + ": " + error;
    return false;
  }
  // The statements name tables and columns that the migrations make, so preparing them earlier
  // would fail on a new file.
  return Prepared(error);
}

bool SqliteStore::Prepared(std::string& error) {
  insertBatch_ = Prepare(db_,
                         "INSERT INTO batches(batch, device, received, events) VALUES(?1, ?2, ?3, ?4) "
                         "ON CONFLICT(batch) DO NOTHING",
                         error);
  insertEvent_ =
      Prepare(db_,
              "INSERT OR IGNORE INTO events(id, device, time, event, level, moves_left, received, move_add, "
              "move_budget, session, app, values_version, variant, amount, item) "
              "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)",
              error);
  // The higher dropped count wins: with 5 stored and 3 sent it stays 5, so a late batch cannot
  // lower it.
  upsertDevice_ =
      Prepare(db_,
              "INSERT INTO devices(device, dropped, last_seen) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(device) DO UPDATE SET dropped = max(dropped, excluded.dropped), last_seen = "
              "excluded.last_seen",
              error);
  if (insertBatch_ && insertEvent_ && upsertDevice_) return true;
  error = file_.string() + ": " + error;
  return false;
}

bool SqliteStore::Store(const Batch& batch, int64_t receivedMs, StoreResult& result, std::string& error) {
  std::lock_guard lock(mutex_);
  result = {};
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
  // The message is read before the rollback, which would replace it on the connection.
  auto fail = [&] {
    error = sqlite3_errmsg(db_);
    std::string ignored;
    Exec("ROLLBACK", ignored);
    return false;
  };
  if (!batch.id.empty()) {
    // A statement that has been stepped must be reset before it takes new values, or SQLite
    // refuses the binds.
    sqlite3_reset(insertBatch_);
    BindText(insertBatch_, 1, batch.id);
    BindText(insertBatch_, 2, batch.device);
    sqlite3_bind_int64(insertBatch_, 3, receivedMs);
    sqlite3_bind_int64(insertBatch_, 4, static_cast<sqlite3_int64>(batch.events.size()));
    if (sqlite3_step(insertBatch_) != SQLITE_DONE) return fail();
    // No changed row means the id was there already, so the events and the device row are left as
    // they are.
    if (sqlite3_changes(db_) == 0) {
      result.repeated = static_cast<int>(batch.events.size());
      return Exec("COMMIT", error) || fail();
    }
  }
  for (const QueuedEvent& e : batch.events) {
    sqlite3_reset(insertEvent_);
    BindText(insertEvent_, 1, e.id);
    BindText(insertEvent_, 2, batch.device);
    sqlite3_bind_int64(insertEvent_, 3, e.timeMs);
    // SQLITE_STATIC makes no copy, so the name must stay valid through the step.
    sqlite3_bind_text(insertEvent_, 4, AnalyticsEventName(e.event.type), -1, SQLITE_STATIC);
    sqlite3_bind_int(insertEvent_, 5, e.event.level);
    BindOptional(insertEvent_, 6, e.movesLeft);
    sqlite3_bind_int64(insertEvent_, 7, receivedMs);
    BindOptional(insertEvent_, 8, e.budget ? std::optional<int64_t>(e.budget->addition) : std::nullopt);
    BindOptional(insertEvent_, 9, e.budget ? std::optional<int64_t>(e.budget->total) : std::nullopt);
    // The order must match parameters 10 to 13: session, app, values_version, variant.
    const std::string* texts[] = {&e.context.session, &e.context.app, &e.context.values, &e.context.variant};
    for (int t = 0; t < 4; ++t)
      if (texts[t]->empty())
        sqlite3_bind_null(insertEvent_, 10 + t);
      else
        BindText(insertEvent_, 10 + t, *texts[t]);
    // NULL for other events keeps them apart from an economy event whose amount is 0.
    BindOptional(insertEvent_, 14,
                 IsEconomyEvent(e.event.type) ? std::optional<int64_t>(e.event.amount) : std::nullopt);
    if (e.event.item.empty())
      sqlite3_bind_null(insertEvent_, 15);
    else
      BindText(insertEvent_, 15, e.event.item);
    if (sqlite3_step(insertEvent_) != SQLITE_DONE) return fail();
    // One changed row is a new event, none an id already present: three events with one known give
    // stored 2, repeated 1.
    if (sqlite3_changes(db_) == 1)
      ++result.stored;
    else
      ++result.repeated;
  }
  sqlite3_reset(upsertDevice_);
  BindText(upsertDevice_, 1, batch.device);
  // SQLite integers are signed 64-bit; without the cap a count above INT64_MAX would turn
  // negative.
  sqlite3_bind_int64(upsertDevice_, 2,
                     static_cast<sqlite3_int64>(std::min<uint64_t>(batch.dropped, INT64_MAX)));
  sqlite3_bind_int64(upsertDevice_, 3, receivedMs);
  if (sqlite3_step(upsertDevice_) != SQLITE_DONE) return fail();
  return Exec("COMMIT", error) || fail();
}

// params[0] binds to ?1. On failure `rows` may hold part of the answer.
bool SqliteStore::Query(const std::string& sql, const std::vector<int64_t>& params, std::vector<Row>& rows,
                        std::string& error) {
  std::lock_guard lock(readMutex_);
  rows.clear();
  Statement q{Prepare(reader_, sql, error)};
  if (!q.s) return false;
  for (size_t i = 0; i < params.size(); ++i) sqlite3_bind_int64(q.s, static_cast<int>(i + 1), params[i]);
  return Rows(reader_, q.s, &rows, error);
}

}  // namespace sw::collector
