#include "core/AnalyticsService.h"

#include <string>

#include "core/TextFile.h"

namespace sw {

const char* AnalyticsEventName(AnalyticsEventType t) {
  switch (t) {
    case AnalyticsEventType::LevelStarted: return "level_started";
    case AnalyticsEventType::LevelCompleted: return "level_completed";
    case AnalyticsEventType::LevelFailed: return "level_failed";
  }
  return "unknown";
}

void AnalyticsService::Send(const AnalyticsEvent& e) {
  events_.push_back(e);
  if (file_.empty()) return;
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  AppendTextFile(file_, std::string("{\"event\":\"") + AnalyticsEventName(e.type) +
                            "\",\"level\":" + std::to_string(e.level) + "}\n");
}

}  // namespace sw
