#include "Collector.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

#include "Batch.h"
#include "core/ParseJson.h"
#include "core/TextFile.h"

namespace sw::collector {
namespace {

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Error(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
}

// A strong ETag from the served bytes (FNV-1a, 64 bits).
std::string Etag(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char out[24];
  std::snprintf(out, sizeof out, "\"%016llx\"", static_cast<unsigned long long>(h));
  return out;
}

// Batches come from game pages of any origin (the browser's fetch and
// beacon); nothing here reads cookies, so any origin may send.
void AllowAnyOrigin(httplib::Response& res) {
  res.set_header("Access-Control-Allow-Origin", "*");
  res.set_header("Access-Control-Allow-Headers", "Content-Type, If-None-Match");
  res.set_header("Access-Control-Expose-Headers", "ETag");
}

}  // namespace

bool ReadServedValues(const std::filesystem::path& file, std::string& text, nlohmann::json& values,
                      std::string& error) {
  // As large as the game reads a remote values file.
  if (const FileRead read = ReadTextFile(file, text, 1u << 20); !read) {
    error = file.string() + ": cannot be read (" + read.reason + ")";
    return false;
  }
  values = sw::ParseJson(text);
  if (!values.is_object()) {
    error = file.string() + ": not a JSON object of remote values";
    return false;
  }
  return true;
}

Collector::Collector() : server_(std::make_unique<httplib::Server>()) {}
Collector::~Collector() = default;

bool Collector::Start(const CollectorOptions& options, std::string& error) {
  options_ = options;
  if (!store_.Open(options.db, error)) return false;
  if (!options.remote.empty()) {
    std::string text;
    nlohmann::json values;
    if (!ReadServedValues(options.remote, text, values, error)) return false;
  }
  Routes();
  server_->set_payload_max_length(kMaxBatchBytes);
  server_->set_read_timeout(10, 0);
  server_->set_write_timeout(10, 0);
  if (options.port == 0) {
    port_ = server_->bind_to_any_port(options.host);
    if (port_ <= 0) {
      error = "cannot listen on " + options.host;
      return false;
    }
  } else {
    if (!server_->bind_to_port(options.host, options.port)) {
      error = "cannot listen on " + options.host + ":" + std::to_string(options.port);
      return false;
    }
    port_ = options.port;
  }
  return true;
}

void Collector::Run() {
  server_->listen_after_bind();
}
void Collector::Stop() {
  server_->stop();
}

TuneReport Collector::Report() {
  std::string error, text;
  nlohmann::json served = nlohmann::json::object();
  if (!options_.remote.empty() && !ReadServedValues(options_.remote, text, served, error))
    served = nlohmann::json::object();
  TuneReport report = MakeTuneReport(store_.Levels(error), served, options_.tune);
  report.events = store_.EventCount();
  report.dropped = store_.DroppedTotal();
  return report;
}

void Collector::Routes() {
  auto& s = *server_;
  s.Options(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
    AllowAnyOrigin(res);
    res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    res.status = 204;
  });

  s.Post("/v1/events", [this](const httplib::Request& req, httplib::Response& res) {
    AllowAnyOrigin(res);
    // The beacon of a closing page can only send text/plain without asking first.
    const std::string type = req.get_header_value("Content-Type");
    if (!type.starts_with("application/json") && !type.starts_with("text/plain")) {
      Error(res, 415, "a batch is sent as application/json");
      return;
    }
    Batch batch;
    std::string error;
    if (!ParseBatch(req.body, batch, error)) {
      Error(res, 400, error);
      return;
    }
    StoreResult result;
    if (!store_.Store(batch, NowMs(), result, error)) {
      Error(res, 503, "the batch was not stored: " + error);
      return;
    }
    res.set_content(nlohmann::json{{"stored", result.stored}, {"repeated", result.repeated}}.dump(),
                    "application/json");
  });

  s.Get("/remote.json", [this](const httplib::Request& req, httplib::Response& res) {
    AllowAnyOrigin(res);
    res.set_header("Cache-Control", "no-cache");
    if (options_.remote.empty()) {
      Error(res, 404, "this collector serves no remote values (start it with --remote FILE)");
      return;
    }
    std::string text, error;
    nlohmann::json values;
    if (!ReadServedValues(options_.remote, text, values, error)) {
      Error(res, 500, error);
      return;
    }
    const std::string etag = Etag(text);
    res.set_header("ETag", etag);
    if (req.get_header_value("If-None-Match") == etag) {
      res.status = 304;
      return;
    }
    res.set_content(text, "application/json");
  });

  s.Get("/report.json", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(ReportJson(Report()).dump(), "application/json");
  });
  s.Get("/report", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(ReportPageHtml(), "text/html; charset=utf-8");
  });
  s.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/report"); });
}

}  // namespace sw::collector
