#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "core/Scene.h"
#include "ui/CoinAnimScript.h"

namespace sw::testing {
namespace {

using nlohmann::json;

constexpr const char* kSendOnion = "key ONI\nkey ON\nenter\n";

// What a dump says about the game itself, without its frame count and events.
json GameState(json d) {
  // The state hash counts frames too, and the paused run stepped more of them.
  for (const char* k : {"frame", "events", "hash"}) d.erase(k);
  return d;
}

TEST(PauseMenu, TheGameClockStandsStillWhileItIsOpen) {
  ScriptedGame game;
  // The word's keys are breaking and the next layout is due in 0.9 s.
  const json before = game.Run(std::string("seconds 2.5\n") + kSendOnion + "ui SettingsBtClick\ndump").back();
  ASSERT_TRUE(before["paused"]);
  ASSERT_TRUE(before["panels"]["settings"]);

  const json during = game.Run("seconds 3\ndump").back();
  EXPECT_GT(during["frame"], before["frame"]);
  EXPECT_EQ(during["time"], before["time"]);
  EXPECT_EQ(during["keys"], before["keys"]) << "no key broke, flew or was laid out";
  EXPECT_EQ(during["shelves"], before["shelves"]);
  EXPECT_EQ(during["events"]["log"], json::array()) << "no layout ran: " << during["events"]["log"].dump();

  const json after = game.Run("ui Close\nseconds 1.5\ndump").back();
  EXPECT_FALSE(after["paused"]);
  EXPECT_GT(after["time"], before["time"]);
  std::vector<std::string> laid;
  for (const auto& key : after["keys"])
    if (!key["special"] && key["state"] != "breaking") laid.push_back(key["letter"]);
  EXPECT_EQ(laid.size(), 2u) << "the layout ran once the game went on";
}

// A pause, however long, changes nothing that happens in the game: the run
// with one is the run with two frames in its place (the taps on the gear
// and on resume take two frames of game time).
TEST(PauseMenu, APausedRunIsTheRunWithoutThePause) {
  const std::string start = std::string("seconds 2.5\n") + kSendOnion + "seconds 0.3\n";
  const std::string rest = std::string("seconds 2\n") + kSendOnion + "seconds 0.5\ndump";
  // One game at a time: the managers' shared references are those of the
  // newest scene.
  auto play = [](const std::string& script, uint64_t& draws) {
    ScriptedGame game;
    const json d = game.Run(script).back();
    draws = game.engine().random().draws();
    return d;
  };
  uint64_t drawsPaused = 0, drawsStraight = 0;
  const json a = play(start + "ui SettingsBtClick\nseconds 5\nui Close\n" + rest, drawsPaused);
  const json b = play(start + "frames 2\n" + rest, drawsStraight);
  EXPECT_EQ(GameState(a), GameState(b));
  EXPECT_EQ(drawsPaused, drawsStraight) << "the breaking keys drew while the game stood still";
  EXPECT_EQ(a["moveCount"], 2);
}

struct OpenCloseCase {
  std::string open;
  std::string close;
};

TEST(PauseMenu, OpensByGearSpaceOrEscapeAndClosesByResumeOrEscape) {
  const std::vector<OpenCloseCase> cases = {
      {"ui SettingsBtClick", "ui Close"},
      {"press Space", "press Escape"},
      {"press Escape", "ui Close"},
      {"press Escape", "press Escape"},
  };
  for (const OpenCloseCase& c : cases) {
    SCOPED_TRACE(c.open + " / " + c.close);
    ScriptedGame game;
    const json open = game.Run("seconds 2.5\n" + c.open + "\ntype ONION\ndump").back();
    EXPECT_TRUE(open["panels"]["settings"]);
    EXPECT_TRUE(open["paused"]);
    EXPECT_EQ(open["typed"], "") << "the menu keeps the letters from the keys";

    const json closed = game.Run(c.close + "\ntype ONION\npress Enter\nframes 2\ndump").back();
    EXPECT_FALSE(closed["panels"]["settings"]);
    EXPECT_FALSE(closed["paused"]);
    EXPECT_EQ(closed["moveCount"], 1);
  }
}

TEST(PauseMenu, EscapeClosesTheLevelSelectorBeforeAnythingElse) {
  ScriptedGame game;
  std::string taps;
  for (int i = 0; i < 13; ++i) taps += "ui LevelSelectorTextClick\n";
  const json d = game.Run("seconds 2.5\n" + taps + "press Escape\ndump").back();
  EXPECT_FALSE(d["panels"]["levelSelector"]);
  EXPECT_FALSE(d["panels"]["settings"]);
  EXPECT_TRUE(game.Run("press Escape\ndump").back()["panels"]["settings"]);
}

TEST(PauseMenu, RestartReplaysTheStoredLevel) {
  ScriptedGame game(nullptr, {{"clvl", 2}});
  const json playing = game.Run("seconds 2.5\ndump").back();
  ASSERT_EQ(playing["level"], 2);
  const json restarted = game.Run("press Escape\nui RestartBtClick\nseconds 1\ndump").back();
  EXPECT_EQ(restarted["events"]["reloads"], 1);
  EXPECT_EQ(restarted["level"], 2);
  EXPECT_EQ(restarted["moveCount"], 0);
  EXPECT_FALSE(restarted["paused"]);
  EXPECT_FALSE(restarted["panels"]["settings"]);
  EXPECT_TRUE(restarted["panels"]["game"]);
}

size_t CountOf(const json& lines, const std::string& prefix) {
  size_t n = 0;
  for (const auto& line : lines) n += line.get<std::string>().rfind(prefix, 0) == 0;
  return n;
}

// Coins on their way to the counter (the coin template aside).
size_t FlyingCoins(Engine& engine) {
  size_t n = 0;
  for (size_t i = 0; i < engine.scene().componentCount(); ++i)
    if (const auto* coin = dynamic_cast<const CoinAnimScript*>(engine.scene().componentAt(i)))
      n += coin->object().activeInHierarchy();
  return n;
}

// The restart comes while the sent word still plays out: its items fly, the
// keyboard's next layout is due and the combo's coins are in the air. The
// reloaded level is the level afresh, laid out once; the coins still in
// the air were stored when the combo paid them, and the new scene counts them.
TEST(PauseMenu, ARestartWhileASentWordPlaysOutStartsTheLevelAfresh) {
  ScriptedGame game(OneLevel({{"APPLE", "FIG"}, {"APPLE", "FIG"}, {"APPLE", "FIG"}}), {{"gc", 40}});
  game.Run("seconds 2.5\ndump");
  const json sent = game.Run("key APP\nkey LE\nenter\nframes 2\ndump").back();
  ASSERT_EQ(sent["moveCount"], 1);
  ASSERT_EQ(sent["pendingCoins"], 30);
  ASSERT_EQ(sent["coins"], 40);
  ASSERT_EQ(sent["settings"]["gc"], 70);
  ASSERT_GT(FlyingCoins(game.engine()), 0u);
  ASSERT_EQ(CountOf(sent["events"]["log"], "KEYWORDS "), 0u) << "the next layout is still pending";

  const json restarted = game.Run("press Escape\nui RestartBtClick\nseconds 2.5\ndump").back();
  EXPECT_EQ(restarted["events"]["reloads"], 1);
  EXPECT_EQ(CountOf(restarted["events"]["log"], "KEYWORDS "), 1u) << restarted["events"]["log"].dump();
  std::vector<std::string> letters = KeyLetters(restarted);
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, (std::vector<std::string>{"APP", "DEL", "ENTER", "LE"}));
  for (const auto& key : restarted["keys"]) {
    EXPECT_EQ(key["state"], "resting") << key.dump();
  }
  for (const auto& shelf : restarted["shelves"]) {
    ASSERT_EQ(shelf.size(), 2u);
    EXPECT_EQ(shelf[0]["name"], "APPLE");
    EXPECT_TRUE(shelf[0]["active"]);
    EXPECT_TRUE(shelf[0]["front"]);
  }
  EXPECT_EQ(restarted["typed"], "");
  EXPECT_EQ(restarted["paper"], "");
  EXPECT_EQ(restarted["moveCount"], 0);
  EXPECT_EQ(restarted["coins"], 70);
  EXPECT_EQ(restarted["pendingCoins"], 0);
  EXPECT_EQ(restarted["settings"]["gc"], 70);
  EXPECT_EQ(FlyingCoins(game.engine()), 0u);

