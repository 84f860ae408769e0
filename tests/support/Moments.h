#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sw {

// Named moments of play that the screenshot suite photographs and the layout
// tests measure: a level started fresh and simulator commands that lead from
// its launch to the moment. Add a moment here and both pick it up. In a
// command, {W} and {H} stand for the screen's width and height.
struct Moment {
  std::string name;
  int level;
  std::vector<std::string> commands;
};
const std::vector<Moment>& Moments();
// Its name, for test names and messages.
inline void PrintTo(const Moment& moment, std::ostream* os) {
  *os << moment.name;
}
// A moment's commands for a screen of `width` x `height`.
std::vector<std::string> CommandsFor(const Moment& moment, int width, int height);

// The settings a moment is also taken in: a system language (a tag such as
// "de"; empty: English) and the pause menu's commands that set preferences,
// run before the moment's own. The layout tests measure every moment in
// every variant; the screenshot suite photographs the plain one (no name)
// everywhere and the others on their `shapes` for their `moments`, into
// <shape>/<moment>-<name>.png.
struct Variant {
  std::string name;
  std::string language;
  std::vector<std::string> commands;
  std::vector<std::string> shapes;
  std::vector<std::string> moments;

  bool Photographs(const std::string& shape, const std::string& moment) const;
};
const std::vector<Variant>& Variants();
inline void PrintTo(const Variant& variant, std::ostream* os) {
  *os << (variant.name.empty() ? "plain" : variant.name);
}
// The variant's commands, then the moment's.
std::vector<std::string> CommandsFor(const Moment& moment, const Variant& variant, int width, int height);

// The screen shapes every moment is taken on.
struct ScreenShape {
  std::string name;
  int width, height;
};
const std::vector<ScreenShape>& ScreenShapes();

}  // namespace sw
