/*
 * Holds the fixed tables of play moments and screen shapes, and turns a moment's command templates
 * into commands for one screen size. Both tables are built on the first call and handed out by
 * const reference, so they are shared by all callers and last until the program ends.
 */
#include "support/Moments.h"

#include <utility>

namespace sw {
namespace {

std::vector<std::string> Repeat(const std::vector<std::string>& lines, int times) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), lines.begin(), lines.end());
  return out;
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

// Level 1 is the tutorial (ONION: keys ONI and ON); level 2 shows EGGS and
// TEA (keys EG, GS, TE, A) with 8 moves; level 3 has FIGS on three shelves
// (a combo); level 7 prints stickers; level 32 is the busiest.
const std::vector<Moment>& Moments() {
  // The game-over script enters the lone key TE eight times because level 2 allows 8 moves: one
  // move fewer and the level would still be running.
  static const std::vector<Moment> moments = {
      {"level-start", 1, {"seconds 2"}},
      {"typing", 2, {"seconds 2", "key EG"}},
      {"no-match", 2, {"seconds 2", "key TE", "key GS"}},
      {"word-in-flight", 2, {"seconds 2", "key EG", "key GS", "enter", "seconds 0.2"}},
      {"wrong-word", 2, {"seconds 2", "key TE", "key GS", "enter", "seconds 0.15"}},
      {"combo", 3, {"seconds 2", "key FI", "key GS", "enter", "seconds 0.8"}},
      {"hint", 2, {"seconds 2", "press B", "seconds 0.6", "ui HintClick", "seconds 0.4"}},
      {"success", 1, {"seconds 2", "autoplay", "seconds 0.5"}},
      {"game-over", 2, Join({{"seconds 2"}, Repeat({"key TE", "enter"}, 8), {"seconds 1.6"}})},
      {"settings", 2, {"seconds 2", "ui SettingsBtClick", "seconds 0.5"}},
      {"sticker-level", 7, {"seconds 2", "key CER", "key EAL", "enter", "seconds 0.6"}},
      {"busiest-level", 32, {"seconds 2.5"}},
      {"after-resize", 1, {"seconds 1.5", "screen {H} {W}", "seconds 0.5"}},
      {"level-jump", 1,
       Join({{"seconds 2"},
             Repeat({"ui LevelSelectorTextClick"}, 13),
             {"ui LevelSelectorSelect 4", "seconds 2"}})},
  };
  return moments;
}

// Works on a copy, so the shared table keeps its tokens for the next size. The inner loop searches
// again after each replacement, so a token may occur several times in a line; it ends because the
// digits put in can never form a token. On 720 x 1280, "screen {H} {W}" becomes "screen 1280 720",
// the screen turned on its side.
std::vector<std::string> CommandsFor(const Moment& moment, int width, int height) {
  std::vector<std::string> out = moment.commands;
  for (std::string& line : out)
    for (const auto& [token, value] : {std::pair<std::string, int>{"{W}", width}, {"{H}", height}})
      for (size_t at; (at = line.find(token)) != std::string::npos;)
        line.replace(at, token.size(), std::to_string(value));
  return out;
}

const std::vector<ScreenShape>& ScreenShapes() {
  static const std::vector<ScreenShape> shapes = {
      {"portrait-9x16", 720, 1280},
      {"portrait-9x19.5", 591, 1280},
      {"tablet-3x4", 960, 1280},
      {"landscape-16x9", 1280, 720},
  };
  return shapes;
}

}  // namespace sw