  // Nothing of the old scene falls due later.
  const json later = game.Run("seconds 3\ndump").back();
  EXPECT_EQ(CountOf(later["events"]["log"], "KEYWORDS "), 0u);
  EXPECT_EQ(later["coins"], 70);
  EXPECT_EQ(later["settings"]["gc"], 70);
  EXPECT_EQ(later["keys"], restarted["keys"]);
}

// Escape leaves the end panels alone; Enter presses their button once the
// panel has been up a moment.
TEST(PauseMenu, EnterPressesTheButtonOfTheEndPanels) {
  ScriptedGame game;
  const std::string word = "type ONION\npress Enter\n";
  json d =
      // The card pops in a second after the last word; Enter just after
      // it shows is not yet taken as a press of its button.
      game.Run("seconds 2.5\n" + word + "seconds 2\n" + word + "seconds 1.1\npress Enter\npress Escape\ndump")
          .back();
  ASSERT_TRUE(d["panels"]["success"]);
  EXPECT_FALSE(d["panels"]["settings"]);
  d = game.Run("seconds 0.5\npress Enter\nseconds 0.5\ndump").back();
  EXPECT_EQ(d["level"], 2);
  EXPECT_FALSE(d["panels"]["success"]);

  ScriptedGame lost;
  std::string misses = "seconds 2.5\n";
  for (int i = 0; i < 5; ++i) misses += "type ONI\npress Enter\n";
  d = lost.Run(misses + "seconds 1.5\ndump").back();
  ASSERT_TRUE(d["panels"]["gameOver"]);
  d = lost.Run("press Enter\nseconds 0.5\ndump").back();
  EXPECT_EQ(d["events"]["reloads"], 1);
  EXPECT_FALSE(d["panels"]["gameOver"]);
}

}  // namespace
}  // namespace sw::testing
