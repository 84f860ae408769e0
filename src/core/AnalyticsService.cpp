#include "core/AnalyticsService.h"

#include <fstream>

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
  std::ofstream out(file_, std::ios::app);
  out << "{\"event\":\"" << AnalyticsEventName(e.type) << "\",\"level\":" << e.level << "}\n";
}

}  // namespace sw
