#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../frontend/ScriptedGame.h"
#include "RewardsGame.h"
#include "content/DailyLevel.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "level/LevelManagerScript.h"
#include "ui/DailyPuzzle.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using nlohmann::json;

const std::vector<std::string> kNames = {"PLUM", "KIWI", "LIME", "PEAR"};

// Four one-word levels in one shop, a budget of three each: a day's puzzle
// is one of them, its word the level's.
std::shared_ptr<GameContent> FourLevels() {
  auto c = OneLevel({{kNames[0]}});
  c->environments[0].name = "bakery";
  c->EditLevel(0).environment = "bakery";
  c->EditLevel(0).totalMoveCount = 3;
  for (size_t i = 1; i < kNames.size(); ++i) {
    LevelDef next = c->EditLevel(0);
    next.shelves[0].items[0].name = kNames[i];
    c->AddLevel(next);
  }
  return c;
}

constexpr CalendarDate kDay{2027, 1, 4};
const int kDayNumber = DayNumber(kDay);

// The daily puzzle opened from the map and started from its card.
json StartDaily(RewardsGame& game) {
  game.Run("seconds 2.5\nui MapClick\nframes 2\nui DailyOpen\nframes 2");
  return game.Run("ui DailyPlay\nseconds 2.5");
}

std::string DailyWord(const json& d) {
  return kNames.at(d["daily"]["from"].get<size_t>() - 1);
}

const DailyPuzzle& Daily() {
  return *UIManager2::Instance->dailyPuzzle;
}

TEST(DailyPuzzle, TheMapsEntryOpensTheDaysCardWithItsDateShopAndStreak) {
  RewardsGame game(FourLevels(), "{}", {{"clvl", 3}, {"daily_last", kDayNumber - 1}, {"daily_streak", 4}},
                   kDay);
  const json d = game.Run("seconds 2.5\nui MapClick\nframes 2\nui DailyOpen\nframes 2");
  EXPECT_TRUE(d["layout"]["cards"].contains("daily"));
  EXPECT_TRUE(Daily().entry->activeInHierarchy());
  EXPECT_EQ(Daily().entryStreakText->text, "STREAK: 4");
  EXPECT_EQ(Daily().dateText->text, "2027-01-04");
  EXPECT_EQ(Daily().shopText->text, "BAKERY");
  EXPECT_EQ(Daily().streakText->text, "STREAK: 4");
  EXPECT_EQ(d["level"], 3) << "opening the card starts nothing";
}

TEST(DailyPuzzle, WithoutADateTheMapHasNoEntry) {
  RewardsGame game(FourLevels(), "{}", {{"clvl", 2}});
  const json d = game.Run("seconds 2.5\nui MapClick\nframes 2");
  EXPECT_FALSE(d.contains("daily"));
  EXPECT_FALSE(Daily().entry->activeInHierarchy());
}

// A win extends the streak and pays the win coins once a day; the stored
// next level and its best stars never move; the events are replay events of
// the level the puzzle is dealt from; the card goes on to the next level.
TEST(DailyPuzzle, AWinExtendsTheStreakOnceADayAndNeverMovesTheNextLevel) {
  RewardsGame game(FourLevels(), R"({"win_coins": 20})",
                   {{"clvl", 3}, {"daily_last", kDayNumber - 1}, {"daily_streak", 4}}, kDay);
  json d = StartDaily(game);
  ASSERT_TRUE(d["daily"]["playing"]);
  EXPECT_EQ(d["daily"]["day"], kDayNumber);
  EXPECT_EQ(d["levelText"], "DAILY");
  // The top bar follows a change of language and still names the puzzle.
  d = game.Run("ui SettingsBtClick\nframes 2\nui NextLanguage\nframes 2");
  EXPECT_EQ(d["levelText"], "T\xC3\x84GLICH");
  d = game.Run("ui NextLanguage\nframes 2\nui NextLanguage\nframes 2\nui Close\nframes 2");
  ASSERT_EQ(d["levelText"], "DAILY");
  const std::string word = DailyWord(d);
  const std::string stars = "stars" + d["daily"]["from"].dump();
  d = game.Run("type " + word + "\npress Enter\nseconds 1.5");
  ASSERT_TRUE(d["panels"]["success"]);
  EXPECT_EQ(d["settings"]["daily_streak"], 5);
  EXPECT_EQ(d["settings"]["daily_last"], kDayNumber);
  EXPECT_EQ(d["settings"]["clvl"], 3);
  EXPECT_FALSE(d["settings"].contains(stars)) << "no level's best stars";
  EXPECT_EQ(d["coins"], 20) << "the day's first win pays the win coins";
  d = game.Run("ui SuccessBtClick\nseconds 2.5");
  EXPECT_EQ(d["level"], 3);
  EXPECT_FALSE(d["daily"]["playing"]);
  EXPECT_EQ(d["settings"]["clvl"], 3);

  // Again the same day: no longer streak, no second win coins.
  d = StartDaily(game);
  EXPECT_EQ(Daily().streakText->text, "STREAK: 5\nWON TODAY: BACK TOMORROW!");
  d = game.Run("type " + word + "\npress Enter\nseconds 1.5");
  ASSERT_TRUE(d["panels"]["success"]);
  EXPECT_EQ(d["settings"]["daily_streak"], 5);
  EXPECT_EQ(d["coins"], 20);
  game.Run("ui SuccessBtClick\nseconds 1");
  const std::vector<std::string> expected = {"level_started", "replay_started", "replay_completed",
                                             "level_started", "replay_started", "replay_completed",
                                             "level_started"};
  std::vector<std::string> level;
  for (const std::string& e : game.events())
    if (e.find("started") != std::string::npos || e.find("completed") != std::string::npos)
      level.push_back(e);
  EXPECT_EQ(level, expected);
}

