#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/JsonValue.h"

#include "core/TextFile.h"

namespace sw {

// The level's events, then the economy's (app/collector/README.md).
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
  ReplayFailed,
  HintBought,
  CoinsEarned,
  CoinsSpent,
  UpgradeBought
};
inline constexpr AnalyticsEventType kAnalyticsEventTypes[] = {
    AnalyticsEventType::LevelStarted,  AnalyticsEventType::LevelCompleted,
    AnalyticsEventType::LevelFailed,   AnalyticsEventType::LevelContinued,
    AnalyticsEventType::ReplayStarted, AnalyticsEventType::ReplayCompleted,
    AnalyticsEventType::ReplayFailed,  AnalyticsEventType::HintBought,
    AnalyticsEventType::CoinsEarned,   AnalyticsEventType::CoinsSpent,
    AnalyticsEventType::UpgradeBought};

struct AnalyticsEvent {
  AnalyticsEventType type;
  int level;              // the level played (an economy event: the one last started)
  int amount = 0;         // economy events: the coins paid or earned
  std::string item = {};  // upgrade_bought: which upgrade
  bool operator==(const AnalyticsEvent&) const = default;
};

const char* AnalyticsEventName(AnalyticsEventType t);  // "level_started", ...
bool IsEconomyEvent(AnalyticsEventType t);
// The event as the publisher reads it: {"event", "level"}, with "amount"
// and "item" on economy events. The one place an event's JSON is made.
JsonValue AnalyticsEventJson(const AnalyticsEvent& e);

// What every event of one run carries besides itself, so that the
// publisher can tell sessions, builds, remote values and their variants
// apart. Empty texts are not sent.
struct AnalyticsContext {
  std::string session;  // random, made once per run
  std::string app;      // kAppVersion
  std::string values;   // the remote values in force: their ETag, else a hash of them
  std::string variant;  // the remote values' variant this device is in
  bool operator==(const AnalyticsContext&) const = default;
};

// The move budget a level is played with, carried by its completed and
// failed events so that the publisher's tuning reads each play against the
// values it was played with, not against those served since.
struct MoveBudget {
  int addition = 0;  // the remote "move_counts_add" entry in force
  int total = 0;     // the moves the level gave: authored, the addition and the shop's extra moves
  bool operator==(const MoveBudget&) const = default;
};

// Level and economy analytics. Every level event is kept in memory; with a
// line writer (a file) each event is also written as one JSON line
// {"event": ..., "level": n}.
class AnalyticsService {
 public:
  AnalyticsService() = default;
  explicit AnalyticsService(LineWriter keepLine) : keepLine_(std::move(keepLine)) {}
  virtual ~AnalyticsService() = default;

  void LevelStarted(int level) { Send({AnalyticsEventType::LevelStarted, level}); }
  void LevelCompleted(int level) { Send({AnalyticsEventType::LevelCompleted, level}); }
  void LevelFailed(int level) { Send({AnalyticsEventType::LevelFailed, level}); }
  // The economy: a hint paid for (0 when it was free), coins earned (an
  // amount above 0) or spent (below 0), an upgrade bought. Not kept in
  // events(), which are the level's.
  void HintBought(int price) { Send({AnalyticsEventType::HintBought, EconomyLevel(), price}); }
  void Coins(int amount);
  void UpgradeBought(const std::string& upgrade, int price) {
    Send({AnalyticsEventType::UpgradeBought, EconomyLevel(), price, upgrade});
  }

  // Set by the platform: at launch, and when new remote values take effect.
  void SetContext(AnalyticsContext context) { context_ = std::move(context); }
  const AnalyticsContext& context() const { return context_; }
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

  // The level's events of this run.
  const std::vector<AnalyticsEvent>& events() const { return events_; }

 protected:
  virtual void Send(const AnalyticsEvent& e);

 private:
  int EconomyLevel() const { return lastLevel_; }

  LineWriter keepLine_;
  AnalyticsContext context_;
  int lastLevel_ = 1;
  std::vector<AnalyticsEvent> events_;
  std::optional<int> movesLeft_;
  std::optional<MoveBudget> budget_;
};

}  // namespace sw
