#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptedGame.h"

namespace sw::testing {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// Four slots. The first layout lays out NA (for NANA), EF and GH, and DO
// (for DODO): the grid is full and ABCD waits. Once NANA is sent, ABCD
// comes first and finds no room beside EF, GH and DO: every key breaks and
// the keyboard is laid out again with AB, CD and DO.
std::shared_ptr<GameContent> FullGrid() {
  return OneLevel({{"NANA", "IJKL"}, {"ABCD", "QRST"}, {"EFGH", "UVWX"}, {"DODO", "YZYZ"}}, 1);
}

// Sends NANA and starts typing EFGH; the layout 0.9 s later rebuilds the
// keyboard under the half-typed word.
constexpr const char* kSendThenRebuildWhileTyping = "seconds 2.5\nkey NA\nkey NA\nenter\nkey EF\nseconds 1\n";

Strings Sorted(Strings s) {
  std::sort(s.begin(), s.end());
  return s;
}

const json* KeyWithLetters(const json& dump, const std::string& letters) {
  for (const json& key : dump["keys"])
    if (key["letter"] == letters) return &key;
  return nullptr;
}

TEST(KeyboardRebuild, EnterAndDeleteStayListedAndDeleteTakesBackTheHalfTypedWord) {
  ScriptedGame game(FullGrid());
  EXPECT_EQ(Sorted(KeyLetters(game.Run("seconds 2.5\ndump").back())),
            (Strings{"DEL", "DO", "EF", "ENTER", "GH", "NA"}));

  const json rebuilt = game.Run(std::string(kSendThenRebuildWhileTyping) + "dump").back();
  EXPECT_EQ(Sorted(KeyLetters(rebuilt)), (Strings{"AB", "CD", "DEL", "DO", "ENTER"}));
  EXPECT_EQ(rebuilt["typed"], "EF");
  EXPECT_EQ(rebuilt["moveCount"], 1);

  const json deleted = game.Run("delete\nframes 1\ndump").back();
  EXPECT_EQ(deleted["typed"], "");
  EXPECT_EQ(deleted["moveCount"], 1);       // no word was sent
  EXPECT_EQ(deleted["paper"], "NANA\nEF");  // nothing struck through
  EXPECT_EQ(deleted["screen"]["text"].get<std::string>().find("EF"), std::string::npos);

  // A second delete has nothing left to take back and still sends nothing.
  const json again = game.Run("delete\nframes 1\ndump").back();
  EXPECT_EQ(again["moveCount"], 1);
  EXPECT_EQ(again["paper"], "NANA\nEF");
}

TEST(KeyboardRebuild, TheHintPointsAtEnterForAFinishedWordAndChargesOnlyThen) {
  ScriptedGame game(FullGrid(), {{"gc", 1060}});
  game.Run(std::string(kSendThenRebuildWhileTyping) +
           "delete\nseconds 1\nkey DO\nkey DO\nui HintClick\nframes 1");
  const json hinted = game.Dump();
  EXPECT_EQ(hinted["typed"], "DODO");
  EXPECT_EQ(hinted["coins"], 960);
  const json* enter = KeyWithLetters(hinted, "ENTER");
  ASSERT_NE(enter, nullptr);
  EXPECT_TRUE((*enter)["glowing"]);
  for (const json& key : hinted["keys"]) {
    if (key["letter"] != "ENTER") {
      EXPECT_FALSE(key["glowing"]) << key.dump();
    }
  }

  const json sent = game.Run("enter\nframes 1\ndump").back();
  EXPECT_EQ(sent["moveCount"], 2);
  EXPECT_EQ(sent["paper"], "NANA\nEFDODO\n");
}

}  // namespace
}  // namespace sw::testing
