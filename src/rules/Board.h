#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw {

// A level's shelves reduced to name numbers, front first. Which items are
// gone is a Places value: one character a shelf, the place of its front
// item, so that states hash and compare as strings.
class Board {
 public:
  using Places = std::string;

  explicit Board(const std::vector<std::vector<std::string>>& shelves);

  Places Start() const { return Places(shelves_.size(), '\0'); }
  size_t ShelfCount() const { return shelves_.size(); }
  int NameCount() const { return static_cast<int>(names_.size()); }
  const std::string& Name(int id) const { return names_[static_cast<size_t>(id)]; }
  // The number of a name, -1 for a name no item has.
  int Id(std::string_view name) const;

  // A shelf's front name, -1 once it is empty.
  int Front(const Places& s, size_t shelf) const;
  bool Done(const Places& s) const;
  int ItemsLeft(const Places& s) const;
  // The front names, one entry a shelf that has items.
  std::vector<std::string> FrontNames(const Places& s) const;
  // Front names with the number of shelves each stands at the front of, in
  // the order of the shelves they first stand on.
  std::vector<std::pair<int, int>> Fronts(const Places& s) const;
  // A sent name clears every front item of that name; each of those
  // shelves shows its next item.
  Places Send(const Places& s, int name) const;

  // A shelf's names, front first, those gone included.
  const std::vector<int>& Shelf(size_t shelf) const { return shelves_[shelf]; }
  static size_t Place(const Places& s, size_t shelf) { return static_cast<unsigned char>(s[shelf]); }

 private:
  std::vector<std::vector<int>> shelves_;
  std::vector<std::string> names_;
};

}  // namespace sw
