// The accessibility settings measured through the dump's "layout" on every
// screen shape: key words keep their size beside the colour-safe mark and on
// the high-contrast plate, the larger text sizes reach them, and the lesson
// hands stay on screen and clear of what they teach.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ScreenRect.h"
#include "ScriptedGame.h"
#include "core/SceneObject.h"
#include "core/TextMetrics.h"
#include "core/Widgets.h"
#include "ui/ScreenAnchor.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using nlohmann::json;

struct Shape {
  const char* name;
  int width, height;
};
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {{"9:16", 720, 1280}, {"9:19.5", 591, 1280},
                                            {"3:4", 960, 1280},  {"16:9", 1280, 720},
                                            {"phone", 390, 844}, {"phone on its side", 844, 390}};
  return shapes;
}

using Stored = std::map<std::string, int>;
const Stored kColourSafe{{"s_palette", 1}}, kHighContrast{{"s_contrast", 1}},
    kBoth{{"s_palette", 1}, {"s_contrast", 1}}, kLargeText{{"s_text", 150}},
    kEverything{{"s_palette", 1}, {"s_contrast", 1}, {"s_text", 150}};

Stored With(Stored stored, int level) {
  stored["clvl"] = level;
  return stored;
}

json LayoutAt(int level, const Shape& shape, const Stored& stored,
              const std::string& script = "seconds 2.5") {
  ScriptedGame game(nullptr, With(stored, level), shape.width, shape.height);
  game.Run(script);
  return game.Dump()["layout"];
}

// The resting keys by their letters.
std::map<std::string, json> Keys(const json& layout) {
  std::map<std::string, json> keys;
  for (const json& k : layout["keys"])
    if (k["state"] == "resting" && !k["label"].is_null()) keys[k["letter"]] = k;
  return keys;
}

// A level of one-slot keys (level 32: BRUSH, DEODO, ...), of two-by-two keys
// (21) and the first level's short ON and ONI.
constexpr int kKeyLevels[] = {1, 21, 32};

// Colour-safe keys and high-contrast labels leave every key word as large as
// without them, inside its face: the mark takes a corner, the plate lies
// behind the letters.
TEST(SettingsLayout, KeyWordsKeepTheirSizeBesideTheMarkAndOnThePlate) {
  const std::vector<std::pair<const char*, Stored>> settings = {
      {"colour-safe", kColourSafe}, {"high contrast", kHighContrast}, {"both", kBoth}};
  for (const int level : kKeyLevels)
    for (const Shape& shape : Shapes()) {
      const std::map<std::string, json> plain = Keys(LayoutAt(level, shape, {}));
      ASSERT_GE(plain.size(), 4u);
      for (const auto& [what, stored] : settings) {
        SCOPED_TRACE("level " + std::to_string(level) + " on " + shape.name + ", " + what);
        const std::map<std::string, json> keys = Keys(LayoutAt(level, shape, stored));
        for (const auto& [letter, key] : keys) {
          const Rect label = R(key["label"]), face = R(key["face"]);
          EXPECT_TRUE(Inside(label, face)) << letter << " spills past its face";
          // The word's capitals stand at least this share of the face tall
          // (a long word on a two-by-two key is held by the face's width).
          EXPECT_GE(label.height, 0.17f * face.height) << letter;
          ASSERT_TRUE(plain.count(letter)) << letter;
          EXPECT_GE(key["fontPx"].get<float>(), 0.97f * plain.at(letter)["fontPx"].get<float>())
              << letter << " shrinks";
        }
      }
    }
}

// At 1.5x a key word grows by half, or as far as its face holds it: to the
// face's width or to the tallest capitals a face takes. With the mark and
// plate on too it grows as much.
TEST(SettingsLayout, TheLargestTextSizeReachesKeyWords) {
  for (const int level : kKeyLevels)
    for (const Shape& shape : Shapes()) {
      const std::map<std::string, json> plain = Keys(LayoutAt(level, shape, {}));
      for (const auto& [what, stored] : std::vector<std::pair<const char*, Stored>>{
               {"1.5x", kLargeText}, {"1.5x, mark and plate", kEverything}}) {
        SCOPED_TRACE("level " + std::to_string(level) + " on " + shape.name + ", " + what);
        int grown = 0;
        for (const auto& [letter, key] : Keys(LayoutAt(level, shape, stored))) {
          const Rect label = R(key["label"]), face = R(key["face"]);
          EXPECT_TRUE(Inside(label, face)) << letter << " spills past its face";
          const float before = plain.at(letter)["fontPx"].get<float>(), now = key["fontPx"].get<float>();
          // Seen from higher on a landscape screen (shelves beside the
          // counter), a face shows taller than the letters it holds.
          const float tallest = shape.width > shape.height ? 0.3f : 0.5f;
          // A word narrowed to fit takes at least 0.9 x 0.8 of its face's width.
          const bool full = now >= 1.45f * before || label.width >= 0.7f * face.width ||
                            label.height >= tallest * face.height;
          EXPECT_TRUE(full) << letter << " grows from " << before << " to " << now << " px only";
          grown += now > 1.05f * before;
        }
        // ON, DEL, Enter, ...: some word on every level has room to grow.
        EXPECT_GT(grown, 0);
      }
    }
}

