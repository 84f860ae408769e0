#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ScriptedGame.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// The colour of each name's letter keys; every key of a name has the same.
std::map<std::string, std::string> ColoursByName(const json& dump) {
  std::map<std::string, std::string> colours;
  for (const json& key : dump["keys"]) {
    if (key["special"] || key["state"] == "breaking") continue;
    const std::string name = key["itemName"];
    const std::string colour = key["color"];
    auto [it, added] = colours.emplace(name, colour);
    EXPECT_EQ(it->second, colour) << name;
  }
  return colours;
}

// The palette of the test level: a name takes the colour at its place among
// the level's names, front items first, then the second ones and so on.
constexpr const char* kFirstColour = "#E64D4DFF";
constexpr const char* kSecondColour = "#4D99E6FF";
constexpr const char* kThirdColour = "#66CC66FF";

// The PEAR at the back of the first shelf sorts first (order 9) but is still
// hidden, so not started, when the front PEAR gets its keys; they take
// PEAR's colour all the same.
TEST(KeyColours, ANameKeepsItsColourWhenAnUnstartedItemOfItSortsFirst) {
  ScriptedGame game(OneLevel({{"FIG", "PEAR", "LIME", "PEAR:9"}, {"FIG", "KIWI"}}));
  EXPECT_EQ(ColoursByName(game.Run("seconds 2.5\ndump").back()),
            (std::map<std::string, std::string>{{"FIG", kFirstColour}}));
  const json next = game.Run("key FI\nkey G\nenter\nseconds 2.5\ndump").back();
  EXPECT_EQ(ColoursByName(next),
            (std::map<std::string, std::string>{{"PEAR", kSecondColour}, {"KIWI", kThirdColour}}));
}

// PLUM and LIME first show when PEAR and KIWI leave their shelves; the order
// the player sends those in does not change the colours.
TEST(KeyColours, ColoursDoNotDependOnThePlayersOrder) {
  const auto level = OneLevel({{"PEAR", "FIG", "PLUM"}, {"KIWI", "FIG", "LIME"}});
  const std::string pear = "key PE\nkey AR\nenter\nseconds 2.5\n";
  const std::string kiwi = "key KI\nkey WI\nenter\nseconds 2.5\n";
  const std::string figs = "key FI\nkey G\nenter\nseconds 2.5\ndump";
  std::vector<std::map<std::string, std::string>> ends;
  for (const std::string& order : {pear + kiwi, kiwi + pear}) {
    ScriptedGame game(level);
    ends.push_back(ColoursByName(game.Run("seconds 2.5\n" + order + figs).back()));
  }
  EXPECT_EQ(ends[0].size(), 2u);
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_NE(ends[0]["PLUM"], ends[0]["LIME"]);
}

}  // namespace
}  // namespace sw::testing
