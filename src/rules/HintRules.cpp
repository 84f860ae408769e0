/*
 * Picks the keys that carry a partly spelled name towards its end, and tests whether a hint can be
 * paid for.
 */
#include "rules/HintRules.h"

namespace sw::hint_rules {

Completion Complete(std::string_view name, size_t spelled, const std::vector<std::string>& letters) {
  Completion c;
  for (bool appended = true; appended;) {
    appended = false;
    for (size_t i = 0; i < letters.size(); ++i) {
      const std::string& next = letters[i];
      // `spelled` must not exceed the name's length, or substr throws. For "apple" with 1 spelled
      // and keys "le", "pp", key 1 is appended first, then key 0.
      if (next.empty() || name.substr(spelled).substr(0, next.size()) != next) continue;
      c.keys.push_back(i);
      spelled += next.size();
      appended = true;
      break;
    }
  }
  c.spells = spelled == name.size();
  return c;
}

bool CanBuy(bool levelPlays, int balance, int price) {
  return levelPlays && balance >= price;
}

}  // namespace sw::hint_rules
