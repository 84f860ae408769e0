#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StoreBackend.h"

namespace sw::collector {

// What the report reads, per player-facing level and move addition the
// plays carried (none: level_started events, and events sent before the
// addition was carried).
struct LevelCounts {
  int level = 0;
  std::optional<int> addition;
  // The newest of these events (its row): which plays came last.
  int64_t newest = 0;
  int started = 0;
  int completed = 0;
  int failed = 0;
  // Moves left when the level was won, over the wins that carried them.
  int winsWithMoves = 0;
  double movesLeftSum = 0;
  int movesLeftMin = 0;
  int movesLeftMax = 0;
};

// The collected events, in SQLite (a file, the default) or PostgreSQL (a
// postgresql:// URL): one row per event id, so a batch sent twice (the game
// sends at least once) stores each event once, and one row per batch id, so
// a batch sent again to any collector on the same database stores nothing.
// The migrations in migrations/ are applied when it opens. A batch is
// stored in one transaction, committed before the game is answered. Safe
// for several threads; the reports read the same SQL from either store.
class EventStore {
 public:
  EventStore();
  ~EventStore();
  EventStore(const EventStore&) = delete;
  EventStore& operator=(const EventStore&) = delete;

  // Opens (creating) the database at `where`, a file or a postgresql:// URL,
  // and brings it to the newest migration; false with `error` set when it
  // cannot.
  bool Open(const std::filesystem::path& where, std::string& error);
  bool Store(const Batch& batch, int64_t receivedMs, StoreResult& result, std::string& error);
  // The counts of the levels 1 to `lastLevel`.
  std::vector<LevelCounts> Levels(int lastLevel, std::string& error);
  int64_t EventCount();
  // The drops the devices reported, added up.
  int64_t DroppedTotal();
  std::vector<std::string> Ids();
  // The versions of the migrations applied, in order.
  std::vector<int> Migrations();
  // A read in the SQL both stores take (?1, ?2, ... bound to `params`).
  bool Query(const std::string& sql, const std::vector<int64_t>& params, std::vector<Row>& rows,
             std::string& error);
  StoreBackend* backend() { return backend_.get(); }

 private:
  std::unique_ptr<StoreBackend> backend_;
};

}  // namespace sw::collector
