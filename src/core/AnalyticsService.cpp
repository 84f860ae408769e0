#include "core/AnalyticsService.h"

#include <string>

namespace sw {

const char* AnalyticsEventName(AnalyticsEventType t) {
  switch (t) {
    case AnalyticsEventType::LevelStarted:
      return "level_started";
    case AnalyticsEventType::LevelCompleted:
      return "level_completed";
    case AnalyticsEventType::LevelFailed:
      return "level_failed";
    case AnalyticsEventType::LevelContinued:
      return "level_continued";
  }
  return "unknown";
}

void AnalyticsService::Send(const AnalyticsEvent& e) {
  events_.push_back(e);
  if (keepLine_)
    keepLine_(std::string("{\"event\":\"") + AnalyticsEventName(e.type) +
              "\",\"level\":" + std::to_string(e.level) + "}");
}

}  // namespace sw
