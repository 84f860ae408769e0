#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "content/loader/LevelSpan.h"

namespace sw::loader {

// A quick pass over a level file that finds its levels without building
// anything. It takes only plain JSON: strings of ASCII, without escapes where
// their text counts, numbers of up to 15 characters without exponent,
// nesting well within kMaxDepth, "levels" once. On anything else it gives up,
// and the parser, reading every byte itself, says what is wrong or reads it.
class LevelFinder {
 public:
  explicit LevelFinder(std::string_view text) : text_(text) {}

  // Whether the text is such a plain file; its levels are then in spans().
  bool Find();

  std::vector<LevelSpan>& spans() { return spans_; }
  // What lies inside the brackets of the list of levels.
  std::pair<size_t, size_t> inside() const { return {open_ + 1, close_}; }

 private:
  bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
  bool Fail() { return ok_ = false; }

  void Space();

  // A string; `plain` says whether it holds no escape.
  bool String(std::string_view& raw, bool& plain);
  bool Digits();
  bool Number();
  bool Word(std::string_view word);

  // The value at `at_`, nested `depth` deep (the root object 0, the list of
  // levels 1, a level 2); `level` when it is one of the levels.
  bool Value(size_t depth, bool level);
  bool Container(size_t depth, bool object, bool level);

  std::string_view text_;
  size_t at_ = 0;
  bool ok_ = true;
  bool inLevels_ = false;
  bool levelsFound_ = false;
  size_t open_ = 0;
  size_t close_ = 0;
  std::vector<LevelSpan> spans_;
};

}  // namespace sw::loader
