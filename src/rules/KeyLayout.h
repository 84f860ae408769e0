#pragma once

#include <string>
#include <vector>

namespace sw {

// How the keyboard decides which names get keys at a layout, and how many
// keys its grid holds. The keyboard lays out what the plan says; the level
// loader refuses a grid the plan could never fill.
namespace key_layout {

// How many of the most frequent front names one layout considers.
inline constexpr int kRankedNames = 5;

// How many keys of a shape the slot search places one after the other on
// an empty grid of `slots` slots, up to `wanted`.
int KeysThatFit(int shape, int slots, int wanted);

// What is wrong with a level's keyboard: two-by-two keys fit only into
// pairs of rows (the layout counts the slots of a third row as free space,
// so it would make keys with no slot to go to); otherwise the grid must hold
// every key of one name, or the layout would break every key and start
// again without end.
enum class GridFault { None, SquareKeysNeedTwoRows, TooFewSlots };
GridFault CheckGrid(int shape, int slotRows, int keyWordCount);

// One key to make: a chunk of a name, the last one of its name or not.
struct KeyWord {
  std::string letter;
  std::string itemName;
  bool isLastLetter = false;

  bool operator==(const KeyWord&) const = default;
};

// The keys of one name, its key words in order, the last one marked.
std::vector<KeyWord> KeyWords(const std::string& name, int keyWordCount);

// What a layout sees: the front items' names (one entry an item, in the
// play controller's list order), the names with keys on the keyboard, and
// the grid: its slots, the slots the letter keys take, and the slots one key
// of the level's shape takes.
struct LayoutInput {
  std::vector<std::string> fronts;
  std::vector<std::string> onKeyboard;
  int keyWordCount = 2;
  int slots = 0;
  int slotsInUse = 0;
  int cellsPerKey = 1;
};

struct LayoutPlan {
  // Every letter key breaks first and the keys are laid out on an empty
  // grid: the first name did not fit beside the keys in use.
  bool rebuild = false;
  // The keys to make, before they are shuffled.
  std::vector<KeyWord> words;
  // Names counted as on the keyboard once the plan is made, in order (the
  // first name when its keys were clipped to the grid, then the further
  // names that fitted).
  std::vector<std::string> placed;
  // The first name had more key words than the grid holds; only those that
  // fit are made.
  std::string clipped;
  // Slots left free.
  int freeSlots = 0;
};

// A name's key words fit when they need no more slots than are free: a grid
// filled exactly is no reason to break every key.
bool Fits(int slots, int slotsInUse);

// The names are ranked by how many front items carry them (on equal counts
// the name counted first wins); the first one always gets its keys, after a
// rebuild if need be, and the next ones where their keys fit. The second
// name is measured with the key word count, the later ones with the slots
// their keys take.
LayoutPlan Plan(const LayoutInput& input);

}  // namespace key_layout
}  // namespace sw
