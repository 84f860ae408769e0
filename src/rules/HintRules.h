#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sw::hint_rules {

// The keys a hint appends, in order, to a beginning of `name` that is
// `spelled` letters long, given the letters of the keyboard's keys (an empty
// entry is a key a hint may not use: a special key, a breaking one, one
// without letters). Greedy: every appended key restarts the scan from the
// first key, so a key earlier in the list can follow a later one; each adds
// at least one letter, so the name's length bounds it.
struct Completion {
  std::vector<size_t> keys;
  // The appended keys finish the name.
  bool spells = false;
};
Completion Complete(std::string_view name, size_t spelled, const std::vector<std::string>& letters);

// A hint can be bought while the level plays (a decided one has nothing left
// to spell) and the balance covers its price.
bool CanBuy(bool levelPlays, int balance, int price);

}  // namespace sw::hint_rules
