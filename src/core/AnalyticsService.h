#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/TextFile.h"

namespace sw {

// LevelContinued: the player bought more moves on the game-over card and
// the level goes on. The Replay events stand for the level events of a won
// level played again from the map, kept apart so that tuning reads first
// plays only.
enum class AnalyticsEventType {
  LevelStarted,
  LevelCompleted,
  LevelFailed,
  LevelContinued,
  ReplayStarted,
  ReplayCompleted,
  ReplayFailed
};

struct AnalyticsEvent {
  AnalyticsEventType type;
  int level;
  bool operator==(const AnalyticsEvent&) const = default;
};

const char* AnalyticsEventName(AnalyticsEventType t);  // "level_started", ...

// The move budget a level is played with, carried by its completed and
// failed events so that the publisher's tuning reads each play against the
// values it was played with, not against those served since.
struct MoveBudget {
  int addition = 0;  // the remote "move_counts_add" entry in force
  int total = 0;     // the moves the level gave: authored, the addition and the shop's extra moves
  bool operator==(const MoveBudget&) const = default;
};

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
  void LevelContinued(int level) { Send({AnalyticsEventType::LevelContinued, level}); }
  void ReplayStarted(int level) { Send({AnalyticsEventType::ReplayStarted, level}); }
  void ReplayCompleted(int level) { Send({AnalyticsEventType::ReplayCompleted, level}); }
  void ReplayFailed(int level) { Send({AnalyticsEventType::ReplayFailed, level}); }

  // The moves left in the level being played, announced by the play
  // controller whenever they change; completed and failed events carry them
  // to the publisher. Nothing while no move budget applies.
  void MovesLeft(std::optional<int> moves) { movesLeft_ = moves; }
  std::optional<int> movesLeft() const { return movesLeft_; }
  // The budget of the level being played, announced when it starts;
  // nothing while no move budget applies.
  void BudgetInForce(std::optional<MoveBudget> budget) { budget_ = budget; }
  std::optional<MoveBudget> budget() const { return budget_; }

  const std::vector<AnalyticsEvent>& events() const { return events_; }

 protected:
  virtual void Send(const AnalyticsEvent& e);

 private:
  LineWriter keepLine_;
  std::vector<AnalyticsEvent> events_;
  std::optional<int> movesLeft_;
  std::optional<MoveBudget> budget_;
};

}  // namespace sw
