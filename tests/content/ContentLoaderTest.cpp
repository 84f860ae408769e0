#include "content/ContentLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestEnvironment.h"

namespace sw::test {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

// A small valid game: a tutorial and one plain level.
json BaseGame() {
  // The table of broken games leans on these sizes: two key colours make 0 and 1 the valid colour
  // indices, two shelves per level make 1 and 2 the valid shelf numbers, and level index 1 is the
  // one the levels may loop to. TEA is empty to show the catalogue defaults.
  return json::parse(R"({
    "upgrades": [
      {"id": "moves", "title": "EXTRA MOVE", "effect": "extraMoves", "amount": 1, "price": 250},
      {"id": "free_hint", "title": "FREE HINT", "effect": "freeHint", "amount": 5, "price": 400,
       "fixedPrice": true, "maxLevel": 2}
    ],
    "loopStartingLevel": 1,
    "keyColors": ["#FF0000", "#00FF00"],
    "comboColors": ["#FFD700"],
    "environments": [{"name": "Shop"}, {"name": "Night", "wall": "#102030"}],
    "products": {
      "ONION": {"shape": "fruit", "color": "#C8A2C8"},
      "MILK": {"shape": "carton", "color": "#FFFFFF"},
      "TEA": {}
    },
    "levels": [
      {"totalMoveCount": 5, "isTutorial": true, "shelves": [["ONION", "ONION"], ["ONION", "ONION"]]},
      {"environment": "Night", "totalMoveCount": 6, "shelves": [["MILK", "TEA"], ["TEA", "MILK"]]}
    ]
  })");
}

// Each call also checks that the parser's return value agrees with its error list. Pass out to
// look at the content afterwards, also after a failure, when it should be as it was before.
std::vector<ContentError> Parse(const std::string& text, GameContent* out = nullptr) {
  GameContent content;
  std::vector<ContentError> errors;
  const bool ok = ParseGameContent(text, "game.json", out ? *out : content, errors);
  EXPECT_EQ(ok, errors.empty());
  return errors;
}

// No errors give an empty string, so comparing with "" both checks for success and prints the
// problems when there are some.
std::string Lines(const std::vector<ContentError>& errors) {
  std::string out;
  for (const auto& e : errors) out += FormatContentError(e) + "\n";
  return out;
}

// A second colour stays unset unless given; an item keeps its product's and
// may give its own.
TEST(ContentLoader, AccentsComeFromTheCatalogueOrTheItem) {
  json game = BaseGame();
  game["products"]["MILK"] = {{"shape", "bottle"}, {"accent", "#102030"}};
  game["levels"][1]["shelves"][0][1] = {{"name", "MILK"}, {"accent", "#FF0000"}};
  GameContent content;
  ASSERT_EQ(Lines(Parse(game.dump(), &content)), "");
  const ShelfDef& shelf = content.Level(1)->shelves[0];
  ASSERT_TRUE(shelf.items[0].look.accent);
  EXPECT_FLOAT_EQ(shelf.items[0].look.accent->b, 0x30 / 255.0f);
  ASSERT_TRUE(shelf.items[1].look.accent);
  EXPECT_EQ(*shelf.items[1].look.accent, Rgba(1, 0, 0, 1));
  EXPECT_FALSE(content.Level(1)->shelves[1].items[0].look.accent);
}

