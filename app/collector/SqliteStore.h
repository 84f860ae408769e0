#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "StoreBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sw::collector {

// The events in one SQLite file, the collector's default: nothing else to
// install or run. Batches go through one connection under one lock, reads
// through another under a lock of their own, so a long report never holds
// up a batch (WAL lets the reader see the last commit while writes go on,
// and keeps a committed batch through a killed process).
class SqliteStore : public StoreBackend {
 public:
  SqliteStore() = default;
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Opens (creating) the file; false with `error` set when it cannot.
  bool Open(const std::filesystem::path& file, std::string& error);

  const char* Dialect() const override { return "sqlite"; }
  const char* ArrivalColumn() const override { return "rowid"; }
  bool Migrate(const std::vector<Migration>& migrations, int64_t nowMs, std::string& error) override;
  bool Store(const Batch& batch, int64_t receivedMs, StoreResult& result, std::string& error) override;
  bool Query(const std::string& sql, const std::vector<int64_t>& params, std::vector<Row>& rows,
             std::string& error) override;

 private:
  bool Exec(const char* sql, std::string& error);
  // A database made before migrations: the versions its tables already hold.
  bool Baseline(std::vector<int>& applied, std::string& error);
  bool Prepared(std::string& error);

  std::filesystem::path file_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::mutex readMutex_;
  sqlite3* reader_ = nullptr;
  sqlite3_stmt* insertBatch_ = nullptr;
  sqlite3_stmt* insertEvent_ = nullptr;
  sqlite3_stmt* upsertDevice_ = nullptr;
};

}  // namespace sw::collector
