#pragma once

#include <cstddef>
#include <string>

#include "core/QueuedAnalyticsService.h"

namespace sw {

// Level analytics in the browser: every event is logged on the console and
// appended to local storage under `storageKey` as one JSON line
// {"event": ..., "level": n}. Only the newest kKeep lines are kept there, so
// a long-played page never fills the origin's storage quota (which would
// also stop the settings from being saved). For the collector the events
// are queued, with their ids, under "<storageKey>.queue" (at most kQueued).
class BrowserAnalyticsService : public QueuedAnalyticsService {
 public:
  static constexpr size_t kKeep = 500;
  static constexpr size_t kQueued = 1000;

  explicit BrowserAnalyticsService(std::string storageKey = "shelfword.analytics");

 protected:
  void Send(const AnalyticsEvent& e) override;

 private:
  std::string storageKey_;
};

}  // namespace sw