TEST(ContentLoader, ValidFileFillsTheContentWithDefaultsAndOverrides) {
  json game = BaseGame();
  // An item may be an object instead of a plain name; its own shape and colour then replace those
  // of the catalogue entry.
  game["levels"][1]["shelves"][0][1] = {
      {"name", "TEA"}, {"order", 7}, {"shape", "can"}, {"color", "#FF8000"}};
  game["levels"][1]["keyTextList"] = json::parse(R"([{"keyString": ["AB", "C"], "keyType": [1, 0]}])");
  GameContent content;
  // An ASSERT, because the checks below follow pointers and indices that exist only in a filled
  // content.
  ASSERT_EQ(Lines(Parse(game.dump(), &content)), "");

  EXPECT_EQ(content.source, "game.json");
  EXPECT_EQ(content.loopStartingLevel, 1);
  ASSERT_EQ(content.keyColors.size(), 2u);
  EXPECT_EQ(content.keyColors[0], Rgba(1, 0, 0, 1));
  ASSERT_EQ(content.environments.size(), 2u);
  // Compared with a default-made definition rather than a written colour, so changing the default
  // does not break the test.
  EXPECT_EQ(content.environments[0].wall, EnvironmentDef{}.wall);
  // Colour parts are scaled from 0..255 to 0..1, so the blue of #102030 is 48 / 255, about 0.19.
  EXPECT_FLOAT_EQ(content.environments[1].wall.b, 0x30 / 255.0f);
  ASSERT_EQ(content.LevelCount(), 2u);

  // Levels are counted from 0 here, while messages such as "the tutorial level 1" count from 1.
  const LevelDef& tutorial = *content.Level(0);
  EXPECT_EQ(tutorial.environment, "Shop");  // the first environment by default
  EXPECT_TRUE(tutorial.isTutorial);
  EXPECT_EQ(tutorial.keyWordCount, 2);
  EXPECT_EQ(tutorial.keyShape, 0);
  EXPECT_EQ(tutorial.slotRows, 3);
  // The level gives no combo colours, so it takes over the list from the top of the file.
  EXPECT_EQ(tutorial.comboColors, (std::vector<Rgba>{Rgba(1, 0xD7 / 255.0f, 0, 1)}));

  const LevelDef& level = *content.Level(1);
  EXPECT_EQ(level.environment, "Night");
  EXPECT_EQ(level.totalMoveCount, 6);
  ASSERT_EQ(level.shelves.size(), 2u);
  // MILK is written as a bare name, so its look comes from the catalogue and its order is 0.
  const ItemDef& milk = level.shelves[0].items[0];
  EXPECT_EQ(milk.name, "MILK");
  EXPECT_EQ(milk.order, 0);
  EXPECT_EQ(milk.look.shape, "carton");
  const ItemDef& tea = level.shelves[0].items[1];
  EXPECT_EQ(tea.order, 7);
  EXPECT_EQ(tea.look.shape, "can");
  EXPECT_FLOAT_EQ(tea.look.color.g, 0x80 / 255.0f);
  EXPECT_EQ(level.shelves[1].items[0].look.shape, "box");  // the catalogue entry's default
  ASSERT_EQ(level.keyTextList.size(), 1u);
  EXPECT_EQ(level.keyTextList[0].keyString, (std::vector<std::string>{"AB", "C"}));
  EXPECT_EQ(level.keyTextList[0].keyType, (std::vector<int>{1, 0}));
  EXPECT_FALSE(level.cameraFocus);
  EXPECT_TRUE(level.tutorialHands.empty());

  ASSERT_EQ(content.upgrades.size(), 2u);
  const UpgradeDef& moves = content.upgrades[0];
  EXPECT_EQ(moves.id, "moves");
  EXPECT_EQ(moves.title, "EXTRA MOVE");
  EXPECT_EQ(moves.effect, UpgradeDef::Effect::ExtraMoves);
  EXPECT_EQ(moves.price, 250);
  EXPECT_FALSE(moves.fixedPrice);  // the defaults
  EXPECT_EQ(moves.maxLevel, 3);
  const UpgradeDef& free = content.upgrades[1];
  EXPECT_EQ(free.effect, UpgradeDef::Effect::FreeHint);
  EXPECT_EQ(free.amount, 5);
  EXPECT_TRUE(free.fixedPrice);
  EXPECT_EQ(free.maxLevel, 2);
  EXPECT_TRUE(level.keyTextList[0].materialIndex.empty());
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores. The path is compared whole, the message as a part of the real
// one.
struct BrokenCase {
  const char* name;
  std::function<void(json&)> breakIt;
  const char* path;
  const char* message;
};

// GoogleTest finds this function by the type of its argument and prints the row's name in place of
// its raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

// Needs no state of its own; it ties the row type to the parameterized test.
class BrokenFile : public ::testing::TestWithParam<BrokenCase> {};

// Each row breaks the valid game in one way and expects exactly one error,
// at the given path, with the given text in its message.
TEST_P(BrokenFile, ReportsOneErrorAtThePath) {
  const BrokenCase& c = GetParam();
  json game = BaseGame();
  c.breakIt(game);
  const auto errors = Parse(game.dump());
  // A count of exactly one also catches follow-on errors, where one mistake makes the parser
  // complain a second time elsewhere. It is an ASSERT since errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u) << Lines(errors);
  EXPECT_EQ(errors[0].file, "game.json");
  EXPECT_EQ(errors[0].path, c.path) << errors[0].message;
  EXPECT_THAT(errors[0].message, HasSubstr(c.message));
}

// The plain second level, at levels[1] in the paths. It is returned by reference, so a row can
// assign, erase or add fields; writing to a field that is not there creates it.
json& Level(json& g) {
  return g["levels"][1];
}
// The first item of the second level's first shelf, which the messages call
// levels[1].shelves[0][0]. It is MILK until a row replaces it.
json& Item(json& g) {
  return g["levels"][1]["shelves"][0][0];
}
// Puts the name into the catalogue as well as on the shelf; otherwise the item would be reported
// as an unknown product and the row would not reach the check it is after.
void AddProduct(json& g, const std::string& name) {
  g["products"][name] = json::object();
  Item(g) = name;
}

const BrokenCase kBrokenCases[] = {
    // The file.
    {"RootNotAnObject", [](json& g) { g = json::array(); }, "", "expected the whole file to be one object"},
    {"UnknownTopField", [](json& g) { g["level"] = 1; }, "level", "unknown field (did you mean \"levels\"?)"},
    {"LevelsMissing", [](json& g) { g.erase("levels"); }, "", "the field \"levels\" is missing"},
    {"LevelsEmpty", [](json& g) { g["levels"] = json::array(); }, "levels",
     "expected a list of 1 to 1000 levels, got an empty list"},
    {"LevelNotAnObject", [](json& g) { Level(g) = 5; }, "levels[1]", "expected a level"},
    // Colours.
    {"KeyColorsMissing", [](json& g) { g.erase("keyColors"); }, "", "the field \"keyColors\" is missing"},
    {"KeyColorsEmpty", [](json& g) { g["keyColors"] = json::array(); }, "keyColors",
     "a list of 1 to 64 colours"},
    {"ColorNotHex", [](json& g) { g["keyColors"][1] = "#12G456"; }, "keyColors[1]",
     "expected a colour written \"#RRGGBB\""},
    {"ColorTooShort", [](json& g) { g["environments"][0]["wall"] = "#12345"; }, "environments[0].wall",
     "got \"#12345\""},
    {"ComboColorsNowhere",
     [](json& g) {
       g.erase("comboColors");
       g["levels"][0]["comboColors"] = {"#FFFFFF"};
     },
     "levels[1]", "no combo colours"},
    {"LevelComboColorsEmpty", [](json& g) { Level(g)["comboColors"] = json::array(); },
     "levels[1].comboColors", "a list of 1 to 64 colours"},
    // Environments.
    {"EnvironmentsEmpty", [](json& g) { g["environments"] = json::array(); }, "environments",
     "a list of at least one environment"},
    {"EnvironmentNameTwice",
     [](json& g) {
       g["environments"][1]["name"] = "Shop";
       Level(g)["environment"] = "Shop";
     },
     "environments[1].name", "is defined twice"},
    {"EnvironmentUnknownField", [](json& g) { g["environments"][0]["walls"] = "#FFFFFF"; },
     "environments[0].walls", "did you mean \"wall\"?"},
    {"LevelEnvironmentUnknown", [](json& g) { Level(g)["environment"] = "Nigth"; }, "levels[1].environment",
     "(did you mean \"Night\"?)"},
    // Products.
    {"ProductsEmpty", [](json& g) { g["products"] = json::object(); }, "products", "one entry per product"},
    {"ProductShapeUnknown", [](json& g) { g["products"]["MILK"]["shape"] = "cartn"; }, "products.MILK.shape",
     "(did you mean \"carton\"?)"},
    {"ProductUnknownField", [](json& g) { g["products"]["MILK"]["colour"] = "#FFFFFF"; },
     "products.MILK.colour", "unknown field (did you mean \"color\"?)"},
    {"ProductNameTooLong", [](json& g) { g["products"]["WORCESTERSHIRES"] = json::object(); },
     "products.WORCESTERSHIRES", "has 15 characters; at most 14"},
    {"ProductAccentNotAColour",
     [](json& g) {
       g["products"]["MILK"] = {{"shape", "bottle"}, {"accent", "white"}};
     },
     "products.MILK.accent", "a colour written \"#RRGGBB\""},
    {"ProductAccentOnAOneColourShape", [](json& g) { g["products"]["MILK"]["accent"] = "#FFFFFF"; },
     "products.MILK.accent",
     "the shape \"carton\" has one colour; an accent colours the cap, lid, stems or tray of \"bottle\", "
     "\"jar\", \"flower\", \"fish\", \"hammer\", \"wrench\", \"saw\", \"drill\", \"crab\", \"lobster\", "
     "\"octopus\", \"shovel\", \"rake\", \"broom\", \"brush\", \"pliers\", \"chisel\", \"trowel\", "
     "\"padlock\", \"prawn\", \"pencil\", \"pen\", \"pen_cup\" and \"ball\""},
    {"ItemAccentOnAOneColourShape",
     [](json& g) {
       Item(g) = {{"name", "MILK"}, {"shape", "can"}, {"accent", "#102030"}};
     },
     "levels[1].shelves[0][0].accent", "the shape \"can\" has one colour"},
    // Level fields.
    {"UnknownLevelField", [](json& g) { Level(g)["totalMoveCont"] = 3; }, "levels[1].totalMoveCont",
     "unknown field (did you mean \"totalMoveCount\"?)"},
    {"TipUnknown", [](json& g) { Level(g)["tip"] = "hidden_row"; }, "levels[1].tip",
     "expected a lesson tip, one of \"combo\", \"stickers\""},
    {"TipNotText", [](json& g) { Level(g)["tip"] = 3; }, "levels[1].tip", "got 3"},
    {"MoveCountMissing", [](json& g) { Level(g).erase("totalMoveCount"); }, "levels[1]",
     "the field \"totalMoveCount\" is missing"},
    {"MoveCountZero", [](json& g) { Level(g)["totalMoveCount"] = 0; }, "levels[1].totalMoveCount",
     "expected a whole number from 1 to 999, got 0"},
    {"MoveCountText", [](json& g) { Level(g)["totalMoveCount"] = "6"; }, "levels[1].totalMoveCount",
     "got \"6\""},
    {"MoveCountFraction", [](json& g) { Level(g)["totalMoveCount"] = 2.5; }, "levels[1].totalMoveCount",
     "got 2.5"},
    {"MoveCountHuge", [](json& g) { Level(g)["totalMoveCount"] = 18446744073709551615ull; },
     "levels[1].totalMoveCount", "got 18446744073709551615"},
    {"TutorialFlagNotBool", [](json& g) { Level(g)["isTutorial"] = "yes"; }, "levels[1].isTutorial",
     "expected true or false, got \"yes\""},
    {"StickerModeNotBool", [](json& g) { Level(g)["Sticker_Mode"] = 1; }, "levels[1].Sticker_Mode",
     "expected true or false, got 1"},
    {"KeyWordCountZero", [](json& g) { Level(g)["keyWordCount"] = 0; }, "levels[1].keyWordCount",
     "a whole number from 1 to 14"},
    {"KeyShapeTwo", [](json& g) { Level(g)["keyShape"] = 2; }, "levels[1].keyShape",
     "expected a key shape 0 (one slot), 1 (two slots side by side) or 3 (two by two), got 2"},
    {"SlotRowsZero", [](json& g) { Level(g)["slotRows"] = 0; }, "levels[1].slotRows", "from 1 to 3"},
    {"SlotRowsBelowTheScreen", [](json& g) { Level(g)["slotRows"] = 4; }, "levels[1].slotRows", "got 4"},
    // The keyboard grid.
    {"GridTooSmallForOneSlotKeys",
     [](json& g) {
       Level(g)["keyWordCount"] = 5;
       Level(g)["slotRows"] = 1;
     },
     "levels[1]", "must hold the 5 keys of one name, but 1 row(s) of four slots hold only 4 one-slot keys"},
    {"GridTooSmallForTwoSlotKeys",
     [](json& g) {
       Level(g)["keyShape"] = 1;
       Level(g)["keyWordCount"] = 3;
       Level(g)["slotRows"] = 1;
     },
     "levels[1]", "hold only 2 two-slot keys"},
    {"GridTooSmallForTwoByTwoKeys",
     [](json& g) {
       Level(g)["keyShape"] = 3;
       Level(g)["keyWordCount"] = 3;
       Level(g)["slotRows"] = 2;
     },
     "levels[1]", "hold only 2 two-by-two keys"},
    {"TwoByTwoKeysOnOneRow",
     [](json& g) {
       Level(g)["keyShape"] = 3;
       Level(g)["keyWordCount"] = 1;
       Level(g)["slotRows"] = 1;
     },
     "levels[1].slotRows", "need exactly 2 rows of slots, got 1"},
    {"TwoByTwoKeysOnThreeRows",
     [](json& g) {
       Level(g)["keyShape"] = 3;
       Level(g)["keyWordCount"] = 1;
     },
     "levels[1].slotRows", "need exactly 2 rows of slots, got 3"},
    // Shelves and items.
    {"ShelvesMissing", [](json& g) { Level(g).erase("shelves"); }, "levels[1]",
     "the field \"shelves\" is missing"},
    {"ShelvesEmpty", [](json& g) { Level(g)["shelves"] = json::array(); }, "levels[1].shelves",
     "expected a list of 1 to 12 shelves, got an empty list"},
    {"ThirteenShelves",
     [](json& g) {
       for (int i = 0; i < 11; ++i) Level(g)["shelves"].push_back({"MILK", "TEA"});
     },
     "levels[1].shelves", "1 to 12 shelves"},
    {"ShelfOfOneItem", [](json& g) { Level(g)["shelves"][1] = {"MILK"}; }, "levels[1].shelves[1]",
     "a list of 2 to 16 items"},
    {"ShelfNotAList", [](json& g) { Level(g)["shelves"][1] = "MILK"; }, "levels[1].shelves[1]",
     "got \"MILK\""},
    {"ItemNotANameOrObject", [](json& g) { Item(g) = 5; }, "levels[1].shelves[0][0]",
     "expected a product name or an item"},
    {"ItemNameEmpty", [](json& g) { Item(g) = ""; }, "levels[1].shelves[0][0]",
     "the item name \"\" is empty"},
    {"ItemNameLowercase", [](json& g) { Item(g) = "Milk"; }, "levels[1].shelves[0][0]",
     "holds lowercase letters; names are written in capitals (keys show capitals and names match exactly): "
     "write \"MILK\""},
    {"ItemNameNotPrintable", [](json& g) { Item(g) = "MI\tLK"; }, "levels[1].shelves[0][0]",
     "not printable ASCII at position 3"},
    {"ItemNameMarkup", [](json& g) { Item(g) = "<B>"; }, "levels[1].shelves[0][0]", "reads as markup"},
    {"ItemNameEdgeSpace", [](json& g) { Item(g) = "MILK "; }, "levels[1].shelves[0][0]",
     "begins or ends with a space"},
    {"ItemNameDoubleSpace", [](json& g) { Item(g) = "ICE  TEA"; }, "levels[1].shelves[0][0]",
     "two spaces in a row"},
    {"ItemNotInCatalogue", [](json& g) { Item(g) = "MLIK"; }, "levels[1].shelves[0][0]",
     "\"MLIK\" is not in the product catalogue (did you mean \"MILK\"?)"},
    {"ItemObjectWithoutName",
     [](json& g) {
       Item(g) = {{"order", 1}};
     },
     "levels[1].shelves[0][0]", "the field \"name\" is missing"},
    {"ItemObjectNameInPath",
     [](json& g) {
       Item(g) = {{"name", "SOY"}};
     },
     "levels[1].shelves[0][0].name", "\"SOY\" is not in the product catalogue"},
    {"ItemUnknownField",
     [](json& g) {
       Item(g) = {{"name", "MILK"}, {"colour", "#FFFFFF"}};
     },
     "levels[1].shelves[0][0].colour", "unknown field (did you mean \"color\"?)"},
    {"ItemOrderNotWhole",
     [](json& g) {
       Item(g) = {{"name", "MILK"}, {"order", 1.5}};
     },
     "levels[1].shelves[0][0].order", "got 1.5"},
    {"ItemShapeUnknown",
     [](json& g) {
       Item(g) = {{"name", "MILK"}, {"shape", "bottel"}};
     },
     "levels[1].shelves[0][0].shape", "(did you mean \"bottle\"?)"},
    // Key words.
    {"KeyWordTooLongForItsKey",
     [](json& g) {
       AddProduct(g, "CHOCOLATE");
       Level(g)["keyWordCount"] = 1;
     },
     "levels[1].shelves[0][0]",
     "\"CHOCOLATE\" is cut into the key words \"CHOCOLATE\" with keyWordCount 1; a one-slot key shows at "
     "most 5 "
     "letters"},
    {"KeyWordWithEdgeSpace", [](json& g) { AddProduct(g, "ICE TEA"); }, "levels[1].shelves[0][0]",
     "is cut into the key words \"ICE \" and \"TEA\" with keyWordCount 2; a key word may not begin or end "
     "with a "
     "space"},
    // The tutorial.
    {"TutorialKeyWordCount", [](json& g) { g["levels"][0]["keyWordCount"] = 3; }, "levels[0].keyWordCount",
     "a tutorial level needs keyWordCount 2"},
    {"TutorialWithoutOnionInFront",
     [](json& g) { g["levels"][0]["shelves"] = json::parse(R"([["MILK", "ONION"], ["TEA", "ONION"]])"); },
     "levels[0].shelves", "needs an ONION at the front of a shelf"},
    // Looping.
    {"LoopPastTheLastLevel", [](json& g) { g["loopStartingLevel"] = 2; }, "loopStartingLevel",
     "expected a whole number from 0 to 1"},
    {"LoopReplaysTheTutorial", [](json& g) { g["loopStartingLevel"] = 0; }, "loopStartingLevel",
     "the tutorial level 1 would be replayed when the levels loop; set loopStartingLevel to 1 or more"},
    {"LoopDefaultWithOneLevel",
     [](json& g) {
       g.erase("loopStartingLevel");
       g["levels"].erase(1);
     },
     "loopStartingLevel", "is missing, and its default 1 names no level to loop to"},
    // Fixed key lists.
    {"KeyListNotAList", [](json& g) { Level(g)["keyTextList"] = json::object(); }, "levels[1].keyTextList",
     "a list of fixed key lists"},
    {"KeyListWithoutLetters",
     [](json& g) {
       Level(g)["keyTextList"] = {{{"keyType", {0}}}};
     },
     "levels[1].keyTextList[0]", "the field \"keyString\" is missing"},
    {"KeyListShapeTwo",
     [](json& g) {
       Level(g)["keyTextList"] = {{{"keyString", {"A", "B"}}, {"keyType", {0, 2}}}};
     },
     "levels[1].keyTextList[0].keyType[1]", "expected a key shape 0 (one slot)"},
    {"KeyListShapeCountDiffers",
     [](json& g) {
       Level(g)["keyTextList"] = {{{"keyString", {"A", "B"}}, {"keyType", {0}}}};
     },
     "levels[1].keyTextList[0].keyType", "has 1 shapes for 2 keys"},
    {"KeyListColourOutOfPalette",
     [](json& g) {
       Level(g)["keyTextList"] = {{{"keyString", {"A"}}, {"keyType", {0}}, {"materialIndex", {2}}}};
     },
     "levels[1].keyTextList[0].materialIndex[0]", "a key colour index from 0 to 1"},
    {"KeyListTooManyColours",
     [](json& g) {
       Level(g)["keyTextList"] = {{{"keyString", {"A"}}, {"keyType", {0}}, {"materialIndex", {0, 1}}}};
     },
     "levels[1].keyTextList[0].materialIndex", "has 2 colours for 1 keys"},
    {"KeyListTextTooLong",
     [](json& g) {
       Level(g)["keyTextList"] = {{{"keyString", {"ABCDEF"}}, {"keyType", {0}}}};
     },
     "levels[1].keyTextList[0].keyString[0]", "too long for a one-slot key, which shows at most 5 letters"},
    {"KeyListLowercase",
     [](json& g) {
       Level(g)["keyTextList"] = {{{"keyString", {"ab"}}, {"keyType", {0}}}};
     },
     "levels[1].keyTextList[0].keyString[0]", "holds lowercase letters"},
    {"KeyListBeyondTheGrid",
     [](json& g) {
       Level(g)["slotRows"] = 1;
       Level(g)["keyTextList"] = {{{"keyString", {"A", "B", "C"}}, {"keyType", {1, 1, 0}}}};
     },
     "levels[1].keyTextList[0]", "these keys take 5 slots but the keyboard has 4"},
    // The optional scene components.
    {"FocusOnAShelfThatIsNotThere",
     [](json& g) {
       Level(g)["cameraFocus"] = {{"shelves", {3}}};
     },
     "levels[1].cameraFocus.shelves[0]", "expected a shelf number from 1 to 2, got 3"},
    {"FocusOnThreeShelves",
     [](json& g) {
       Level(g)["cameraFocus"] = {{"shelves", {1, 2, 1}}};
     },
     "levels[1].cameraFocus.shelves", "a list of one or two shelf numbers"},
    {"FocusDelayTooLong",
     [](json& g) {
       Level(g)["cameraFocus"] = {{"shelves", {1}}, {"delay", 11}};
     },
     "levels[1].cameraFocus.delay", "a number from 0 to 10 (seconds after the level starts)"},
    {"HandGestureMisspelt",
     [](json& g) {
       Level(g)["tutorialHands"] = {{{"gesture", "tapAndHld"}, {"at", "enter"}}};
     },
     "levels[1].tutorialHands[0].gesture", "(did you mean \"tapAndHold\"?)"},
    {"HandAtASlotPastTheGrid",
     [](json& g) {
       Level(g)["tutorialHands"] = {{{"gesture", "tap"}, {"at", "slot 13"}}};
     },
     "levels[1].tutorialHands[0].at", "\"slot N\" (N from 1 to 12)"},
    {"HandSweepWithoutAnEnd",
     [](json& g) {
       Level(g)["tutorialHands"] = {{{"gesture", "sweep"}, {"at", "slot 1"}}};
     },
     "levels[1].tutorialHands[0]", "the field \"to\" is missing; a sweep runs from \"at\" to \"to\""},
    {"HandTapWithAnEnd",
     [](json& g) {
       Level(g)["tutorialHands"] = {{{"gesture", "tap"}, {"at", "hint"}, {"to", "enter"}}};
     },
     "levels[1].tutorialHands[0].to", "only a swipe or a sweep has an end"},
    {"HandTooSlow",
     [](json& g) {
       Level(g)["tutorialHands"] = {{{"gesture", "tap"}, {"at", "hint"}, {"speed", 0}}};
     },
     "levels[1].tutorialHands[0].speed", "a number from 0.1 to 5"},
    {"SwipeFieldMisspelt",
     [](json& g) {
       Level(g)["swipe"] = {{"speeed", 2}};
     },
     "levels[1].swipe.speeed", "unknown field (did you mean \"speed\"?)"},
    {"SwipeWithACameraFlight",
     [](json& g) {
       Level(g)["swipe"] = json::object();
       Level(g)["cameraFocus"] = {{"shelves", {1}}};
     },
     "levels[1].swipe", "has no \"cameraFocus\"; give it one or the other"},
    {"SwipeStandingStill",
     [](json& g) {
       Level(g)["swipe"] = {{"speed", 0}};
     },
     "levels[1].swipe.speed", "a number from 0.1 to 100 (how fast the view follows the finger)"},
    {"TriggerKindUnknown",
     [](json& g) {
       Level(g)["triggers"] = {{{"type", "Finsh"}, {"at", "shelf 1"}}};
     },
     "levels[1].triggers[0].type", "(did you mean \"Finish\"?)"},
    {"TriggerOffTheShelves",
     [](json& g) {
       Level(g)["triggers"] = {{{"at", "slot 1"}}};
     },
     "levels[1].triggers[0].at", "a shelf \"shelf N\" (N from 1 to 2)"},
    // The upgrade shop's offers.
    {"UpgradesNotAList", [](json& g) { g["upgrades"] = json::object(); }, "upgrades",
     "expected a list of at most 6 upgrades"},
    {"UpgradeEffectUnknown", [](json& g) { g["upgrades"][0]["effect"] = "extraMove"; }, "upgrades[0].effect",
     "one of the effects \"extraMoves\", \"hintDiscount\" and \"freeHint\" (did you mean \"extraMoves\"?)"},
    {"UpgradeIdTwice", [](json& g) { g["upgrades"][1]["id"] = "moves"; }, "upgrades[1].id",
     "the upgrade id \"moves\" is given twice"},
    {"UpgradeIdNotAKey", [](json& g) { g["upgrades"][0]["id"] = "Extra Moves"; }, "upgrades[0].id",
     "small letters, digits or '_'"},
    {"UpgradeTooManyMoves", [](json& g) { g["upgrades"][0]["amount"] = 6; }, "upgrades[0].amount",
     "from 1 to 5 (extra moves at every level's start, per level bought)"},
    {"UpgradeFreeHintTooRare", [](json& g) { g["upgrades"][1]["amount"] = 21; }, "upgrades[1].amount",
     "from 1 to 20 (levels from one free hint to the next"},
    {"UpgradePriceMissing", [](json& g) { g["upgrades"][1].erase("price"); }, "upgrades[1]",
     "the field \"price\" is missing"},
    {"UpgradeTitleLowercase", [](json& g) { g["upgrades"][0]["title"] = "Moves"; }, "upgrades[0].title",
     "a title of 1 to 16 capitals"},
    {"UpgradeMaxLevelZero", [](json& g) { g["upgrades"][0]["maxLevel"] = 0; }, "upgrades[0].maxLevel",
     "a whole number from 1 to 10"},
    {"UpgradeFieldMisspelt", [](json& g) { g["upgrades"][0]["fixedprice"] = true; }, "upgrades[0].fixedprice",
     "unknown field (did you mean \"fixedPrice\"?)"},
};

// Takes the test names from the rows, so a failure names the broken game and a single row can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(ContentLoader, BrokenFile, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Covers the valid side of the parts that the table only breaks: camera focus, tutorial hands,
// swipe and triggers, with some fields left out to see their defaults.
TEST(ContentLoader, ReadsTheOptionalSceneComponents) {
  json game = BaseGame();
  Level(game)["cameraFocus"] = {{"shelves", {2, 1}}};
  Level(game)["tutorialHands"] = json::parse(R"([
    {"gesture": "sweep", "at": "slot 1", "to": "slot 2", "holdTime": 0.5},
    {"gesture": "tapAndHold", "at": "hint", "delay": 1, "speed": 2}
  ])");
  game["levels"][0]["swipe"] = {{"speed", 4.5}, {"twoD", true}};
  Level(game)["triggers"] =
      json::parse(R"([{"type": "Finish", "at": "shelf 2", "exitData": 3, "text": "SALE"}])");
  GameContent content;
  ASSERT_EQ(Lines(Parse(game.dump(), &content)), "");
  const LevelDef& level = *content.Level(1);
  ASSERT_TRUE(level.cameraFocus);
  EXPECT_EQ(level.cameraFocus->shelves, (std::vector<int>{1, 0}));  // counted from 0 inside
  // No delay was given, so this is the default.
  EXPECT_FLOAT_EQ(level.cameraFocus->delay, 0.5f);
  ASSERT_EQ(level.tutorialHands.size(), 2u);
  // Gesture names are turned into numbers when read, and a sweep is stored as 3.
  EXPECT_EQ(level.tutorialHands[0].gesture, 3);
  EXPECT_EQ(level.tutorialHands[0].at.kind, PlaceDef::Kind::Slot);
  // Slots are counted from 1 in the file and from 0 inside, so "slot 2" becomes index 1.
  EXPECT_EQ(level.tutorialHands[0].to.index, 1);
  EXPECT_FLOAT_EQ(level.tutorialHands[0].holdTime, 0.5f);
  EXPECT_EQ(level.tutorialHands[1].at.kind, PlaceDef::Kind::Hint);
  EXPECT_FLOAT_EQ(level.tutorialHands[1].speed, 2);
  // A swipe level has no camera flight: the first level carries the swipe.
  const LevelDef& wide = *content.Level(0);
  ASSERT_TRUE(wide.swipe);
  EXPECT_FLOAT_EQ(wide.swipe->speed, 4.5f);
  EXPECT_TRUE(wide.swipe->twoD);
  // Not given in the file; the default is expected.
  EXPECT_FLOAT_EQ(wide.swipe->multiply, 0.01f);
  ASSERT_EQ(level.triggers.size(), 1u);
  // The trigger type is a name in the file and a number inside, and "Finish" is stored as 4.
  EXPECT_EQ(level.triggers[0].type, 4);
  EXPECT_EQ(level.triggers[0].shelf, 1);
  EXPECT_EQ(level.triggers[0].exitData, 3);
  EXPECT_EQ(level.triggers[0].text, "SALE");
}

