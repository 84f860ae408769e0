#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/TextFile.h"

namespace sw {

enum class AnalyticsEventType { LevelStarted, LevelCompleted, LevelFailed };

struct AnalyticsEvent {
  AnalyticsEventType type;
  int level;
  bool operator==(const AnalyticsEvent&) const = default;
};

const char* AnalyticsEventName(AnalyticsEventType t);  // "level_started", ...

// Level analytics. Every event is kept in memory; with a line writer (a
// file) each is also written as one JSON line {"event": ..., "level": n}.
class AnalyticsService {
 public:
  AnalyticsService() = default;
  explicit AnalyticsService(LineWriter keepLine) : keepLine_(std::move(keepLine)) {}
  virtual ~AnalyticsService() = default;

  void LevelStarted(int level) { Send({AnalyticsEventType::LevelStarted, level}); }
  void LevelCompleted(int level) { Send({AnalyticsEventType::LevelCompleted, level}); }
  void LevelFailed(int level) { Send({AnalyticsEventType::LevelFailed, level}); }

  // The moves left in the level being played, announced by the play
  // controller whenever they change; completed and failed events carry them
  // to the publisher. Nothing while no move budget applies.
  void MovesLeft(std::optional<int> moves) { movesLeft_ = moves; }
  std::optional<int> movesLeft() const { return movesLeft_; }

  const std::vector<AnalyticsEvent>& events() const { return events_; }

 protected:
  virtual void Send(const AnalyticsEvent& e);

 private:
  LineWriter keepLine_;
  std::vector<AnalyticsEvent> events_;
  std::optional<int> movesLeft_;
};

}  // namespace sw
