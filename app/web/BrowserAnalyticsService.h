#pragma once

#include <cstddef>
#include <string>

#include "core/AnalyticsService.h"

namespace sw {

// Level analytics in the browser: every event is logged on the console and
// appended to local storage under `storageKey` as one JSON line
// {"event": ..., "level": n}. Only the newest kKeep lines are kept there, so
// a long-played page never fills the origin's storage quota (which would
// also stop the settings from being saved).
class BrowserAnalyticsService : public AnalyticsService {
 public:
  static constexpr size_t kKeep = 500;

  explicit BrowserAnalyticsService(std::string storageKey = "shelfword.analytics");

 protected:
  void Send(const AnalyticsEvent& e) override;

 private:
  std::string storageKey_;
};

}  // namespace sw