// Four mistakes in different places must come back together, so that one run shows an author all
// there is to correct.
TEST(ContentLoader, ReportsEveryProblemOfAFileAtOnce) {
  json game = BaseGame();
  game["keyColors"][0] = "red";
  game["levels"][0]["totalMoveCount"] = -1;
  Level(game)["shelves"][1][1] = "MILKK";
  Level(game)["keyShape"] = 5;
  GameContent content;
  // A marker that a successful parse would overwrite with the file name.
  content.source = "untouched";
  const auto errors = Parse(game.dump(), &content);
  // The whole text is compared, so the order counts as well. It follows the parser's way through
  // the file, not the edits above: the key shape was broken last but is reported before the shelf
  // item.
  EXPECT_EQ(
      Lines(errors),
      "game.json:keyColors[0]: expected a colour written \"#RRGGBB\" (six hexadecimal digits, e.g. "
      "\"#FF8800\"), got \"red\"\n"
      "game.json:levels[0].totalMoveCount: expected a whole number from 1 to 999, got -1\n"
      "game.json:levels[1].keyShape: expected a key shape 0 (one slot), 1 (two slots side by side) or 3 (two "
      "by two), got 5\n"
      "game.json:levels[1].shelves[1][1]: \"MILKK\" is not in the product catalogue (did you mean "
      "\"MILK\"?); add it to \"products\" or correct the name\n");
  EXPECT_EQ(content.source, "untouched");  // nothing is handed out from a bad file
}

