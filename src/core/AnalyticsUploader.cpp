/*
 * Posts queued events as JSON batches and turns each answer into removal from the queue, a timed
 * wait, or both. Pump drives it: it first folds in the last answer, then takes a batch from the
 * queue's front and hands it to the HTTP client. The answer callback has no clock, so it only
 * records the outcome in State, under its mutex, and the next Pump works out the wait.
 */
#include "core/AnalyticsUploader.h"

#include <algorithm>

#include "core/JsonWriter.h"

namespace sw {

struct AnalyticsUploader::State {
  std::mutex mutex;
  bool inFlight = false;
  bool answered = false;  // an answer came since the last Pump
  bool ok = false;
  double nextTry = 0;
  double wait = 0;
  Stats stats;
};

namespace {

std::string BatchBody(const AnalyticsQueue& queue, const std::vector<QueuedEvent>& events) {
  JsonValue::Array list;
  for (const auto& e : events) list.push_back(e.ToJson());
  const std::string device = queue.device();
  JsonValue batch = JsonValue::Object{};
  batch["batch"] = BatchId(device, events);
  batch["device"] = device;
  batch["dropped"] = static_cast<int64_t>(queue.dropped());
  batch["events"] = std::move(list);
  return WriteJson(batch);
}

}  // namespace

std::string BatchId(const std::string& device, const std::vector<QueuedEvent>& events) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
  for (const auto& e : events) {
    for (char c : e.id) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // The comma closes each id, so the ids "ab", "c" feed the hash other bytes than "a", "bc".
    h = (h ^ ',') * 1099511628211ull;
  }
  static const char* digits = "0123456789abcdef";
  std::string id = device + ".";
  for (int shift = 60; shift >= 0; shift -= 4) id += digits[(h >> shift) & 15];
  return id;
}

AnalyticsUploader::AnalyticsUploader(std::shared_ptr<AnalyticsQueue> queue, std::shared_ptr<HttpClient> http,
                                     std::string url, Options options)
    : queue_(std::move(queue)),
      http_(std::move(http)),
      url_(std::move(url)),
      options_(options),
      state_(std::make_shared<State>()) {}

void AnalyticsUploader::Pump(double now) {
  std::vector<QueuedEvent> batch;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->answered) {
      state_->answered = false;
      if (state_->ok) {
        state_->wait = 0;
        state_->nextTry = now;
      } else {
        // The default options give waits of 1, 2, 4, 8, 16, 32 and then 60 seconds, as 64 is
        // capped. A refused batch lands here too, so the events behind it also wait.
        state_->wait =
            state_->wait == 0 ? options_.firstRetry : std::min(options_.maxRetry, state_->wait * 2);
        state_->nextTry = now + state_->wait;
      }
    }
    if (state_->inFlight || now < state_->nextTry) return;
    batch = queue_->Front(options_.batchSize);
    if (batch.empty()) return;
    state_->inFlight = true;
  }

  // The lock is released by now: a client that answered from inside Send would otherwise lock the
  // same mutex twice on one thread.
  HttpRequest request;
  request.method = "POST";
  request.url = url_;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = BatchBody(*queue_, batch);
  request.timeoutSeconds = options_.timeoutSeconds;
  request.maxResponseBytes = 64 * 1024;
  std::vector<std::string> ids;
  for (const auto& e : batch) ids.push_back(e.id);
  // The answer may come after this uploader is gone: it holds the queue and
  // the state, never the uploader.
  http_->Send(std::move(request), [queue = queue_, state = state_, ids = std::move(ids)](HttpResponse r) {
    const bool taken = r.status >= 200 && r.status < 300;
    const bool refused = r.status >= 400 && r.status < 500 && r.status != 408 && r.status != 429;
    // Removal comes before inFlight is cleared; the other way round, a Pump in between could take
    // the same events and send them again.
    if (taken || refused) queue->Remove(ids);
    std::lock_guard lock(state->mutex);
    state->inFlight = false;
    state->answered = true;
    state->ok = taken;
    if (taken) state->stats.sent += ids.size();
    if (!taken) ++state->stats.failures;
    if (refused) state->stats.refused += ids.size();
  });
}

void AnalyticsUploader::RetryNow() {
  std::lock_guard lock(state_->mutex);
  // Forgets a failure Pump has not folded in yet, which would otherwise start a new wait. A batch
  // in flight still holds back the next one.
  if (state_->answered && !state_->ok) state_->answered = false;
  state_->wait = 0;
  state_->nextTry = 0;
}

bool AnalyticsUploader::Idle() const {
  std::lock_guard lock(state_->mutex);
  return !state_->inFlight && queue_->size() == 0;
}

std::string AnalyticsUploader::NextBatchBody() const {
  const auto batch = queue_->Front(options_.batchSize);
  return batch.empty() ? std::string() : BatchBody(*queue_, batch);
}

AnalyticsUploader::Stats AnalyticsUploader::stats() const {
  std::lock_guard lock(state_->mutex);
  return state_->stats;
}

}  // namespace sw
