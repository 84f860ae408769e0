#include "support/Moments.h"

#include <algorithm>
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
// TEA (keys EG, GS, TE, A) in front of four more names, with 9 moves; level
// 3 has FIGS on three shelves (a combo); level 7 prints stickers; both open
// with a lesson's tip card, tapped away first, as level 31's is not; level 32
// is the busiest; the level jump lands on level 4, which opens without a
// camera flight.
const std::vector<Moment>& Moments() {
  static const std::vector<Moment> moments = {
      {"level-start", 1, {"seconds 2"}},
      {"typing", 2, {"seconds 2", "key EG"}},
      {"no-match", 2, {"seconds 2", "key TE", "key GS"}},
      {"word-in-flight", 2, {"seconds 2", "key EG", "key GS", "enter", "seconds 0.2"}},
      {"wrong-word", 2, {"seconds 2", "key TE", "key GS", "enter", "seconds 0.15"}},
      {"combo", 3, {"seconds 2", "ui Dismiss", "key FI", "key GS", "enter", "seconds 0.8"}},
      // Its coins halfway to the counter.
      {"combo-coins", 3, {"seconds 2", "ui Dismiss", "key FI", "key GS", "enter", "seconds 1.5"}},
      {"hint", 2, {"seconds 2", "press B", "seconds 0.6", "ui HintClick", "seconds 0.4"}},
      {"success", 1, {"seconds 2", "autoplay", "seconds 0.5"}},
      {"game-over", 2, Join({{"seconds 2"}, Repeat({"key TE", "enter"}, 9), {"seconds 1.6"}})},
      // The card a second after the last word, a few frames into its pop-in.
      {"game-over-pop-in", 2, Join({{"seconds 2"}, Repeat({"key TE", "enter"}, 9), {"seconds 1.03"}})},
      // The success card once its celebration has played: the stars landed.
      {"success-stars", 1, {"seconds 2", "autoplay", "seconds 2.5"}},
      // The map after the tutorial's win: its stars, level 2 ringed, the shops' signs.
      {"level-map",
       1,
       {"seconds 2", "autoplay", "seconds 1.5", "ui SuccessBtClick", "seconds 2", "ui MapClick",
        "seconds 0.3"}},
      // The daily puzzle's card over the map: its date, shop and streak.
      {"daily-card", 4, {"seconds 2", "ui MapClick", "seconds 0.3", "ui DailyOpen", "seconds 0.5"}},
      // The daily puzzle playing: DAILY in the top bar.
      {"daily-level",
       4,
       {"seconds 2", "ui MapClick", "seconds 0.3", "ui DailyOpen", "seconds 0.5", "ui DailyPlay",
        "seconds 4"}},
      // The last level won (the test key X wins at once): every level played.
      {"end-of-levels", 60, {"seconds 2", "press X", "seconds 1.5", "ui SuccessBtClick", "seconds 0.5"}},
      // With coins enough the game-over card offers three more moves.
      {"game-over-continue", 2,
       Join({{"seconds 2", "press B", "seconds 0.1", "press B"},
             Repeat({"key TE", "enter"}, 9),
             {"seconds 1.6"}})},
      {"shop", 1, {"seconds 2", "autoplay", "seconds 0.5", "ui ShopBtClick", "seconds 0.3"}},
      {"settings", 2, {"seconds 2", "ui SettingsBtClick", "seconds 0.5"}},
      {"sticker-level", 7, {"seconds 2", "ui Dismiss", "key CER", "key EAL", "enter", "seconds 0.6"}},
      // The tip card of the first level with hidden back rows, its camera back from the shelves.
      {"lesson-tip", 31, {"seconds 4"}},
      {"busiest-level", 32, {"seconds 2.5"}},
      {"after-resize", 1, {"seconds 1.5", "screen {H} {W}", "seconds 0.5"}},
      {"level-jump", 1,
       Join({{"seconds 2"},
             Repeat({"ui LevelSelectorTextClick"}, 13),
             {"ui LevelSelectorSelect 3", "seconds 2"}})},
      {"level-selector", 1,
       Join({{"seconds 2"}, Repeat({"ui LevelSelectorTextClick"}, 13), {"seconds 0.2"}})},
      // One level of every shop once its opening flight is back: its room,
      // fixtures and sign (once cut under the top bar on 21, 31 and 51).
      {"room-grocery", 10, {"seconds 6"}},
      {"room-bakery", 5, {"seconds 6"}},
      {"room-pharmacy", 8, {"seconds 6"}},
      {"room-hardware", 21, {"seconds 6"}},
      {"room-florist", 51, {"seconds 6"}},
      {"room-toy-shop", 24, {"seconds 6"}},
      {"room-fish-market", 31, {"seconds 6"}},
      {"room-stationer", 30, {"seconds 6"}},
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

// The pause menu's own controls set the preferences, as a player would:
// text size 1x, 1.25x, 1.5x; the first switch of the accessibility settings
// is colour-safe keys, the fourth high contrast.
const std::vector<Variant>& Variants() {
  static const std::vector<std::string> largeSafe = {"ui SettingsBtClick", "ui NextTextSize",
                                                     "ui NextTextSize",    "ui ToggleSetting 0",
                                                     "ui ToggleSetting 3", "ui Close"};
  static const std::vector<std::string> cards = {
      "settings",           "success",       "game-over", "combo",     "shop", "lesson-tip", "success-stars",
      "game-over-continue", "end-of-levels", "level-map", "daily-card"};
  static const std::vector<Variant> variants = {
      {"", "", {}, {}, {}},
      {"de", "de", {}, {}, {}},
      {"es", "es", {}, {}, {}},
      {"en-large-safe", "", largeSafe, {}, {}},
      {"de-large-safe", "de", largeSafe, {"landscape-16x9", "portrait-9x19.5"}, cards},
      {"es-large-safe", "es", largeSafe, {"landscape-16x9"}, cards},
  };
  return variants;
}

bool Variant::Photographs(const std::string& shape, const std::string& moment) const {
  if (name.empty()) return true;
  const auto has = [](const std::vector<std::string>& list, const std::string& what) {
    return std::find(list.begin(), list.end(), what) != list.end();
  };
  return has(shapes, shape) && has(moments, moment);
}

std::vector<std::string> CommandsFor(const Moment& moment, const Variant& variant, int width, int height) {
  std::vector<std::string> out = variant.commands;
  for (std::string& line : CommandsFor(moment, width, height)) out.push_back(std::move(line));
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