// Written as text because a JSON object in memory cannot hold the same field twice. The zero move
// count shows that parsing goes on past the repeated field.
TEST(ContentLoader, FieldGivenTwiceIsReportedWithTheOtherProblems) {
  const auto errors = Parse(R"({"keyColors": ["#FFFFFF"], "keyColors": ["#000000"], "products": {"TEA": {}},
    "environments": [{"name": "Shop"}], "comboColors": ["#FFFFFF"], "loopStartingLevel": 0,
    "levels": [{"totalMoveCount": 0, "shelves": [["TEA", "TEA"]]}]})");
  EXPECT_EQ(Lines(errors),
            "game.json:keyColors: this field is given twice in one object; keep one\n"
            "game.json:levels[0].totalMoveCount: expected a whole number from 1 to 999, got 0\n");
}

TEST(ContentLoader, SyntaxErrorsGiveLineAndColumn) {
  struct Case {
    const char* text;
    int line, column;
    const char* message;
  };
  // Lines and columns count from 1, and the column is that of the last character read. In the
  // second case the unexpected "b" spans columns 3 to 5, so 5 is expected; text that ends too
  // early gives its last character, and empty text gives 1:1.
  const Case cases[] = {
      {"{\n  \"levels\": [\n    {\"totalMoveCount\": 5,}\n  ]\n}", 3, 26,
       "unexpected '}'; expected string literal"},
      {"{\n  \"a\": 1\n  \"b\": 2\n}", 3, 5, "unexpected string literal; expected '}'"},
      {"{\"levels\": [", 1, 12, "unexpected end of input"},
      {"", 1, 1, "unexpected end of input"},
      {"{\"n\":\n 1e999}", 2, 6, "number overflow parsing '1e999'"},
      {"{\"n\": \"\xff\"}", 1, 8, "ill-formed UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto errors = Parse(c.text);
    ASSERT_EQ(errors.size(), 1u) << Lines(errors);
    // Text that cannot be parsed has no fields to name, so the path stays empty and the position
    // takes its place.
    EXPECT_EQ(errors[0].path, "");
    EXPECT_EQ(errors[0].line, c.line);
    EXPECT_EQ(errors[0].column, c.column);
    EXPECT_THAT(errors[0].message, HasSubstr("invalid JSON: "));
    EXPECT_THAT(errors[0].message, HasSubstr(c.message));
    // The JSON library's own error prefix must not reach the author.
    EXPECT_THAT(errors[0].message, ::testing::Not(HasSubstr("json.exception")));
  }
  // The x is the fourth character of the third line. The first 17 characters cover the file, the
  // position and the start of the message.
  EXPECT_EQ(FormatContentError(Parse("{\n\n   x")[0]).substr(0, 17), "game.json:3:4: in");
}

TEST(ContentLoader, CommentsAreAllowed) {
  json game = BaseGame();
  std::string text = game.dump(2);
  // Goes in just before the first line break, so the // comment follows the opening brace and ends
  // at the line break it brings along. The second line tries the block form.
  text.insert(text.find('\n'), " // the whole game\n  /* levels follow */");
  EXPECT_EQ(Lines(Parse(text)), "");
}

// Each input goes wrong in a different way: too deep, too large, not text at all, or one huge
// value. All must end in one short error.
TEST(ContentLoader, HostileInputIsReportedWithoutCrashing) {
  // A parser that calls itself for each bracket could run out of stack here; the depth limit of 32
  // has to stop it long before the end.
  const std::string deep(200000, '[');
  auto errors = Parse(deep);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].message, HasSubstr("nested more than 32 deep"));
  EXPECT_EQ(errors[0].path.substr(0, 9), "[0][0][0]");

  // 9 MiB of spaces are over the size limit of 8 MiB, and the message must speak of the size
  // rather than of missing JSON.
  errors = Parse(std::string(9u << 20, ' '));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].message, HasSubstr("a level file is expected below 8 MiB"));

  std::string binary;
  // 7919 is odd, so the bytes run through all 256 values before repeating, and 4096 steps give
  // each value 16 times. The mix is the same on every run.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  EXPECT_EQ(Parse(binary).size(), 1u);

  // A long wrong value is quoted shortened, never dumped whole.
  json game = BaseGame();
  // Capitals only, so that no complaint about lowercase letters takes the place of the one
  // expected.
  Item(game) = std::string(100000, 'A');
  errors = Parse(game.dump());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_LT(errors[0].message.size(), 200u);
}

