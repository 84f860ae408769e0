/*
 * Decides which names get keys and whether a grid can hold them, without touching a real keyboard.
 * Plan ranks the front names that have no keys yet, cuts the top one into key words, and falls
 * back to an empty grid if those do not fit beside the keys in use. It then adds further ranked
 * names while slots last. CheckGrid answers the separate question of whether a level's grid is
 * usable, by filling a simulated one.
 */
#include "rules/KeyLayout.h"

#include <algorithm>
#include <utility>

#include "rules/KeyShape.h"
#include "rules/WordRules.h"

namespace sw::key_layout {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Five passes, each keeping the strictly highest count not yet picked; a
// pass with nothing left keeps an empty name.
std::vector<std::string> Ranked(const std::vector<std::string>& fronts,
                                const std::vector<std::string>& onKeyboard) {
  std::vector<std::string> waiting;
  for (const std::string& name : fronts)
    if (!Contains(onKeyboard, name)) waiting.push_back(name);
  const std::vector<std::pair<std::string, int>> counts = word_rules::CountFronts(waiting);
  std::vector<std::string> ranked;
  // Counts A 2, B 3, C 2 rank as B, A, C and two empty names. The result has kRankedNames entries
  // even with no fronts, so Plan can index it freely.
  for (int pass = 0; pass < kRankedNames; ++pass) {
    std::string kept;
    int keptCount = 0;
    for (const auto& [name, count] : counts) {
      if (count > keptCount && !Contains(ranked, name)) {
        kept = name;
        keptCount = count;
      }
    }
    ranked.push_back(kept);
  }
  return ranked;
}

}  // namespace

std::vector<KeyWord> KeyWords(const std::string& name, int keyWordCount) {
  std::vector<KeyWord> words;
  for (std::string& letters : CutKeyWords(name, keyWordCount)) words.push_back({std::move(letters), name});
  // Marked after the cut, because repeated chunks are dropped: "ABAB" cut in two leaves a single
  // "AB", and that one carries the mark.
  if (!words.empty()) words.back().isLastLetter = true;
  return words;
}

int KeysThatFit(int shape, int slots, int wanted) {
  std::vector<bool> full(static_cast<size_t>(std::max(slots, 0)), false);
  int placed = 0;
  for (; placed < wanted; ++placed) {
    const int at = KeyShape::FindSlot(shape, slots, [&](int i) { return full[static_cast<size_t>(i)]; });
    if (at < 0) break;
    // FindSlot has checked that each offset stays inside the grid, so these writes are in range.
    // Two-by-two keys on 8 slots take 0, 1, 4, 5 and then 2, 3, 6, 7, so two fit.
    for (int d : KeyShape::Offsets(shape)) full[static_cast<size_t>(at + d)] = true;
  }
  return placed;
}

GridFault CheckGrid(int shape, int slotRows, int keyWordCount) {
  if (shape == 3 && slotRows != 2) return GridFault::SquareKeysNeedTwoRows;
  const int fit = KeysThatFit(shape, slotRows * KeyShape::kRowLength, keyWordCount);
  return fit < keyWordCount ? GridFault::TooFewSlots : GridFault::None;
}

bool Fits(int slots, int slotsInUse) {
  return slots - slotsInUse >= 0;
}

LayoutPlan Plan(const LayoutInput& input) {
  const int cells = input.cellsPerKey;
  LayoutPlan plan;
  std::vector<std::string> onKeyboard = input.onKeyboard;
  std::vector<std::string> ranked;
  int inUse = 0;
  bool clipped = false;
  // Runs at most twice: the second round has `rebuild` set and leaves whether or not the words
  // fit.
  for (;;) {
    ranked = Ranked(input.fronts, onKeyboard);
    plan.words = KeyWords(ranked[0], input.keyWordCount);
    // Rounds down, so 5 slots at 2 cells a key hold 2 keys. A cell count of zero skips the
    // division and clips nothing.
    const size_t capacity = cells > 0 ? static_cast<size_t>(input.slots / cells) : plan.words.size();
    clipped = plan.words.size() > capacity;
    if (clipped) plan.words.resize(capacity);
    inUse = (plan.rebuild ? 0 : input.slotsInUse) + static_cast<int>(plan.words.size()) * cells;
    if (Fits(input.slots, inUse) || plan.rebuild) break;
    // Every letter key breaks: nothing is on the keyboard any more.
    plan.rebuild = true;
    // Names that had keys compete again in the next ranking, so the top name may change.
    onKeyboard.clear();
  }
  int free = input.slots - inUse;

  if (clipped) {
    plan.clipped = ranked[0];
    plan.placed.push_back(ranked[0]);
    onKeyboard.push_back(ranked[0]);
  }
  for (int r = 1; r < kRankedNames; ++r) {
    const std::string& name = ranked[static_cast<size_t>(r)];
    std::vector<KeyWord> more = KeyWords(name, input.keyWordCount);
    // The empty names that pad the ranking cut into no key words and are dropped here.
    if (more.empty() || Contains(onKeyboard, name)) continue;
    const int need = static_cast<int>(more.size()) * (r == 1 ? input.keyWordCount : cells);
    // Goes on instead of stopping: a lower-ranked name with fewer key words may still fit.
    if (need > free) continue;
    inUse += static_cast<int>(more.size()) * cells;
    free = input.slots - inUse;
    plan.words.insert(plan.words.end(), more.begin(), more.end());
    plan.placed.push_back(name);
    onKeyboard.push_back(name);
  }
  plan.freeSlots = free;
  return plan;
}

}  // namespace sw::key_layout