// Where a lesson's hand points and what it must leave free: the key word it
// teaches (the key whose face holds its fingertip) and the delete key's.
struct HandCase {
  const char* what;
  int level;
  std::string script;
  bool interfaceHand;  // the hand of the first level's lesson, else a level's lesson hand
  bool atKey = true;   // a sweep or swipe passes between keys
  bool atHint = false;
};

TEST(SettingsLayout, LessonHandsShowWholeAndLeaveWhatTheyTeachFree) {
  const std::vector<HandCase> cases = {
      {"level 1 at ONI", 1, "seconds 2.5", true},
      {"level 1 at ON", 1, "seconds 2.5\nkey ONI\nframes 10", true},
      {"level 1 at Enter", 1, "seconds 2.5\nkey ONI\nframes 10\nkey ON\nframes 10", true},
      {"level 1 at Enter, tapping", 1, "seconds 2.5\nkey ONI\nframes 10\nkey ON\nframes 34", true},
      {"level 6 at the hint button", 6, "seconds 2.5", false, false, true},
      {"level 6 sweeping the keys", 6, "seconds 2.5\nhold 10 10 30\nseconds 0.6", false, false},
      {"level 12 sweeping the keys", 12, "seconds 2.5\nseconds 0.3", false, false},
      {"level 12 at Enter", 12, "seconds 2.5\nhold 10 10 30\nseconds 0.5", false},
      {"level 21 at its first key", 21, "seconds 2.5\nseconds 0.2", false},
      {"level 48 swiping the shelves", 48, "seconds 2.5\nseconds 0.4", false, false},
  };
  for (const HandCase& c : cases)
    for (const Shape& shape : Shapes())
      for (const Stored& stored : {Stored{}, kEverything}) {
        SCOPED_TRACE(std::string(c.what) + " on " + shape.name + (stored.empty() ? "" : ", every setting"));
        const json layout = LayoutAt(c.level, shape, stored, c.script);
        const json& hand = layout[c.interfaceHand ? "hand" : "lessonHand"];
        ASSERT_TRUE(hand.is_object()) << "no hand shows";
        const Rect screen{0, 0, layout["screen"][0].get<float>(), layout["screen"][1].get<float>(), true};
        const Rect rect = R(hand["rect"]);
        EXPECT_TRUE(Inside(rect, screen)) << "the hand is cut off";
        if (c.atHint) {
          EXPECT_TRUE(Contains(R(layout["topBar"]), hand["fingertip"]))
              << "the finger points past the button";
          continue;
        }
        // The interface's hand dips as it taps: its target is where it rests.
        const json& tip = hand[c.interfaceHand ? "target" : "fingertip"];
        const std::map<std::string, json> keys = Keys(layout);
        bool onKey = false;
        for (const auto& [letter, key] : keys)
          if (Contains(R(key["face"]), tip)) {
            onKey = true;
            EXPECT_FALSE(Overlap(rect, R(key["label"]))) << "the hand covers " << letter;
          }
        if (c.atKey) {
          EXPECT_TRUE(onKey) << "the finger points at no key";
        }
        EXPECT_FALSE(Overlap(rect, R(keys.at("DEL")["label"]))) << "the hand covers the delete key's word";
      }
}

// The pause menu's rows: one size for every row, the player's text size or
// the largest below it at which each fits its box on one line, and never
// smaller than the designed size. Languages and text sizes as a table.
TEST(SettingsLayout, ThePauseMenusRowsShareOneSizeThatFitsThemAll) {
  std::map<std::string, float> designed;  // by language and shape
  for (const char* language : {"en", "de", "es"})
    for (const int percent : {100, 125, 150})
      for (const Shape& shape : Shapes()) {
        const std::string where = std::string(language) + " on " + shape.name;
        SCOPED_TRACE(where + " at " + std::to_string(percent) + "%");
        ScriptedGame game(nullptr, {{"s_text", percent}}, shape.width, shape.height, language);
        game.Run("seconds 1\nui SettingsBtClick\nframes 2");
        std::vector<const Text*> rows;
        const SceneObject& menu = *UIManager2::Instance->settingsPanel;
        for (const SceneObject* child : menu.children())
          if (const auto* a = child->GetComponent<ScreenAnchor>(); a && a->fitTogether)
            if (const Text* t = child->GetComponent<Text>()) rows.push_back(t);
        ASSERT_EQ(rows.size(), 9u);
        for (const Text* row : rows) {
          EXPECT_FLOAT_EQ(row->fontSize, rows[0]->fontSize) << row->text;
          EXPECT_LE(TextMetrics::Width(row->text) * row->fontSize, row->size.x * 1.001f) << row->text;
        }
        if (percent == 100)
          designed[where] = rows[0]->fontSize;
        else
          EXPECT_GE(rows[0]->fontSize, designed[where] * 0.999f);
      }
}

}  // namespace
}  // namespace sw::testing