// Files made by a script gone wrong: millions of the same mistake. The first
// hundred are listed, the rest counted; messages and echoed names stay short.
TEST(ContentLoader, ProblemsAreBoundedAndCounted) {
  struct Case {
    const char* name;
    std::function<void(json&)> breakIt;
    size_t problems;
  };
  const Case cases[] = {
      {"bad key texts",
       [](json& g) {
         // Each of the 300000 keys is a number where text belongs. keyType is empty, yet the
         // differing counts must not add a problem of their own.
         Level(g)["keyTextList"] =
             json::array({{{"keyString", json(std::vector<int>(300000, 1))}, {"keyType", json::array()}}});
       },
       300000},
      {"unknown fields",
       [](json& g) {
         for (int i = 0; i < 50000; ++i) g["field" + std::to_string(i)] = 1;
       },
       50000},
      {"bad products",
       [](json& g) {
         // Every entry has a valid name but a number where its description should be, so each one
         // counts once.
         for (int i = 0; i < 20000; ++i) g["products"]["P" + std::to_string(i)] = 5;
       },
       20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json game = BaseGame();
    c.breakIt(game);
    const auto errors = Parse(game.dump());
    // The first 100 problems and one closing entry that stands for the rest. For 20000 bad
    // products that entry says 19900.
    ASSERT_EQ(errors.size(), 101u);
    // The total has to include the unlisted ones, so it is the full number and not 101.
    EXPECT_EQ(ProblemCount(errors), c.problems);
    EXPECT_EQ(errors.back().unlisted, c.problems - 100);
    EXPECT_EQ(errors.back().message,
              "and " + std::to_string(c.problems - 100) + " more problem(s) like those above, not listed");
    // Checks every formatted line, since file name and path add to the length of the message.
    size_t longest = 0;
    for (const auto& e : errors) longest = std::max(longest, FormatContentError(e).size());
    EXPECT_LT(longest, 400u);
  }
}

// The same long name is used as a product and as an unknown top field, so it turns up both in a
// path and in a message.
TEST(ContentLoader, LongNamesAndKeysAreCutInPathsAndMessages) {
  const std::string name(1000000, 'A');
  json game = BaseGame();
  game["products"][name] = json::object();
  game[name] = 1;
  const auto errors = Parse(game.dump());
  // Cut, so that a failure does not print megabytes of the letter A.
  ASSERT_EQ(errors.size(), 2u) << Lines(errors).substr(0, 2000);
  for (const auto& e : errors) EXPECT_LT(FormatContentError(e).size(), 300u) << FormatContentError(e);
  EXPECT_THAT(Lines(errors), HasSubstr("products[\"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA...\"]"));
  EXPECT_THAT(Lines(errors), HasSubstr("has 1000000 characters"));
}

// The parser would take a NUL byte for the end of the input.
TEST(ContentLoader, NulByteIsNamedWhereItIs) {
  std::string text = BaseGame().dump(2);
  const size_t at = text.find("ONION");
  // Overwrites the third letter of the first ONION; the string keeps its length, so offsets found
  // before stay right.
  text[at + 2] = '\0';
  const auto errors = Parse(text);
  ASSERT_EQ(errors.size(), 1u) << Lines(errors);
  EXPECT_THAT(errors[0].message, HasSubstr("NUL byte"));
  EXPECT_THAT(errors[0].message, ::testing::Not(HasSubstr("end of input")));
  const std::string before = text.substr(0, at + 2);
  // The expected position is worked out from the text ahead of the NUL byte: one line more than it
  // has line breaks, and the distance from the last break as the column.
  EXPECT_EQ(errors[0].line, 1 + std::count(before.begin(), before.end(), '\n'));
  EXPECT_EQ(errors[0].column, static_cast<int>(at + 2 - before.rfind('\n')));
}

// A number with a fraction part is shown as one.
TEST(ContentLoader, FractionalNumbersAreShownAsWritten) {
  // 8.0 is refused although its value is whole, and must be shown with its fraction, as "got 8"
  // would look like a valid count. Very large numbers may change form: 1e300 comes back as 1e+300.
  const std::pair<const char*, const char*> cases[] = {{"8.0", "got 8.0"},
                                                       {"8.5", "got 8.5"},
                                                       {"1e300", "got 1e+300"},
                                                       {"0.1", "got 0.1"},
                                                       {"12345678.25", "got 12345678.25"}};
  for (const auto& [number, shown] : cases) {
    SCOPED_TRACE(number);
    std::string text = BaseGame().dump();
    const std::string field = "\"totalMoveCount\":6";
    // The number is put into the finished text to keep its exact spelling. The search finds the
    // second level, since the tutorial has 5 moves, and it relies on dump() writing no space after
    // the colon.
    text.replace(text.find(field), field.size(), std::string("\"totalMoveCount\":") + number);
    const auto errors = Parse(text);
    ASSERT_EQ(errors.size(), 1u) << Lines(errors);
    // Matching the end of the message makes sure nothing follows the number.
    EXPECT_THAT(errors[0].message, ::testing::EndsWith(shown));
  }
}

TEST(ContentLoader, FormatsEachKindOfLocation) {
  EXPECT_EQ(FormatContentError({"a.json", "levels[3].shelves[1][0].name", 0, 0, "bad"}),
            "a.json:levels[3].shelves[1][0].name: bad");
  EXPECT_EQ(FormatContentError({"a.json", "", 4, 9, "bad"}), "a.json:4:9: bad");
  EXPECT_EQ(FormatContentError({"a.json", "", 0, 0, "no such file"}), "a.json: no such file");
}

TEST(ContentLoader, ProductNamesOutsideIdentifiersAreQuotedInPaths) {
  json game = BaseGame();
  // The space in the name would make a dotted path ambiguous. "cup" is not a known shape, which
  // gives the error whose path is checked.
  game["products"]["ICE TEA"] = {{"shape", "cup"}};
  const auto errors = Parse(game.dump());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].path, "products[\"ICE TEA\"].shape");
}

