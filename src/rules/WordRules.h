#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw {

// The rules of a sent word over the names standing at the front of the
// shelves (one entry per front item; a name on several shelves is listed
// once for each).
namespace word_rules {

// A word that clears this many front items at once is a combo.
inline constexpr int kComboSize = 3;
inline constexpr int kCoinsPerComboItem = 10;

// How many front items a sent word clears: every front item of that name.
int Cleared(const std::vector<std::string>& fronts, std::string_view word);
bool IsCombo(int cleared);
// Each front name with how many front items carry it, in the order the
// names first come.
std::vector<std::pair<std::string, int>> CountFronts(const std::vector<std::string>& fronts);
// What a word that clears `cleared` items pays: nothing below a combo.
int ComboCoins(int cleared);
// Whether some front name begins with the typed text.
bool AnyFrontBegins(const std::vector<std::string>& fronts, std::string_view typed);

// The special key that deals with typed text no letter key goes on with:
// Enter when the text names a front item, the delete key otherwise.
enum class EndKey { Enter, Delete };
EndKey KeyToEnd(const std::vector<std::string>& fronts, std::string_view typed);

// Whether the moves are spent: a level with a move budget ends when its
// used moves reach it.
bool OutOfMoves(bool movesLimited, int movesUsed, int budget);

}  // namespace word_rules
}  // namespace sw
