#include "core/FetchedRemoteValues.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/Log.h"
#include "core/TextStore.h"

namespace sw {
namespace fs = std::filesystem;

namespace {

// Reads `text` as a remote values file; a problem names `source`, where
// the text came from.
bool ParseValues(const std::string& text, const std::string& source, JsonRemoteValues& values,
                 std::string& error) {
  // However lenient the parser is with a file, only a JSON object may
  // replace values that were good.
  if (const auto parsed = ReadJson(text); !parsed || !parsed->isObject()) {
    error = source + ": not a JSON object of tuning values";
    return false;
  }
  return values.LoadText(text, source, error);
}

// A tag with a control byte (or far longer than any server makes) is not
// kept, whichever front end fetched it: it would be stored and sent back as a
// header no server takes.
bool SendableEtag(const std::string& etag) {
  return etag.size() <= 256 && std::none_of(etag.begin(), etag.end(), [](unsigned char c) {
           return (c < 0x20 && c != '\t') || c == 0x7f;
         });
}

}  // namespace

// What the background answer left for the game's thread. The HTTP client's
// callback holds this, never the values object, so an answer arriving after
// the game has shut down finds nothing to touch.
struct FetchedRemoteValues::Inbox {
  std::mutex mutex;
  mutable std::condition_variable ended;
  // True from Fetch until Take has stored its result; a second Fetch in between does nothing.
  bool running = false;
  std::optional<JsonRemoteValues> fresh;
  std::string freshEtag;
  std::string line;  // the log line of the fetch that ended

  // The constructor sets the cache, address and size limit before any fetch, and they stay
  // unchanged, so Take reads them without the lock.
  Cache cache;
  std::string url;
  size_t maxBytes = 0;
  bool haveCache = false;