TEST(ContentLoader, FilesThatCannotBeReadAreReported) {
  GameContent content;
  std::vector<ContentError> errors;
  EXPECT_FALSE(LoadGameContent("/nonexistent/levels.json", content, errors));
  EXPECT_FALSE(LoadGameContent(std::filesystem::temp_directory_path(), content, errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(FormatContentError(errors[0]), "/nonexistent/levels.json: no such file");
  EXPECT_EQ(errors[1].message, "is not a regular file");

  const sw::testing::TempDir temp("sw-content");
  const auto& dir = temp.path();
  const auto file = dir / "levels.json";
  std::ofstream(file) << BaseGame().dump();
  errors.clear();
  EXPECT_TRUE(LoadGameContent(file, content, errors));
  EXPECT_EQ(content.source, file.string());
  EXPECT_EQ(content.LevelCount(), 2u);
}

// Checks the real level file against the loader's rules and against design rules that the loader
// does not enforce, such as the number of levels and shops. An edit to that file can fail here
// without any change to the code.
TEST(ShippedContent, LoadsWithoutErrorsAndKeepsItsPromises) {
  GameContent content;
  std::vector<ContentError> errors;
  ASSERT_TRUE(
      LoadGameContent(std::filesystem::path(SW_SOURCE_DIR) / "content" / "levels.json", content, errors))
      << Lines(errors);

  ASSERT_GE(content.LevelCount(), 30u);
  const LevelDef& first = *content.Level(0);
  EXPECT_TRUE(first.isTutorial);
  // The tutorial level must hold nothing but onions, while the loader only asks for one at the
  // front of a shelf.
  for (const ShelfDef& shelf : first.shelves)
    for (const ItemDef& item : shelf.items) EXPECT_EQ(item.name, "ONION");
  // Counted from 0, so 1 or more keeps the tutorial out of the loop.
  EXPECT_GE(content.loopStartingLevel, 1);

  std::set<std::string> environments;
  int stickerLevels = 0;
  for (size_t i = 0; i < content.LevelCount(); ++i) {
    const LevelDef& level = *content.Level(i);
    SCOPED_TRACE("level " + std::to_string(i + 1));
    environments.insert(level.environment);
    // The flag is true or false, so adding it counts the levels that have it set.
    stickerLevels += level.Sticker_Mode;
    if (i > 0) {
      EXPECT_FALSE(level.isTutorial);
    }
    // Each distinct name needs at least one send, so a smaller budget can
    // never be won.
    std::set<std::string> names;
    // A set keeps one copy of each name, so a level with MILK, TEA, TEA and MILK needs at least 2
    // moves, not 4.
    for (const ShelfDef& shelf : level.shelves)
      for (const ItemDef& item : shelf.items) names.insert(item.name);
    EXPECT_GE(level.totalMoveCount, static_cast<int>(names.size()));
  }
  EXPECT_GE(environments.size(), 8u);  // eight shops
  EXPECT_FALSE(content.upgrades.empty());
  EXPECT_GE(stickerLevels, 2);
  EXPECT_GE(content.Level(content.LevelCount() - 1)->shelves.size(),
            10u);  // the curve ends on crowded levels
}

}  // namespace
}  // namespace sw::test
