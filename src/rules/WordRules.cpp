/*
 * Matches typed text against the front names, by whole name for clearing and by prefix for typing,
 * and derives combos, pay and spent moves from plain counts, keeping no state.
 */
#include "rules/WordRules.h"

#include <algorithm>

namespace sw::word_rules {

int Cleared(const std::vector<std::string>& fronts, std::string_view word) {
  return static_cast<int>(std::count(fronts.begin(), fronts.end(), word));
}

bool IsCombo(int cleared) {
  return cleared >= kComboSize;
}

std::vector<std::pair<std::string, int>> CountFronts(const std::vector<std::string>& fronts) {
  std::vector<std::pair<std::string, int>> counts;
  for (const std::string& name : fronts) {
    // A linear search keeps first-come order, which a sorted map would lose: A, B, A gives A 2, B
    // 1.
    auto entry = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
    if (entry == counts.end())
      counts.emplace_back(name, 1);
    else
      ++entry->second;
  }
  return counts;
}

int ComboCoins(int cleared) {
  return IsCombo(cleared) ? cleared * kCoinsPerComboItem : 0;
}

bool AnyFrontBegins(const std::vector<std::string>& fronts, std::string_view typed) {
  // Empty typed text matches any name, so this is false then only when there are no fronts.
  return std::any_of(fronts.begin(), fronts.end(),
                     [&](const std::string& name) { return name.starts_with(typed); });
}

EndKey KeyToEnd(const std::vector<std::string>& fronts, std::string_view typed) {
  // Only a whole name counts: ON before a front ONION gives Delete.
  return Cleared(fronts, typed) > 0 ? EndKey::Enter : EndKey::Delete;
}

bool OutOfMoves(bool movesLimited, int movesUsed, int budget) {
  return movesLimited && movesUsed >= budget;
}

}  // namespace sw::word_rules