  void Take(HttpResponse r, const std::string& sentEtag);
};

void FetchedRemoteValues::Inbox::Take(HttpResponse r, const std::string& sentEtag) {
  if (!SendableEtag(r.etag)) r.etag.clear();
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
    std::string error;
    JsonRemoteValues parsed;
    if (!ParseValues(r.body, "the answer", parsed, error)) {
      outcome = "unusable values (" + error + "); " + keeping;
    } else {
      JsonValue meta = JsonValue::Object{};
      meta["url"] = url;
      meta["etag"] = r.etag;
      const std::string tag = r.etag.empty() ? std::string() : " (ETag " + r.etag + ")";
      // The values first: stopped between the two writes, the old meta
      // still names this server, and its older ETag only costs a download.
      if (cache.values->Write(r.body) && cache.meta->Write(WriteJson(meta) + "\n"))
        outcome = "fetched" + tag + "; applied at the next scene load";
      else
        outcome = "fetched" + tag + " but not cached (" + cache.values->Name() +
                  " cannot be written); applied at the next scene load";
      values = std::move(parsed);
    }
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

FetchedRemoteValues::Cache FetchedRemoteValues::CacheIn(const fs::path& folder) {
  // As large as a remote values file may be (1 MiB); the meta is two short
  // texts.
  return {std::make_shared<FileTextStore>(folder / "remote-values.json", 1u << 20),
          std::make_shared<FileTextStore>(folder / "remote-values.meta", 64u << 10)};
}

FetchedRemoteValues::FetchedRemoteValues(JsonRemoteValues defaults, Cache cache, std::string url,
                                         Options options)
    : defaults_(std::move(defaults)),
      cache_(std::move(cache)),
      url_(std::move(url)),
      options_(options),
      inbox_(std::make_shared<Inbox>()) {
  LoadCache();
  inbox_->cache = cache_;
  inbox_->url = url_;
  inbox_->maxBytes = options_.maxBytes;
  inbox_->haveCache = current_.has_value();
}

void FetchedRemoteValues::LoadCache() {
  // A damaged text is kept aside, so that it is neither used again nor lost;
  // one that cannot be read is left for the next good answer to replace.
  auto unusable = [&](TextStore& store, const std::string& problem, bool damaged) {
    const std::string kept = damaged ? "; kept as " + store.MoveAside() : "";
    startupNote_ = "Remote values cache unusable (" + store.Name() + ": " + problem + kept +
                   "); using the defaults until " + url_ + " answers";
  };
  const TextStore::Reading metaRead = cache_.meta->ReadOrExplain();
  if (!metaRead.text) {
    if (!metaRead.failure.empty()) unusable(*cache_.meta, "cannot be read (" + metaRead.failure + ")", false);
    return;
  }
  const JsonValue meta = ReadJson(*metaRead.text).value_or(JsonValue{});
  const JsonValue* url = meta.find("url");
  const JsonValue* etag = meta.find("etag");
  if (!url || !url->isString() || (etag && !etag->isString())) {
    unusable(*cache_.meta, "not an object of a \"url\" text and an \"etag\" text", true);
    return;
  }
  if (url->asString() != url_) return;  // another server's values
  JsonRemoteValues cached;
  std::string error;
  const TextStore::Reading text = cache_.values->ReadOrExplain();
  if (!text.text) {
    unusable(*cache_.values,
             "cannot be read" + (text.failure.empty() ? std::string() : " (" + text.failure + ")"), false);
    return;
  }
  if (!ParseValues(*text.text, cache_.values->Name(), cached, error)) {
    // The error names the file already.
    const std::string prefix = cache_.values->Name() + ": ";
    unusable(*cache_.values, error.starts_with(prefix) ? error.substr(prefix.size()) : error, true);
    return;
  }
  current_ = std::move(cached);
  cachedEtag_ = !etag || !SendableEtag(etag->asString()) ? std::string() : etag->asString();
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
    // The ETag must belong to the newest values held, even if they still wait in the inbox.
    // Without any values none is sent, since a 304 answer would bring nothing to use.
    if (inbox_->haveCache) etag = inbox_->fresh ? inbox_->freshEtag : cachedEtag_;
    if (!etag.empty()) request.headers.push_back({"If-None-Match", etag});
  }
  // Sent after the lock is released: a client that answers at once runs Take inside this call, and
  // Take locks the same mutex.
  http.Send(std::move(request), [inbox = inbox_, etag](HttpResponse r) { inbox->Take(std::move(r), etag); });
}

bool FetchedRemoteValues::WaitForFetch(double timeoutSeconds) const {
  std::unique_lock lock(inbox_->mutex);
  // Answers true at once when no fetch is running and false when the time runs out first. True
  // does not mean success, and new values still need TakeUpdates.
  return inbox_->ended.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                [this] { return !inbox_->running; });
}

void FetchedRemoteValues::TakeUpdates(Log& log) {
  if (!startupNote_.empty()) log.Line(std::exchange(startupNote_, ""));
  std::lock_guard lock(inbox_->mutex);
  if (inbox_->fresh) {
    current_ = std::move(inbox_->fresh);
    inbox_->fresh.reset();
    current_->AssignDevice(device_);
    cachedEtag_ = inbox_->freshEtag;
    source_ = Source::Fetched;
  }
  if (!inbox_->line.empty()) log.Line(std::exchange(inbox_->line, ""));
}

// The defaults are asked first and their answer becomes the fallback for the current values. If
// the caller passes 5, the defaults hold 8 and the current set lacks the key, the result is 8.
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

void FetchedRemoteValues::AssignDevice(const std::string& device) {
  device_ = device;
  defaults_.AssignDevice(device);
  if (current_) current_->AssignDevice(device);
}

std::string FetchedRemoteValues::Version() const {
  if (!current_) return defaults_.Version();
  return cachedEtag_.empty() ? current_->Version() : cachedEtag_;
}

std::string FetchedRemoteValues::Variant() const {
  const std::string own = current_ ? current_->Variant() : "";
  return own.empty() ? defaults_.Variant() : own;
}

}  // namespace sw
