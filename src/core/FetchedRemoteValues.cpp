#include "core/FetchedRemoteValues.h"

#include <chrono>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/TextStore.h"

namespace sw {
namespace fs = std::filesystem;

const char* RemoteSourceName(FetchedRemoteValues::Source s) {
  switch (s) {
    case FetchedRemoteValues::Source::Defaults:
      return "defaults";
    case FetchedRemoteValues::Source::Cache:
      return "cache";
    case FetchedRemoteValues::Source::Fetched:
      return "fetched";
  }
  return "defaults";
}

// What the background answer left for the game's thread. The HTTP client's
// callback holds this, never the values object, so an answer arriving after
// the game has shut down finds nothing to touch.
struct FetchedRemoteValues::Inbox {
  std::mutex mutex;
  mutable std::condition_variable ended;
  bool running = false;
  std::optional<JsonRemoteValues> fresh;
  std::string freshEtag;
  std::string line;  // the log line of the fetch that ended

  fs::path cacheFile, metaFile;
  std::string url;
  size_t maxBytes = 0;
  bool haveCache = false;

  void Take(HttpResponse r, const std::string& sentEtag);
};

void FetchedRemoteValues::Inbox::Take(HttpResponse r, const std::string& sentEtag) {
  std::string keeping;
  {
    std::lock_guard lock(mutex);
    keeping = haveCache ? "keeping the cached values" : "keeping the defaults";
  }
  const std::string head = "Remote values from " + url + ": ";
  std::string outcome;
  std::optional<JsonRemoteValues> values;
  if (r.tooLarge || r.body.size() > maxBytes) {
    outcome = "the answer is larger than " + std::to_string(maxBytes) + " bytes; " + keeping;
  } else if (r.status == 0) {
    outcome = "no answer (" + (r.error.empty() ? std::string("unknown error") : r.error) + "); " + keeping;
  } else if (r.status == 304) {
    outcome = "unchanged (ETag " + (r.etag.empty() ? sentEtag : r.etag) + "); " + keeping;
  } else if (r.status != 200) {
    outcome = "HTTP " + std::to_string(r.status) + "; " + keeping;
  } else {
    // The text goes to a side file first and is read back through the same
    // parser as every remote values file; only a file that reads becomes the
    // cache.
    fs::path part = cacheFile;
    part += ".part";
    std::string error;
    JsonRemoteValues parsed;
    if (!WriteFileAtomically(part, r.body)) {
      outcome = "cannot write " + part.string() + "; " + keeping;
    } else if (!parsed.LoadFile(part, error)) {
      outcome = "unusable values (" + error + "); " + keeping;
    } else {
      std::error_code ec;
      fs::rename(part, cacheFile, ec);
      const nlohmann::json meta = {{"url", url}, {"etag", r.etag}};
      if (ec || !WriteFileAtomically(metaFile, meta.dump() + "\n"))
        outcome = "fetched" + (r.etag.empty() ? std::string() : " (ETag " + r.etag + ")") +
                  " but not cached (" + (ec ? ec.message() : "cannot write " + metaFile.string()) +
                  "); applied at the next scene load";
      else
        outcome = "fetched" + (r.etag.empty() ? std::string() : " (ETag " + r.etag + ")") +
                  "; applied at the next scene load";
      values = std::move(parsed);
    }
    std::error_code ec;
    fs::remove(part, ec);
  }
  std::lock_guard lock(mutex);
  if (values) {
    fresh = std::move(values);
    freshEtag = r.etag;
    haveCache = true;
  }
  line = head + outcome;
  running = false;
  ended.notify_all();
}

FetchedRemoteValues::FetchedRemoteValues(JsonRemoteValues defaults, fs::path cacheFolder, std::string url,
                                         Options options)
    : defaults_(std::move(defaults)),
      folder_(std::move(cacheFolder)),
      url_(std::move(url)),
      options_(options),
      inbox_(std::make_shared<Inbox>()) {
  LoadCache();
  inbox_->cacheFile = CacheFile();
  inbox_->metaFile = MetaFile();
  inbox_->url = url_;
  inbox_->maxBytes = options_.maxBytes;
  inbox_->haveCache = current_.has_value();
}

void FetchedRemoteValues::LoadCache() {
  std::error_code ec;
  if (!fs::exists(MetaFile(), ec)) return;
  const auto meta = nlohmann::json::parse(FileTextStore(MetaFile()).Read().value_or(""), nullptr, false);
  if (!meta.is_object() || meta.value("url", "") != url_) return;  // another server's values
  JsonRemoteValues cached;
  std::string error;
  if (!cached.LoadFile(CacheFile(), error)) {
    startupNote_ =
        "Remote values cache unusable (" + error + "); using the defaults until " + url_ + " answers";
    return;
  }
  current_ = std::move(cached);
  cachedEtag_ = meta.value("etag", "");
  source_ = Source::Cache;
}

void FetchedRemoteValues::Fetch(HttpClient& http) {
  HttpRequest request;
  request.url = url_;
  request.timeoutSeconds = options_.timeoutSeconds;
  request.maxResponseBytes = options_.maxBytes;
  std::string etag;
  {
    std::lock_guard lock(inbox_->mutex);
    if (inbox_->running) return;
    inbox_->running = true;
    if (inbox_->haveCache) etag = inbox_->fresh ? inbox_->freshEtag : cachedEtag_;
    if (!etag.empty()) request.headers.push_back({"If-None-Match", etag});
  }
  http.Send(std::move(request), [inbox = inbox_, etag](HttpResponse r) { inbox->Take(std::move(r), etag); });
}

bool FetchedRemoteValues::WaitForFetch(double timeoutSeconds) const {
  std::unique_lock lock(inbox_->mutex);
  return inbox_->ended.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                [this] { return !inbox_->running; });
}

void FetchedRemoteValues::TakeUpdates(Log& log) {
  if (!startupNote_.empty()) log.Line(std::exchange(startupNote_, ""));
  std::lock_guard lock(inbox_->mutex);
  if (inbox_->fresh) {
    current_ = std::move(inbox_->fresh);
    inbox_->fresh.reset();
    cachedEtag_ = inbox_->freshEtag;
    source_ = Source::Fetched;
  }
  if (!inbox_->line.empty()) log.Line(std::exchange(inbox_->line, ""));
}

std::string FetchedRemoteValues::GetString(std::string_view key, const std::string& defaultValue) const {
  const std::string fallback = defaults_.GetString(key, defaultValue);
  return current_ ? current_->GetString(key, fallback) : fallback;
}

int FetchedRemoteValues::GetInt(std::string_view key, int defaultValue) const {
  const int fallback = defaults_.GetInt(key, defaultValue);
  return current_ ? current_->GetInt(key, fallback) : fallback;
}

bool FetchedRemoteValues::GetBool(std::string_view key, bool defaultValue) const {
  const bool fallback = defaults_.GetBool(key, defaultValue);
  return current_ ? current_->GetBool(key, fallback) : fallback;
}

}  // namespace sw
