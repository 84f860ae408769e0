/*
 * Serves the collector's HTTP routes and makes its tuning report. Start loads the levels, opens
 * the store and tries the remote values before it binds the address, so a bad set-up is found
 * before a client can connect; Run then blocks until Stop. A posted batch passes MediaType,
 * ParseBatch and the store, and each step refuses with its own status. Report joins the stored
 * events, the levels and the remote values under a mutex, while the remote values file is read
 * afresh at each use.
 */
#include "Collector.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "Batch.h"
#include "core/ParseJson.h"
#include "core/TextFile.h"

namespace sw::collector {
namespace {

// Takes the wall clock and not the steady one, since the store is given this as the time a batch
// was received, which must keep its meaning after a restart.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Gives the refusals one shape, {"error": "..."}. Building it with the JSON library escapes the
// quotes that messages such as those of ParseBatch contain.
void Error(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
}

// A strong ETag from the served bytes (FNV-1a, 64 bits).
std::string Etag(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  // Without the cast a byte above 127 could be a negative char, and its sign bits would change the
  // upper part of the hash.
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // Needs 19 characters: two quotes, 16 hex digits and the closing zero.
  char out[24];
  std::snprintf(out, sizeof out, "\"%016llx\"", static_cast<unsigned long long>(h));
  return out;
}

// Batches come from game pages of any origin (the browser's fetch and
// beacon); nothing here reads cookies, so any origin may send.
void AllowAnyOrigin(httplib::Response& res) {
  // If-None-Match has to be allowed and ETag exposed, or a page of another origin could neither
  // send the one nor read the other.
  res.set_header("Access-Control-Allow-Origin", "*");
  res.set_header("Access-Control-Allow-Headers", "Content-Type, If-None-Match");
  res.set_header("Access-Control-Expose-Headers", "ETag");
}

// Compares in a time that depends on the lengths only, so that the answer's
// timing tells nothing of how much of a guess was right.
bool SameToken(const std::string& given, const std::string& token) {
  // A wrong length is only noted here, not answered at once, and each differing byte adds to
  // `diff`, which never loses a set bit. The index wraps, so 5 given characters against a token of
  // 3 are compared with its characters 0, 1, 2, 0, 1. Two empty texts count as equal, so the
  // caller has to deal with an empty token first.
  unsigned char diff = given.size() == token.size() ? 0 : 1;
  for (size_t i = 0; i < given.size(); ++i)
    diff |= static_cast<unsigned char>(given[i] ^ (token.empty() ? 0 : token[i % token.size()]));
  return diff == 0;
}

}  // namespace

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.starts_with("127.");
}

// " Text/Plain ; charset=utf-8" becomes "text/plain". Without a ';' find answers npos and substr
// keeps the whole text.
std::string MediaType(const std::string& contentType) {
  std::string type = contentType.substr(0, contentType.find(';'));
  // In a text of blanks only, nothing is found, so erase removes it all; the next line then adds 1
  // to npos, which wraps to 0 and is a valid place in an empty string.
  type.erase(0, type.find_first_not_of(" \t"));
  type.erase(type.find_last_not_of(" \t") + 1);
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type;
}

bool ReadServedValues(const std::filesystem::path& file, std::string& text, nlohmann::json& values,
                      std::string& error) {
  std::error_code ec;
  // Only a clear "not there" counts as an empty object. If the look itself fails, `ec` is set and
  // the read below gets to report the trouble.
  if (!std::filesystem::exists(file, ec) && !ec) {
    text = "{}\n";
    values = nlohmann::json::object();
    return true;
  }
  // As large as the game reads a remote values file.
  if (const FileRead read = ReadTextFile(file, text, 1u << 20); !read) {
    error = file.string() + ": cannot be read (" + read.reason + ")";
    return false;
  }
  // `text` is already filled when this check fails, so callers may use it only when the answer is
  // true.
  values = sw::ParseJson(text);
  if (!values.is_object()) {
    error = file.string() + ": not a JSON object of remote values";
    return false;
  }
  return true;
}

Collector::Collector() = default;
Collector::~Collector() = default;

bool Collector::Start(const CollectorOptions& options, std::string& error) {
  options_ = options;
  // The level analysis waits for the first report: events are taken at once.
  if (!LoadLevelFacts(options.levels, levels_, error, false)) return false;
  if (!store_.Open(options.db, error)) return false;
  // Read only to find a broken file at the start; the result is dropped.
  if (!options.remote.empty()) {
    std::string text;
    nlohmann::json values;
    if (!ReadServedValues(options.remote, text, values, error)) return false;
  }
  server_ = std::make_unique<BoundedServer>(options.limits);
  // Needs server_ to exist, and its handlers keep `this`, so the Collector must outlive the
  // serving.
  Routes();
  // Lets the library refuse a larger body before a handler sees it.
  server_->set_payload_max_length(kMaxBatchBytes);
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
  // Comes after the bind because it works on the listening socket.
  if (!server_->RaiseBacklog()) {
    error = "cannot listen on " + options.host + ":" + std::to_string(port_);
    return false;
  }
  return true;
}

void Collector::Run() {
  server_->listen_after_bind();
}
void Collector::Stop() {
  // Does nothing before Start has made the server.
  if (server_) server_->stop();
}

