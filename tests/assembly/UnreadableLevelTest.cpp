#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "assembly/SceneAssembly.h"
#include "content/ContentLoader.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "play/GameScript.h"
#include "shelves/ItemScript.h"

namespace sw {
namespace {

bool Logged(Engine& engine, const std::string& text) {
  const auto& lines = engine.log().lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Four levels told apart by their products; `broken` (from 1) names a
// product the file does not have.
std::string Game(int broken) {
  nlohmann::json game = nlohmann::json::parse(R"({
    "loopStartingLevel": 1,
    "keyColors": ["#FF0000"],
    "comboColors": ["#FFD700"],
    "environments": [{"name": "Shop"}],
    "products": {"ONION": {}, "MILK": {}, "TEA": {}, "PEAR": {}},
    "levels": [
      {"totalMoveCount": 5, "isTutorial": true, "shelves": [["ONION", "ONION"]]},
      {"totalMoveCount": 5, "shelves": [["MILK", "MILK"]]},
      {"totalMoveCount": 5, "shelves": [["TEA", "TEA"]]},
      {"totalMoveCount": 5, "shelves": [["PEAR", "PEAR"]]}
    ]
  })");
  game["levels"][static_cast<size_t>(broken - 1)]["shelves"][0][1] = "GHOST";
  return game.dump();
}

// A level whose problems show only when it is first played is stood in for
// by the next level that has none, after the last the one the levels loop
// to; the log names
// the file, the place and the problem; the player's level stays theirs.
TEST(UnreadableLevel, TheNextGoodLevelIsPlayedInItsPlaceAndTheLogSaysWhy) {
  struct Case {
    int broken;
    int stored;
    const char* played;  // the product on the shelves
    int standIn;
  };
  const Case cases[] = {{2, 2, "TEA", 3}, {4, 4, "MILK", 2}, {3, 2, "MILK", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.broken) + " broken, level " + std::to_string(c.stored) +
                 " stored");
    GameContent content;
    std::vector<ContentError> errors;
    ASSERT_TRUE(ParseGameContent(Game(c.broken), "game.json", content, errors, LevelReading::WhenFirstAsked));
    auto settings = std::make_unique<MemorySettingsStore>();
    settings->SetInt("clvl", c.stored);
    Services services;
    services.settings = std::move(settings);
    Engine engine(std::move(services), [&](Scene& s) { BuildGameScene(s, content); });
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60, {});

    ASSERT_TRUE(GameScript::Instance);
    std::set<std::string> names;
    for (const auto& item : GameScript::Instance->itemList) names.insert(item->itemName);
    EXPECT_EQ(names, std::set<std::string>{c.played});
    const LevelScript* root = GameScript::Instance->object().GetComponentInParent<LevelScript>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->object().name, "Level " + std::to_string(c.stored));
    EXPECT_EQ(LevelManagerScript::Instance->currentLvl, c.stored);
    EXPECT_EQ(engine.settings().GetInt("clvl", 0), c.stored);

    const std::string problem = "Level " + std::to_string(c.broken) + " cannot be played: game.json:levels[" +
                                std::to_string(c.broken - 1) +
                                "].shelves[0][1]: \"GHOST\" is not in the product catalogue";
    const std::string standIn =
        "Level " + std::to_string(c.standIn) + " is played in place of level " + std::to_string(c.broken);
    EXPECT_EQ(Logged(engine, problem), c.standIn > 0);
    EXPECT_EQ(engine.log().Contains(standIn), c.standIn > 0);
  }
}

}  // namespace
}  // namespace sw
