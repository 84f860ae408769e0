/*
 * Turns game calls into analytics events, names them and builds their JSON. The public methods end
 * in the virtual Send, which stores level events and passes each event to the line writer, if set.
 * Economy events borrow the level that Send last remembered.
 */
#include "core/AnalyticsService.h"

#include <climits>
#include <string>

#include "core/JsonWriter.h"

namespace sw {

// Has no default case, so compilers can warn when a new type lacks a name.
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
    case AnalyticsEventType::HintBought:
      return "hint_bought";
    case AnalyticsEventType::CoinsEarned:
      return "coins_earned";
    case AnalyticsEventType::CoinsSpent:
      return "coins_spent";
    case AnalyticsEventType::UpgradeBought:
      return "upgrade_bought";
  }
  return "unknown";
}

bool IsEconomyEvent(AnalyticsEventType t) {
  return t == AnalyticsEventType::HintBought || t == AnalyticsEventType::CoinsEarned ||
         t == AnalyticsEventType::CoinsSpent || t == AnalyticsEventType::UpgradeBought;
}

// Economy events write an amount of 0 too, since QueuedEventFromJson requires the field.
JsonValue AnalyticsEventJson(const AnalyticsEvent& e) {
  JsonValue j = JsonValue::Object{};
  j["event"] = AnalyticsEventName(e.type);
  j["level"] = e.level;
  if (IsEconomyEvent(e.type)) j["amount"] = e.amount;
  if (!e.item.empty()) j["item"] = e.item;
  return j;
}

// Zero sends nothing; -30 is sent as 30 spent. INT_MIN is special because negating it overflows an
// int.
void AnalyticsService::Coins(int amount) {
  if (amount > 0) Send({AnalyticsEventType::CoinsEarned, EconomyLevel(), amount});
  // Spent coins are counted as a positive amount, as earned ones are.
  if (amount < 0)
    Send({AnalyticsEventType::CoinsSpent, EconomyLevel(), amount == INT_MIN ? INT_MAX : -amount});
}

void AnalyticsService::Send(const AnalyticsEvent& e) {
  if (!IsEconomyEvent(e.type)) {
    events_.push_back(e);
    // Replays leave lastLevel_ alone. It is private and set only here, so an override of Send must
    // call this one to keep it current.
    if (e.type == AnalyticsEventType::LevelStarted && e.level >= 1) lastLevel_ = e.level;
  }
  if (keepLine_) keepLine_(WriteJson(AnalyticsEventJson(e)));
}

}  // namespace sw