TEST(DailyPuzzle, AMissedDayStartsANewStreak) {
  RewardsGame game(FourLevels(), "{}", {{"clvl", 2}, {"daily_last", kDayNumber - 2}, {"daily_streak", 9}},
                   kDay);
  json d = StartDaily(game);
  EXPECT_EQ(Daily().entryStreakText->text, "STREAK: 0");
  d = game.Run("type " + DailyWord(d) + "\npress Enter\nseconds 1.5");
  EXPECT_EQ(d["settings"]["daily_streak"], 1);
}

// A lost daily puzzle's retry deals the same puzzle afresh, its events still
// replay events; the stored next level stays.
TEST(DailyPuzzle, ALossRetriesTheDailyPuzzle) {
  RewardsGame game(FourLevels(), "{}", {{"clvl", 2}}, kDay);
  json d = StartDaily(game);
  const json shelves = d["shelves"];
  // Half the word names no item: each send spends one of the three moves.
  const std::string miss = "type " + DailyWord(d).substr(0, 2) + "\npress Enter\nseconds 0.5\n";
  d = game.Run(miss + miss + miss + "seconds 2");
  ASSERT_TRUE(d["panels"]["gameOver"]) << d["panels"];
  d = game.Run("ui RestartBtClick\nseconds 2.5");
  EXPECT_TRUE(d["daily"]["playing"]);
  EXPECT_EQ(d["moveCount"], 0);
  EXPECT_EQ(d["shelves"], shelves);
  EXPECT_EQ(d["settings"]["clvl"], 2);
  const std::vector<std::string> tail(game.events().end() - 2, game.events().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"replay_failed", "replay_started"}));
}

// From the won puzzle's success card, through the map, the puzzle is dealt
// again; the streak stays.
TEST(DailyPuzzle, TheWonPuzzlePlaysAgainFromTheSuccessCardsMap) {
  RewardsGame game(FourLevels(), "{}", {{"clvl", 2}}, kDay);
  json d = StartDaily(game);
  d = game.Run("type " + DailyWord(d) + "\npress Enter\nseconds 1.5");
  ASSERT_TRUE(d["panels"]["success"]);
  d = game.Run("ui MapClick\nframes 2\nui DailyOpen\nframes 2\nui DailyPlay\nseconds 2.5");
  EXPECT_TRUE(d["daily"]["playing"]);
  EXPECT_EQ(d["gameState"], "LevelStarted");
  EXPECT_EQ(d["moveCount"], 0);
  EXPECT_FALSE(d["panels"]["success"]);
  EXPECT_EQ(d["settings"]["daily_streak"], 1);
  EXPECT_EQ(d["settings"]["clvl"], 2);
}

// The same date deals the same puzzle in every run; its dump and hash agree.
TEST(DailyPuzzle, AFixedDateDealsTheSamePuzzleInEveryRun) {
  std::vector<json> runs;
  for (int run = 0; run < 2; ++run) {
    RewardsGame game(FourLevels(), "{}", {{"clvl", 2}}, kDay);
    runs.push_back(StartDaily(game));
  }
  EXPECT_EQ(runs[0]["daily"], runs[1]["daily"]);
  EXPECT_EQ(runs[0]["shelves"], runs[1]["shelves"]);
  EXPECT_EQ(runs[0]["hash"], runs[1]["hash"]);
}

}  // namespace
}  // namespace sw::testing
