#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "StoreBackend.h"

struct pg_conn;

namespace sw::collector {

// The events in PostgreSQL, for a publisher past one machine: any number of
// collectors share one database, and a batch sent again to any of them is
// stored once (the batch id and the event id are keys the database holds).
// A pool of connections serves the collector's workers, each connection
// used by one of them at a time; a connection that broke is opened again
// for the next request.
class PostgresStore : public StoreBackend {
 public:
  static constexpr size_t kDefaultConnections = 8;

  PostgresStore() = default;
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  // Connects to `url` (postgresql://user@host:port/database); false with
  // `error` set when it cannot.
  bool Open(const std::string& url, std::string& error, size_t connections = kDefaultConnections);

  const char* Dialect() const override { return "postgresql"; }
  const char* ArrivalColumn() const override { return "seq"; }
  bool Migrate(const std::vector<Migration>& migrations, int64_t nowMs, std::string& error) override;
  bool Store(const Batch& batch, int64_t receivedMs, StoreResult& result, std::string& error) override;
  bool Query(const std::string& sql, const std::vector<int64_t>& params, std::vector<Row>& rows,
             std::string& error) override;

 private:
  class Lease;
  pg_conn* Take(std::string& error);
  void Give(pg_conn* c);

  std::string url_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<pg_conn*> idle_;
  size_t open_ = 0;
  size_t limit_ = kDefaultConnections;
};

// Whether `where` names a PostgreSQL database rather than an SQLite file.
bool IsPostgresUrl(const std::string& where);
// The URL without its password, for messages and logs.
std::string WithoutPassword(const std::string& url);

}  // namespace sw::collector
