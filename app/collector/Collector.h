#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BoundedServer.h"
#include "EventStore.h"
#include "LevelFacts.h"
#include "TuneReport.h"

namespace sw::collector {

struct CollectorOptions {
  // Only this machine can reach it unless another address is asked for.
  std::string host = "127.0.0.1";
  int port = 8787;  // 0: any free port
  std::filesystem::path db;
  std::filesystem::path remote;  // the remote values file served at /remote.json; empty: none
  std::filesystem::path levels = DefaultLevelFile();
  // What /report and /report.json ask for (Authorization: Bearer, or
  // ?token=); empty: nothing on loopback, and no one beyond it.
  std::string reportToken;
  TuneOptions tune;
  BoundedServer::Limits limits;
};

// Whether `host` names this machine only.
bool IsLoopback(const std::string& host);
// The media type of a Content-Type header, lower case, without parameters.
std::string MediaType(const std::string& contentType);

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
  // Readers that ask while a report is being made share it.
  TuneReport Report();

 private:
  void Routes();
  bool ReportAllowed(const httplib::Request& req) const;
  // Whether the request may read the report; answers 401 itself when not.
  bool AdmitToReport(const httplib::Request& req, httplib::Response& res) const;

  CollectorOptions options_;
  std::vector<LevelFacts> levels_;
  bool levelsAnalysed_ = false;  // the fewest words, found at the first report
  EventStore store_;
  std::unique_ptr<BoundedServer> server_;
  int port_ = 0;
  std::mutex reportMutex_;
  std::optional<TuneReport> lastReport_;
  std::chrono::steady_clock::time_point lastReportStart_;
};

// The remote values file as served: its text, or false with `error` set
// when it cannot be read or is not a JSON object. A file not made yet
// (the tuner makes it) is an empty object.
bool ReadServedValues(const std::filesystem::path& file, std::string& text, nlohmann::json& values,
                      std::string& error);
// The report page (HTML, its script reads /report.json).
const char* ReportPageHtml();

}  // namespace sw::collector
