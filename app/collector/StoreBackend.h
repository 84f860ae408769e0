#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Migrations.h"
#include "core/AnalyticsQueue.h"

namespace sw::collector {

// One batch as the game sends it (README.md beside this file).
struct Batch {
  std::string id;  // empty: a game from before batches carried an id
  std::string device;
  uint64_t dropped = 0;
  std::vector<QueuedEvent> events;
};

struct StoreResult {
  int stored = 0;
  int repeated = 0;  // events already stored by an earlier send
};

// A row of a query's answer: each column as text, NULL as nothing.
using Row = std::vector<std::optional<std::string>>;

// Where the events are kept: SQLite (SqliteStore) or PostgreSQL
// (PostgresStore). A store keeps nothing of its own between calls that the
// database does not hold, so any number of collectors can share one
// database. Every statement takes its values as bound parameters; nothing
// from a request is ever part of SQL text. Safe for several threads.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // "sqlite" or "postgresql": which lines of the migration files apply.
  virtual const char* Dialect() const = 0;
  // The column that numbers the events in the order they were stored.
  virtual const char* ArrivalColumn() const = 0;
  // Applies the migrations the database lacks, one collector at a time.
  virtual bool Migrate(const std::vector<Migration>& migrations, int64_t nowMs, std::string& error) = 0;
  // Stores a batch in one transaction, committed before it answers true. A
  // batch whose id is stored already stores nothing and counts every event
  // as repeated; so does each event whose id is stored already.
  virtual bool Store(const Batch& batch, int64_t receivedMs, StoreResult& result, std::string& error) = 0;
  // A read: the SQL (in the words both stores take, with ?1, ?2, ...) and
  // the numbers bound to those.
  virtual bool Query(const std::string& sql, const std::vector<int64_t>& params, std::vector<Row>& rows,
                     std::string& error) = 0;
};

}  // namespace sw::collector

namespace sw::collector {

// Runs one statement with text parameters (nothing: NULL), filling `rows`
// when it is given.
using RunStatement =
    std::function<bool(const std::string& sql, const std::vector<std::optional<std::string>>& params,
                       std::vector<Row>* rows, std::string& error)>;

// What both stores do inside their migration lock: the table of applied
// versions, then every migration not in it, each recorded as it is applied.
// `baseline` is given the versions applied so far, to add those a database
// made before migrations already has.
bool ApplyMigrations(const std::vector<Migration>& migrations, int64_t nowMs, const RunStatement& run,
                     const std::function<bool(std::vector<int>& applied, std::string& error)>& baseline,
                     std::string& error);

}  // namespace sw::collector
