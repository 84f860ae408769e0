#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "core/ParticleSystem.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// The dumped keys that are not Enter or delete.
std::vector<json> LetterKeys(const json& d) {
  std::vector<json> keys;
  for (const auto& k : d["keys"])
    if (!k["special"]) keys.push_back(k);
  return keys;
}

json SpecialKey(const json& d, const std::string& letter) {
  for (const auto& k : d["keys"])
    if (k["special"] && k["letter"] == letter) return k;
  return nullptr;
}

size_t Confetti(ScriptedGame& game) {
  size_t n = 0;
  Scene& scene = game.engine().scene();
  for (size_t i = 0; i < scene.componentCount(); ++i)
    if (auto* p = dynamic_cast<ParticleSystem*>(scene.componentAt(i)); p && !p->object().isTemplate()) ++n;
  return n;
}

// One setting: how the pause menu changes it, where it is stored, and what a
// game shows with it on (checked by `shows`) and off (by `showsNot`).
struct SettingCase {
  std::string what;
  std::string change;      // run with the pause menu open
  std::string changeBack;  // likewise
  std::string key;
  int stored;
  // Run from a level that has just started; answers the dump to judge.
  std::function<json(ScriptedGame&)> play;
  std::function<void(const json&, ScriptedGame&)> shows;
  std::function<void(const json&, ScriptedGame&)> showsNot;
};

json Idle(ScriptedGame& game) {
  return game.Run("frames 1\ndump").back();
}

const std::vector<SettingCase>& Cases() {
  static const std::vector<SettingCase> cases = {
      {"colour-safe keys", "ui ToggleSetting 0", "ui ToggleSetting 0", "s_palette", 1, Idle,
       [](const json& d, ScriptedGame&) {
         for (const json& k : LetterKeys(d)) {
           EXPECT_EQ(k["color"], "#E69F00FF") << "the first colour-safe colour, orange";
           EXPECT_EQ(k["mark"], "\xE2\x97\x8F") << "with its dot";
         }
         EXPECT_EQ(SpecialKey(d, "ENTER")["color"], "#0072B2FF") << "Enter is blue beside an orange delete";
         EXPECT_EQ(SpecialKey(d, "DEL")["color"], "#E69F00FF");
         EXPECT_EQ(SpecialKey(d, "DEL")["label"]["color"], "#000000FF") << "black reads on orange";
         EXPECT_EQ(SpecialKey(d, "ENTER")["label"]["color"], "#FFFFFFFF");
       },
       [](const json& d, ScriptedGame&) {
         for (const json& k : LetterKeys(d)) {
           EXPECT_EQ(k["color"], "#E74C3CFF") << "the level file's first colour";
           EXPECT_EQ(k["mark"], "");
         }
         EXPECT_EQ(SpecialKey(d, "ENTER")["color"], "#40B359FF");
         EXPECT_EQ(SpecialKey(d, "DEL")["label"]["color"], "#FFFFFFFF");
       }},
      {"shape cues", "ui ToggleSetting 1", "ui ToggleSetting 1", "s_cues", 1,
       [](ScriptedGame& game) { return game.Run("type ONION\npress Enter\nframes 2\ndump").back(); },
       [](const json& d, ScriptedGame&) { EXPECT_EQ(d["screen"]["text"], "\xE2\x9C\x94 ONION"); },
       [](const json& d, ScriptedGame&) { EXPECT_EQ(d["screen"]["text"], "ONION"); }},
      {"reduced motion", "ui ToggleSetting 2", "ui ToggleSetting 2", "s_motion", 1,
       [](ScriptedGame& game) {
         json d = game.Run("type ONI\ndump").back();
         const bool shaking = d["shelves"][0][0]["shaking"];
         d = game.Run("type ON\npress Enter\nframes 2\ndump").back();
         d["shookWhileTyping"] = shaking;
         return d;
       },
       [](const json& d, ScriptedGame& game) {
         EXPECT_FALSE(d["shookWhileTyping"]);
         EXPECT_EQ(Confetti(game), 0u);
       },
       [](const json& d, ScriptedGame& game) {
         EXPECT_TRUE(d["shookWhileTyping"]);
         EXPECT_EQ(Confetti(game), 1u);
       }},
      {"high-contrast labels", "ui ToggleSetting 3", "ui ToggleSetting 3", "s_contrast", 1, Idle,
       [](const json& d, ScriptedGame&) {
         for (const json& k : LetterKeys(d)) {
           EXPECT_TRUE(k["plate"]);
           EXPECT_EQ(k["label"]["color"], "#FFFFFFFF");
         }
         EXPECT_TRUE(SpecialKey(d, "ENTER")["plate"]);
       },
       [](const json& d, ScriptedGame&) {
         for (const json& k : LetterKeys(d)) EXPECT_FALSE(k["plate"]);
       }},
      {"text size", "ui NextTextSize", "ui NextTextSize\nui NextTextSize", "s_text", 125, Idle,
       [](const json& d, ScriptedGame&) {
         EXPECT_FLOAT_EQ(d["levelTextLook"]["fontSize"].get<float>(), 60 * 1.25f);
         // A key word takes 0.5 times the text size, or the largest size
         // below it that fits its face: the short ON grows past 0.5.
         for (const json& k : LetterKeys(d)) {
           if (k["letter"] == "ON") {
             EXPECT_GT(k["label"]["fontSize"].get<float>(), 0.5f);
           }
           EXPECT_LE(k["label"]["fontSize"].get<float>(), 0.5f * 1.25f);
         }
       },
       [](const json& d, ScriptedGame&) {
         EXPECT_FLOAT_EQ(d["levelTextLook"]["fontSize"].get<float>(), 60);
         for (const json& k : LetterKeys(d)) {
           EXPECT_LE(k["label"]["fontSize"].get<float>(), 0.5f);
           EXPECT_GT(k["label"]["fontSize"].get<float>(), 0.5f / 1.25f);
         }
       }},
  };
  return cases;
}

