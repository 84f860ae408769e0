#include "content/LevelAnalysis.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/StableSort.h"

namespace sw {
namespace {

// A level reduced to name numbers: shelves of names, front first. A state is
// the place of every shelf's front item, one character a shelf.
class Puzzle {
 public:
  explicit Puzzle(const LevelDef& level) {
    std::map<std::string, int> ids;
    for (const ShelfDef& shelf : level.shelves) {
      std::vector<int>& row = shelves_.emplace_back();
      for (const ItemDef& item : shelf.items) {
        auto [it, added] = ids.emplace(item.name, static_cast<int>(ids.size()));
        row.push_back(it->second);
      }
    }
    names_ = static_cast<int>(ids.size());
  }

  using State = std::string;

  State Start() const { return State(shelves_.size(), '\0'); }

  bool Done(const State& s) const {
    for (size_t i = 0; i < shelves_.size(); ++i)
      if (Place(s, i) < shelves_[i].size()) return false;
    return true;
  }

  // Front names with the number of shelves each stands at the front of, in
  // the order of the shelves they first stand on.
  std::vector<std::pair<int, int>> Fronts(const State& s) const {
    std::vector<std::pair<int, int>> fronts;
    for (size_t i = 0; i < shelves_.size(); ++i) {
      if (Place(s, i) >= shelves_[i].size()) continue;
      const int name = shelves_[i][Place(s, i)];
      auto it = std::find_if(fronts.begin(), fronts.end(), [&](const auto& f) { return f.first == name; });
      if (it == fronts.end())
        fronts.emplace_back(name, 1);
      else
        ++it->second;
    }
    return fronts;
  }

  State Send(const State& s, int name) const {
    State next = s;
    for (size_t i = 0; i < shelves_.size(); ++i)
      if (Place(s, i) < shelves_[i].size() && shelves_[i][Place(s, i)] == name) ++next[i];
    return next;
  }

  // A bound below the words still needed: every name left takes a word of
  // its own, and a word takes at most one item off each shelf.
  int LowerBound(const State& s) const {
    std::vector<bool> left(static_cast<size_t>(names_), false);
    size_t deepest = 0;
    int distinct = 0;
    for (size_t i = 0; i < shelves_.size(); ++i) {
      deepest = std::max(deepest, shelves_[i].size() - Place(s, i));
      for (size_t j = Place(s, i); j < shelves_[i].size(); ++j)
        if (!left[static_cast<size_t>(shelves_[i][j])]) {
          left[static_cast<size_t>(shelves_[i][j])] = true;
          ++distinct;
        }
    }
    return std::max(distinct, static_cast<int>(deepest));
  }

  // A front name none of whose items waits behind another: sending it now
  // is never worse than later, since items only ever move forward and a
  // front item stays at the front until its name is sent. -1 when none.
  int SafeName(const State& s) const {
    std::vector<int> hidden(static_cast<size_t>(names_), 0);
    for (size_t i = 0; i < shelves_.size(); ++i)
      for (size_t j = Place(s, i) + 1; j < shelves_[i].size(); ++j)
        ++hidden[static_cast<size_t>(shelves_[i][j])];
    for (const auto& [name, count] : Fronts(s))
      if (hidden[static_cast<size_t>(name)] == 0) return name;
    return -1;
  }

 private:
  static size_t Place(const State& s, size_t shelf) { return static_cast<unsigned char>(s[shelf]); }

  std::vector<std::vector<int>> shelves_;
  int names_ = 0;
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