TuneReport Collector::Report() {
  // Taken before the lock, so that the time spent waiting for it counts. Say report A starts at 10
  // s, B asks at 11 and C at 12, and A ends at 15. B cannot use A, which may have read the store
  // before 11, and starts its own at 15. C then finds a start of 15, not before its 12, and takes
  // B's report.
  const auto asked = std::chrono::steady_clock::now();
  std::lock_guard lock(reportMutex_);
  // A report begun after this one was asked for holds every event it could see.
  if (lastReport_ && lastReportStart_ >= asked) return *lastReport_;
  lastReportStart_ = std::chrono::steady_clock::now();
  std::string error, text;
  // Tried once only: the flag is set after a failure too, and the fewest words then stay 0. An
  // analysis with another number of levels than Start loaded is turned down, so the count of
  // levels_ stays the same while the collector runs.
  if (!levelsAnalysed_) {
    std::vector<LevelFacts> analysed;
    if (LoadLevelFacts(options_.levels, analysed, error, true) && analysed.size() == levels_.size())
      levels_ = std::move(analysed);
    else
      std::fprintf(stderr, "the report goes on without the fewest words of each level: %s\n", error.c_str());
    levelsAnalysed_ = true;
    error.clear();
  }
  // Remote values that cannot be read do not stop the report; it is made as if none were set.
  nlohmann::json served = nlohmann::json::object();
  if (!options_.remote.empty() && !ReadServedValues(options_.remote, text, served, error))
    served = nlohmann::json::object();
  TuneReport report =
      MakeTuneReport(store_.Levels(static_cast<int>(levels_.size()), error), served, levels_, options_.tune);
  report.events = store_.EventCount();
  report.dropped = store_.DroppedTotal();
  // When a query fails, report.live keeps the parts read before it.
  if (!ReadLiveReport(store_, static_cast<int>(levels_.size()), report.live, error))
    std::fprintf(stderr, "the report goes on without the funnel, retention, economy and variants: %s\n",
                 error.c_str());
  lastReport_ = report;
  return report;
}

bool Collector::ReportAllowed(const httplib::Request& req) const {
  const std::string& token = options_.reportToken;
  // Without a token the address the server listens on decides, not where the request comes from.
  if (token.empty()) return IsLoopback(options_.host);
  std::string given = req.get_param_value("token");
  const std::string auth = req.get_header_value("Authorization");
  // The header wins over ?token= when both are sent; 7 is the length of "Bearer ".
  if (auth.starts_with("Bearer ")) given = auth.substr(7);
  return SameToken(given, token);
}

bool Collector::AdmitToReport(const httplib::Request& req, httplib::Response& res) const {
  if (!ReportAllowed(req)) {
    res.set_header("WWW-Authenticate", "Bearer");
    Error(res, 401, "the report needs the collector's report token");
    return false;
  }
  // Keeps browsers and proxies from storing what only a holder of the token may read.
  res.set_header("Cache-Control", "no-store");
  return true;
}

// The handlers run on several workers at once. They share options_, which only Start writes, the
// store, and Report, which has its own lock.
void Collector::Routes() {
  auto& s = *server_;
  // Answers the question a browser asks before it sends application/json to another origin.
  s.Options(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
    AllowAnyOrigin(res);
    res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    res.status = 204;
  });

  s.Post("/v1/events", [this](const httplib::Request& req, httplib::Response& res) {
    AllowAnyOrigin(res);
    // The beacon of a closing page can only send text/plain without asking first.
    const std::string type = MediaType(req.get_header_value("Content-Type"));
    if (type != "application/json" && type != "text/plain") {
      Error(res, 415, "a batch is sent as application/json");
      return;
    }
    Batch batch;
    std::string error;
    // ParseBatch has the same limit, but its failures are answered with 400; checked here, a batch
    // that is too large gets 413.
    if (req.body.size() > kMaxBatchBytes) {
      Error(res, 413, "the batch is larger than " + std::to_string(kMaxBatchBytes) + " bytes");
      return;
    }
    if (!ParseBatch(req.body, batch, error)) {
      Error(res, 400, error);
      return;
    }
    StoreResult result;
    // A failure here is not the batch's fault, hence 503 and not 400. Sending it again is
    // harmless, since the store keeps one row per event id.
    if (!store_.Store(batch, NowMs(), result, error)) {
      Error(res, 503, "the batch was not stored: " + error);
      return;
    }
    res.set_content(nlohmann::json{{"stored", result.stored}, {"repeated", result.repeated}}.dump(),
                    "application/json");
  });

  s.Get("/remote.json", [this](const httplib::Request& req, httplib::Response& res) {
    AllowAnyOrigin(res);
    // "no-cache" lets a client keep its copy but makes it ask each time, and the ETag keeps that
    // cheap.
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
    // Compares the header as a whole, so a list of tags gets the file in full.
    if (req.get_header_value("If-None-Match") == etag) {
      res.status = 304;
      return;
    }
    res.set_content(text, "application/json");
  });

  // The report is the publisher's: beyond loopback only with the token.
  s.Get("/report.json", [this](const httplib::Request& req, httplib::Response& res) {
    if (AdmitToReport(req, res)) res.set_content(ReportJson(Report()).dump(), "application/json");
  });
  s.Get("/report", [this](const httplib::Request& req, httplib::Response& res) {
    if (AdmitToReport(req, res)) res.set_content(ReportPageHtml(), "text/html; charset=utf-8");
  });
  s.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/report"); });
}

}  // namespace sw::collector
