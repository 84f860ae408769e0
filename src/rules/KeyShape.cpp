/*
 * Holds the slot offsets behind each shape code and cuts names into the chunks that keys carry.
 * The spans handed out point at constants, so they stay valid.
 */
#include "rules/KeyShape.h"

#include <algorithm>
#include <array>

namespace sw {
namespace {
constexpr std::array<int, 1> kOne = {0};
constexpr std::array<int, 2> kTwo = {0, 1};
constexpr std::array<int, 4> kSquare = {0, 1, KeyShape::kRowLength, KeyShape::kRowLength + 1};
}  // namespace

std::span<const int> KeyShape::Offsets(int shape) {
  switch (shape) {
    case 0:
      return kOne;
    case 1:
      return kTwo;
    case 3:
      return kSquare;
    default:
      // An unknown shape takes no slots, which FindSlot answers with -1.
      return {};
  }
}

std::string KeyShape::Name(int shape) {
  return shape == 0 ? "one-slot" : shape == 1 ? "two-slot" : "two-by-two";
}

std::vector<std::string> CutKeyWords(std::string_view name, int keyWordCount) {
  std::vector<std::string> words;
  // At least one chunk is asked for, even on a zero or negative count, and never more than there
  // are letters, so no chunk is empty.
  const size_t n = std::min(name.size(), static_cast<size_t>(std::max(1, keyWordCount)));
  size_t at = 0;
  for (size_t made = 0; made < n; ++made) {
    const size_t left = n - made, remaining = name.size() - at;
    // Rounds up over the chunks still to make: 7 letters in 3 chunks give 3, then 2, then 2.
    const size_t length = (remaining + left - 1) / left;
    std::string word(name.substr(at, length));
    at += length;
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
  }
  return words;
}

}  // namespace sw
