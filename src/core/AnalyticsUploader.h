#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/AnalyticsQueue.h"
#include "core/HttpClient.h"

namespace sw {

// Sends the queued events to a collector in batches, one batch in flight at
// a time, and removes them from the queue only once the collector has taken
// them (at least once: a batch whose answer was lost is sent again, and the
// collector drops the repeats by event id). A failed batch waits, doubling
// from `firstRetry` up to `maxRetry` seconds, and is sent again.
//
// The batch is the collector's documented format (app/collector/README.md):
//   POST <url>  {"batch": "...", "device": "...", "dropped": D, "events": [{"id", "time", "event",
//   "level", ...}...]} answer 200 {"stored": n, "repeated": m}; 4xx: the batch is refused.
// A refused batch (4xx other than 408 and 429) would be refused again: it is
// dropped and counted, so it cannot hold up the events behind it.
// The id of a batch of these events: the device and a hash of the event ids,
// so the same events sent again carry the same id (and a batch that grew
// while its answer was lost, another one). At most 60 characters.
std::string BatchId(const std::string& device, const std::vector<QueuedEvent>& events);

class AnalyticsUploader {
 public:
  struct Options {
    size_t batchSize = 100;
    double firstRetry = 1;
    double maxRetry = 60;
    double timeoutSeconds = 10;
  };
  struct Stats {
    uint64_t sent = 0;      // events the collector answered for
    uint64_t failures = 0;  // batches that did not get through
    uint64_t refused = 0;   // events dropped because the collector refused their batch
    int lastStatus = 0;
    std::string lastError;
  };

  AnalyticsUploader(std::shared_ptr<AnalyticsQueue> queue, std::shared_ptr<HttpClient> http, std::string url,
                    Options options);
  AnalyticsUploader(std::shared_ptr<AnalyticsQueue> queue, std::shared_ptr<HttpClient> http, std::string url)
      : AnalyticsUploader(std::move(queue), std::move(http), std::move(url), Options{}) {}

  // Sends the next batch when none is in flight, something is queued and
  // the retry wait is over. `nowSeconds` is a steady clock of the caller's.
  void Pump(double nowSeconds);
  // The network is back (the browser said so): the next Pump sends
  // without waiting out the retry time.
  void RetryNow();
  // Nothing queued and nothing in flight.
  bool Idle() const;
  // The body of the next batch, for a page that is closing (the browser's
  // beacon): the same format, and the events stay queued until a real
  // answer removes them. Empty when nothing is queued.
  std::string NextBatchBody() const;
  Stats stats() const;
  const std::string& url() const { return url_; }

 private:
  struct State;
  std::shared_ptr<AnalyticsQueue> queue_;
  std::shared_ptr<HttpClient> http_;
  std::string url_;
  Options options_;
  std::shared_ptr<State> state_;
};

}  // namespace sw
