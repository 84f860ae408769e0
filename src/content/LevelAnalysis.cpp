#include "content/LevelAnalysis.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/StableSort.h"
#include "rules/Board.h"

namespace sw {
namespace {

std::vector<std::vector<std::string>> ShelfNames(const LevelDef& level) {
  std::vector<std::vector<std::string>> shelves;
  for (const ShelfDef& shelf : level.shelves) {
    std::vector<std::string>& row = shelves.emplace_back();
    for (const ItemDef& item : shelf.items) row.push_back(item.name);
  }
  return shelves;
}

// A level as the game's rules see it (rules/Board.h), with what the searches
// add: a bound on the words still needed and the names safe to send first.
class Puzzle {
 public:
  explicit Puzzle(const LevelDef& level) : board_(ShelfNames(level)) {}

  using State = Board::Places;

  State Start() const { return board_.Start(); }
  bool Done(const State& s) const { return board_.Done(s); }
  std::vector<std::pair<int, int>> Fronts(const State& s) const { return board_.Fronts(s); }
  State Send(const State& s, int name) const { return board_.Send(s, name); }

  // A bound below the words still needed: every name left takes a word of
  // its own, and a word takes at most one item off each shelf.
  int LowerBound(const State& s) const {
    std::vector<bool> left(static_cast<size_t>(board_.NameCount()), false);
    size_t deepest = 0;
    int distinct = 0;
    for (size_t i = 0; i < board_.ShelfCount(); ++i) {
      const std::vector<int>& shelf = board_.Shelf(i);
      deepest = std::max(deepest, shelf.size() - Board::Place(s, i));
      for (size_t j = Board::Place(s, i); j < shelf.size(); ++j)
        if (!left[static_cast<size_t>(shelf[j])]) {
          left[static_cast<size_t>(shelf[j])] = true;
          ++distinct;
        }
    }
    return std::max(distinct, static_cast<int>(deepest));
  }

  // A front name none of whose items waits behind another: sending it now
  // is never worse than later, since items only ever move forward and a
  // front item stays at the front until its name is sent. -1 when none.
  int SafeName(const State& s) const {
    std::vector<int> hidden(static_cast<size_t>(board_.NameCount()), 0);
    for (size_t i = 0; i < board_.ShelfCount(); ++i) {
      const std::vector<int>& shelf = board_.Shelf(i);
      for (size_t j = Board::Place(s, i) + 1; j < shelf.size(); ++j) ++hidden[static_cast<size_t>(shelf[j])];
    }
    for (const auto& [name, count] : Fronts(s))
      if (hidden[static_cast<size_t>(name)] == 0) return name;
    return -1;
  }

 private:
  Board board_;
};

// The best and worst count of words of the biggest-group player from a state.
// Levels where many equal groups stand at the front at once have very many
// ways to play them; past a bound of states the search stops and answers
// for the ways it has seen.
class Greedy {
 public:
  explicit Greedy(const Puzzle& p) : p_(p) {}

  static constexpr size_t kStateLimit = 300'000;

  std::pair<int, int> From(const Puzzle::State& s) {
    if (p_.Done(s)) return {0, 0};
    if (auto it = memo_.find(s); it != memo_.end()) return it->second;
    const auto fronts = p_.Fronts(s);
    int most = 0;
    for (const auto& f : fronts) most = std::max(most, f.second);
    std::pair<int, int> result{1 << 20, 0};
    for (const auto& [name, count] : fronts) {
      if (count != most) continue;
      const auto [best, worst] = From(p_.Send(s, name));
      result.first = std::min(result.first, best + 1);
      result.second = std::max(result.second, worst + 1);
      if (memo_.size() >= kStateLimit) {
        cut_ = true;
        break;
      }
    }
    memo_.emplace(s, result);
    return result;
  }

  bool cut() const { return cut_; }

 private:
  const Puzzle& p_;
  std::unordered_map<Puzzle::State, std::pair<int, int>> memo_;
  bool cut_ = false;
};

// Depth-first search for the fewest words, cut where the words used plus
// the lower bound cannot beat the best found, and at states already reached
// with no more words.
class Fewest {
 public:
  Fewest(const Puzzle& p, int upper) : p_(p), best_(upper) {}

  static constexpr long kNodeLimit = 4'000'000;

  void Search(Puzzle::State s, int used) {
    for (int safe; (safe = p_.SafeName(s)) >= 0;) {
      s = p_.Send(s, safe);
      ++used;
    }
    if (p_.Done(s)) {
      best_ = std::min(best_, used);
      return;
    }
    if (++nodes_ > kNodeLimit) {
      cut_ = true;
      return;
    }
    if (used + p_.LowerBound(s) >= best_) return;
    auto [it, added] = reached_.emplace(s, used);
    if (!added) {
      if (it->second <= used) return;
      it->second = used;
    }
    auto fronts = p_.Fronts(s);
    StableSort(fronts.begin(), fronts.end(),
               [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& f : fronts) Search(p_.Send(s, f.first), used + 1);
  }

  int best() const { return best_; }
  bool cut() const { return cut_; }

 private:
  const Puzzle& p_;
  int best_;
  long nodes_ = 0;
  bool cut_ = false;
  std::unordered_map<Puzzle::State, int> reached_;
};

}  // namespace

LevelFigures AnalyseLevel(const LevelDef& level) {
  const Puzzle puzzle(level);
  LevelFigures f;
  Greedy greedy(puzzle);
  std::tie(f.greedyBest, f.greedyWorst) = greedy.From(puzzle.Start());
  Fewest fewest(puzzle, f.greedyBest);
  fewest.Search(puzzle.Start(), 0);
  f.fewestWords = fewest.best();
  f.exact = !fewest.cut() && !greedy.cut();
  return f;
}

}  // namespace sw
