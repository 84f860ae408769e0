#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "EventStore.h"
#include "TuneReport.h"

namespace httplib {
class Server;
}

namespace sw::collector {

struct CollectorOptions {
  // Only this machine can reach it unless another address is asked for.
  std::string host = "127.0.0.1";
  int port = 8787;  // 0: any free port
  std::filesystem::path db;
  std::filesystem::path remote;  // the remote values file served at /remote.json; empty: none
  TuneOptions tune;
};

// The publisher's collector over HTTP:
//   POST /v1/events   a batch of events (README.md beside this file)
//   GET  /remote.json the remote values file, with an ETag
//   GET  /report      the tuning report page; /report.json its data
class Collector {
 public:
  Collector();
  ~Collector();

  // Opens the database and binds the address; false with `error` set.
  bool Start(const CollectorOptions& options, std::string& error);
  // Serves until Stop (from another thread or a signal).
  void Run();
  void Stop();
  int port() const { return port_; }
  EventStore& store() { return store_; }
  TuneReport Report();

 private:
  void Routes();

  CollectorOptions options_;
  EventStore store_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
};

// The remote values file as served: its text, or false with `error` set
// when it cannot be read or is not a JSON object.
bool ReadServedValues(const std::filesystem::path& file, std::string& text, nlohmann::json& values,
                      std::string& error);
// The report page (HTML, its script reads /report.json).
const char* ReportPageHtml();

}  // namespace sw::collector
