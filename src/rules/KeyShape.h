#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// The rules of key shapes, shared by the keyboard and the level loader. A
// keyboard's slots are rows of four, slot i in column i % 4; a shape code
// says which slots a key takes from its first one:
//   0  one slot
//   1  two side by side (never starting in the last column)
//   3  two by two (never starting in the last column)
struct KeyShape {
  static constexpr int kRowLength = 4;

  static bool Known(int shape) { return shape == 0 || shape == 1 || shape == 3; }
  // The slots a key of the shape takes, as offsets from its first slot.
  static std::span<const int> Offsets(int shape);
  static int SlotCount(int shape) { return static_cast<int>(Offsets(shape).size()); }
  // The most letters a key of the shape shows at a readable size.
  static size_t MaxLetters(int shape) { return shape == 0 ? 5 : 9; }
  // "one-slot", "two-slot" or "two-by-two", for messages.
  static std::string Name(int shape);

  // The first slot of `count` where a key of the shape fits, given which
  // slots are taken; -1 where none does.
  template <class IsFull>
  static int FindSlot(int shape, int count, IsFull isFull);
};

// The key words a name is cut into: at most `keyWordCount` (at least one)
// consecutive chunks whose lengths differ by at most one letter, the longer
// ones first. A chunk equal to an earlier one is left out: one key serves both.
std::vector<std::string> CutKeyWords(std::string_view name, int keyWordCount);

template <class IsFull>
int KeyShape::FindSlot(int shape, int count, IsFull isFull) {
  const std::span<const int> offsets = Offsets(shape);
  if (offsets.empty()) return -1;
  for (int i = 0; i < count; ++i) {
    if (offsets.size() > 1 && i % kRowLength == kRowLength - 1) continue;
    bool fits = true;
    for (int d : offsets) fits = fits && i + d < count && !isFull(i + d);
    if (fits) return i;
  }
  return -1;
}

}  // namespace sw
