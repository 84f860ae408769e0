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
    case AnalyticsEventType::ReplayStarted:
      return "replay_started";
    case AnalyticsEventType::ReplayCompleted:
      return "replay_completed";
    case AnalyticsEventType::ReplayFailed:
      return "replay_failed";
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
