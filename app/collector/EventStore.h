#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/AnalyticsQueue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sw::collector {

// One batch as the game sends it (README.md beside this file).
struct Batch {
  std::string device;
  uint64_t dropped = 0;
  std::vector<QueuedEvent> events;
};

struct StoreResult {
  int stored = 0;
  int repeated = 0;  // events already stored by an earlier send
};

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

// The collected events in SQLite: one row per event id, so a batch sent
// twice (the game sends at least once) stores each event once. Every
// statement is prepared with bound parameters; nothing from a request is
// ever part of SQL text. A batch is stored in one transaction, committed
// before the game is answered. Safe for several threads: batches go through
// one connection under one lock, reads through another connection under a
// lock of their own, so a long report never holds up a batch (WAL lets the
// reader see the last commit while writes go on).
class EventStore {
 public:
  EventStore() = default;
  ~EventStore();
  EventStore(const EventStore&) = delete;
  EventStore& operator=(const EventStore&) = delete;

  // Opens (creating) the database; false with `error` set when it cannot.
  bool Open(const std::filesystem::path& file, std::string& error);
  bool Store(const Batch& batch, int64_t receivedMs, StoreResult& result, std::string& error);
  // The counts of the levels 1 to `lastLevel`.
  std::vector<LevelCounts> Levels(int lastLevel, std::string& error);
  int64_t EventCount();
  // The drops the devices reported, added up.
  int64_t DroppedTotal();
  std::vector<std::string> Ids();

 private:
  bool Exec(const char* sql, std::string& error);
  bool AddBudgetColumns(std::string& error);
  sqlite3_stmt* Prepare(sqlite3* db, const char* sql, std::string& error);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::mutex readMutex_;
  sqlite3* reader_ = nullptr;
  sqlite3_stmt* insertEvent_ = nullptr;
  sqlite3_stmt* upsertDevice_ = nullptr;
};

}  // namespace sw::collector
