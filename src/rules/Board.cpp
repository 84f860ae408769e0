/*
 * Gives each distinct item name a number in order of first appearance, then answers every question
 * about a level from the fixed shelves and a Places value passed in. The board does not change
 * after construction: Send copies the state and advances the copy, so one board can serve many
 * states at once. A Places value must hold a character for each shelf, as Start makes it.
 */
#include "rules/Board.h"

#include <algorithm>

namespace sw {

Board::Board(const std::vector<std::vector<std::string>>& shelves) {
  for (const std::vector<std::string>& shelf : shelves) {
    std::vector<int>& row = shelves_.emplace_back();
    for (const std::string& name : shelf) {
      int id = Id(name);
      if (id < 0) {
        id = static_cast<int>(names_.size());
        names_.push_back(name);
      }
      row.push_back(id);
    }
  }
}

int Board::Id(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

int Board::Front(const Places& s, size_t shelf) const {
  const size_t at = Place(s, shelf);
  // A place equal to the shelf's length means it is empty: a shelf of 3 has fronts at places 0 to
  // 2 and answers -1 at 3.
  return at < shelves_[shelf].size() ? shelves_[shelf][at] : -1;
}

bool Board::Done(const Places& s) const {
  for (size_t i = 0; i < shelves_.size(); ++i)
    if (Front(s, i) >= 0) return false;
  return true;
}

int Board::ItemsLeft(const Places& s) const {
  int left = 0;
  // The min keeps the unsigned subtraction from wrapping if a place lies past the shelf's end.
  for (size_t i = 0; i < shelves_.size(); ++i)
    left += static_cast<int>(shelves_[i].size() - std::min(shelves_[i].size(), Place(s, i)));
  return left;
}

std::vector<std::string> Board::FrontNames(const Places& s) const {
  std::vector<std::string> fronts;
  for (size_t i = 0; i < shelves_.size(); ++i)
    if (const int name = Front(s, i); name >= 0) fronts.push_back(Name(name));
  return fronts;
}

std::vector<std::pair<int, int>> Board::Fronts(const Places& s) const {
  std::vector<std::pair<int, int>> fronts;
  for (size_t i = 0; i < shelves_.size(); ++i) {
    const int name = Front(s, i);
    if (name < 0) continue;
    // A linear search keeps the pairs in shelf order: fronts 2, 0, 2 give (2, 2), (0, 1).
    auto it = std::find_if(fronts.begin(), fronts.end(), [&](const auto& f) { return f.first == name; });
    if (it == fronts.end())
      fronts.emplace_back(name, 1);
    else
      ++it->second;
  }
  return fronts;
}

Board::Places Board::Send(const Places& s, int name) const {
  Places next = s;
  // Without the name >= 0 test, sending -1 would match the empty shelves, whose front is also -1,
  // and push their places past the end.
  for (size_t i = 0; i < shelves_.size(); ++i)
    if (name >= 0 && Front(s, i) == name) ++next[i];
  return next;
}

}  // namespace sw