// Each setting shows at once, is kept in the settings store, holds after a
// restart of the level and in the next run of the game, and switches back.
TEST(Accessibility, EachSettingAppliesAtOnceAndSurvivesARestart) {
  for (const SettingCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::map<std::string, int> stored;
    {
      ScriptedGame game;
      game.Run("seconds 2.5");
      c.showsNot(c.play(game), game);
    }
    {
      ScriptedGame game;
      game.Run("seconds 2.5\npress Escape\n" + c.change + "\npress Escape");
      const json at = c.play(game);
      c.shows(at, game);
      EXPECT_EQ(at["settings"][c.key], c.stored);
      // The level restarts from the pause menu.
      game.Run("press Escape\nui RestartBtClick\nseconds 2.5");
      c.shows(c.play(game), game);
      stored = game.engine().settings().All();
    }
    {
      ScriptedGame next(nullptr, stored);
      next.Run("seconds 2.5");
      c.shows(c.play(next), next);
      // Two seconds for the keys of the next word, and for any confetti to go.
      next.Run("press Escape\n" + c.changeBack + "\npress Escape\nseconds 2");
      c.showsNot(c.play(next), next);
    }
  }
}

// The values a hand-edited store may hold that are no value of a setting.
TEST(Accessibility, StoredValuesThatAreNoSettingReadAsTheDefault) {
  ScriptedGame game(nullptr, {{"s_text", 130}, {"s_palette", 7}, {"s_lang", 9}});
  const json d = game.Run("seconds 2.5\ndump").back();
  EXPECT_EQ(d["preferences"]["textSize"], 100);
  EXPECT_FALSE(d["preferences"]["colourSafeKeys"]);
  EXPECT_EQ(d["preferences"]["language"], "en");
}

// The pause menu's values cycle: 1x, 1.25x, 1.5x and back.
TEST(Accessibility, TextSizesCycleThroughTheirThreeValues) {
  ScriptedGame game;
  game.Run("seconds 2.5\npress Escape");
  std::vector<int> sizes;
  for (int i = 0; i < 3; ++i)
    sizes.push_back(game.Run("ui NextTextSize\ndump").back()["preferences"]["textSize"]);
  EXPECT_EQ(sizes, (std::vector<int>{125, 150, 100}));
  const SceneObject* value = game.engine().scene().Find("TextSizeValue");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetComponent<Text>()->text, "1x");
}

}  // namespace
}  // namespace sw::testing
