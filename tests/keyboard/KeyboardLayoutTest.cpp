#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/Renderer.h"
#include "core/SceneObject.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "support/MiniLevel.h"

namespace sw::testing {
namespace {

using KeyColor = KeyboardScript::KeyColor;

std::vector<std::string> LettersOf(const std::vector<KeyColor>& words) {
  std::vector<std::string> letters;
  for (const KeyColor& w : words) letters.push_back(w.letter);
  return letters;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Letters of every key the keyboard holds that is neither special nor breaking.
std::vector<std::string> KeyLetters(const MiniLevel& level) {
  std::vector<KeyScript*> keys;
  level.keyboard().object().GetComponentsInChildren(keys);
  std::vector<std::string> letters;
  for (KeyScript* key : keys)
    if (!key->isEnter && !key->isBreaking()) letters.push_back(key->letter);
  return Sorted(letters);
}

// Shelves whose front items carry these names; a filler stands behind each.
MiniLevelData Fronts(std::vector<std::string> names, int slotRows = 3, int keyWordCount = 2) {
  MiniLevelData data;
  for (const std::string& n : names) data.shelves.push_back({n, "ZZ"});
  data.slotRows = slotRows;
  data.keyWordCount = keyWordCount;
  return data;
}

struct KeyWordCase {
  std::string name;
  int count;
  std::vector<std::string> letters;
};

TEST(KeyboardKeyWords, CutsNamesIntoChunksLongestFirst) {
  const std::vector<KeyWordCase> cases = {
      {"ABCDE", 2, {"ABC", "DE"}},
      {"AB", 2, {"A", "B"}},
      {"A", 2, {"A"}},
      {"NANA", 2, {"NA"}},  // the repeated chunk is skipped
      {"ABCDEFG", 3, {"ABC", "DE", "FG"}},
      {"ABCD", 4, {"A", "B", "C", "D"}},
      {"ABCDE", 4, {"AB", "C", "D", "E"}},
      {"Ice Tea", 2, {"Ice ", "Tea"}},  // case and spaces are kept
      {"ABC", 0, {"ABC"}},              // a count below one cuts nothing
      {"", 2, {}},
  };
  KeyboardScript keyboard;
  for (const KeyWordCase& c : cases) {
    SCOPED_TRACE(c.name + " / " + std::to_string(c.count));
    const std::vector<KeyColor> words = keyboard.GetKeyWords(c.name, c.count, 4);
    EXPECT_EQ(LettersOf(words), c.letters);
    for (size_t i = 0; i < words.size(); ++i) {
      EXPECT_EQ(words[i].isLastLetter, i + 1 == words.size());
      EXPECT_EQ(words[i].itemName, c.name);
      EXPECT_EQ(words[i].color, 4);
    }
  }
}

TEST(KeyboardKeyWords, KeyWordsAreEqualByTheirLettersOnly) {
  KeyColor a("ON", 1, "ONION");
  KeyColor b("ON", 3, "LEMON");
  b.isLastLetter = true;
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == KeyColor("On", 1, "ONION"));
}

TEST(KeyboardShuffle, PermutesWithTheSharedGenerator) {
  MiniLevel level(Fronts({"PEAR"}));
  level.Step();
  KeyboardScript& keyboard = level.keyboard();
  Random& random = level.engine().random();

  std::vector<KeyColor> one{KeyColor("A", 0, "A")};
  const uint64_t before = random.draws();
  EXPECT_EQ(&keyboard.Shuffle(one), &one);
  EXPECT_EQ(random.draws(), before);

  std::vector<KeyColor> words;
  for (char c = 'A'; c <= 'H'; ++c) words.emplace_back(std::string(1, c), 0, "X");
  const uint64_t start = random.draws();
  keyboard.Shuffle(words);
  EXPECT_EQ(random.draws() - start, 7u);  // one draw per position but the last
  EXPECT_EQ(Sorted(LettersOf(words)), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
  EXPECT_NE(LettersOf(words), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
}

TEST(KeyboardLayout, FirstLayoutRunsThreeFrameStepsAfterTheKeyboardStarts) {
  MiniLevel level(Fronts({"PEAR"}));
  level.Step();
  EXPECT_TRUE(level.keyboard().IsInvoking("Start2"));
  EXPECT_FALSE(level.log().Contains("KEYWORDS "));
  for (int i = 0; i < 4; ++i) level.Step();
  EXPECT_TRUE(level.log().Contains("KEYWORDS 2"));
  EXPECT_EQ(KeyLetters(level), (std::vector<std::string>{"AR", "PE"}));
}

struct RankCase {
  std::string what;
  std::vector<std::string> fronts;
  int slotRows;
  std::vector<std::string> keys;
  std::vector<std::string> onKeyboard;
};

// PEAR and APPLE are both counted twice; PEAR was counted first, so it is the
// first name. With four slots APPLE, second, needs 2 x 2 free slots by its
// key word count and is skipped, while FIG, third, needs only its two slots.
TEST(KeyboardLayout, RanksFrontNamesAndTestsTheirFit) {
  const std::vector<RankCase> cases = {
      {"tie and fit tests",
       {"PEAR", "APPLE", "APPLE", "PEAR", "FIG"},
       1,
       {"AR", "FI", "G", "PE"},
       {"FIG", "PEAR"}},
      {"room for all",
       {"PEAR", "APPLE", "APPLE", "PEAR", "FIG"},
       2,
       {"APP", "AR", "FI", "G", "LE", "PE"},
       {"APPLE", "FIG", "PEAR"}},
      {"five names at most",
       {"A", "B", "C", "D", "E", "F"},
       3,
       {"A", "B", "C", "D", "E"},
       {"B", "C", "D", "E", "A"}},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.what);
    MiniLevel level(Fronts(c.fronts, c.slotRows));
    level.WaitForKeys();
    EXPECT_EQ(KeyLetters(level), c.keys);
    EXPECT_EQ(level.keyboard().onKeyBoardItem, c.onKeyboard);
  }
}

// The names take colours in the order their items start: PEAR 0, its
// filler ZZ 1, FIG 2.
TEST(KeyboardLayout, KeysCarryTheirNameColourAndFlyToTheirSlots) {
  const struct {
    const char* letter;
    const char* itemName;
    size_t material;
  } expected[] = {{"PE", "PEAR", 0}, {"AR", "PEAR", 0}, {"FI", "FIG", 2}, {"G", "FIG", 2}};
  MiniLevel level(Fronts({"PEAR", "FIG"}));
  level.Step();
  level.Wait(0.1f);
  GameScript& game = level.game();
  std::vector<KeyScript*> keys;
  level.keyboard().object().GetComponentsInChildren(keys);
  int letterKeys = 0;
  for (KeyScript* key : keys) {
    if (key->isEnter) continue;
    ++letterKeys;
    SCOPED_TRACE(key->letter);
    EXPECT_TRUE(key->created);
    const auto* row = std::find_if(std::begin(expected), std::end(expected),
                                   [&](const auto& e) { return key->letter == e.letter; });
    ASSERT_NE(row, std::end(expected));
    EXPECT_EQ(key->itemName, row->itemName);
    EXPECT_EQ(key->keyShape->GetComponent<Renderer>()->material, game.materialList[row->material]);
    const KeyboarGridClass& slot = level.keyboard().posGridList[static_cast<size_t>(key->grdiIndex)];
    EXPECT_TRUE(slot.isFull);
    EXPECT_EQ(key->landingPosition(), slot.gridList->position() + Vec3(0, KeyScript::kLandLift, 0));
  }
  EXPECT_EQ(letterKeys, 4);
  EXPECT_EQ(std::count_if(level.keyboard().posGridList.begin(), level.keyboard().posGridList.end(),
                          [](const KeyboarGridClass& s) { return s.isFull; }),
            4);
}

TEST(KeyboardLayout, NothingToLayOutLogsNoKeyWordsAndTheFreeSlots) {
  MiniLevel level(Fronts({"PEAR"}));
  level.WaitForKeys();
  level.log().Clear();
  level.keyboard().CallOperation("Start2", 0);
  EXPECT_EQ(level.log().lines(), (std::vector<std::string>{"KEYWORDS 0", "Empty :>10"}));
  EXPECT_EQ(KeyLetters(level).size(), 2u);
}

// With three key words per name and four slots, CAT takes three slots and FIG
// does not fit beside it. The next layout finds FIG first but no room: every
// key breaks and the layout starts again, ranking CAT and FIG afresh.
TEST(KeyboardLayout, AFullGridBreaksEveryKeyAndLaysOutAgain) {
  MiniLevel level(Fronts({"CAT", "FIG"}, 1, 3));
  level.WaitForKeys();
  ASSERT_EQ(KeyLetters(level), (std::vector<std::string>{"A", "C", "T"}));
  std::vector<Ref<KeyScript>> old(level.game().keyList.begin(), level.game().keyList.end());
  level.keyboard().lastPress = {"C"};

  level.log().Clear();
  level.keyboard().CallOperation("Start2", 0);
  for (const Ref<KeyScript>& key : old) {
    if (!key->isEnter) {
      EXPECT_TRUE(key->isBreaking());
    }
  }
  // Only the special keys stay listed until the new keys start.
  EXPECT_EQ(level.game().keyList.size(), 2u);
  for (const Ref<KeyScript>& key : level.game().keyList) {
    EXPECT_TRUE(key->isEnter);
  }
  EXPECT_EQ(level.keyboard().lastPress, (std::vector<std::string>{"C"}));
  EXPECT_EQ(level.keyboard().onKeyBoardItem, (std::vector<std::string>{"CAT"}));
  EXPECT_EQ(level.log().lines(), (std::vector<std::string>{"KEYWORDS 3", "Empty :>1"}));
  EXPECT_EQ(KeyLetters(level), (std::vector<std::string>{"A", "C", "T"}));
}

// With two key words per name and four slots, CAT's keys take two and FIG's
// fill the other two exactly: the keys in use stay.
TEST(KeyboardLayout, AGridFilledExactlyKeepsItsKeys) {
  MiniLevel level(Fronts({"CAT", "FIG"}, 1, 2));
  level.WaitForKeys();
  ASSERT_EQ(KeyLetters(level), (std::vector<std::string>{"CA", "T"}));
  std::vector<Ref<KeyScript>> old(level.game().keyList.begin(), level.game().keyList.end());

  level.log().Clear();
  level.keyboard().CallOperation("Start2", 0);
  for (const Ref<KeyScript>& key : old) EXPECT_FALSE(key->isBreaking()) << key->letter;
  EXPECT_EQ(level.log().lines(), (std::vector<std::string>{"KEYWORDS 2", "Empty :>0"}));
  level.WaitForKeys();
  EXPECT_EQ(KeyLetters(level), (std::vector<std::string>{"CA", "FI", "G", "T"}));
}

// A name with more key words than the whole grid holds cannot be laid out by
// breaking keys; the layout keeps what fits, says so once and goes on.
TEST(KeyboardLayout, ANameLargerThanTheGridIsLaidOutAsFarAsItFits) {
  MiniLevel level(Fronts({"ABCDEFGH", "FIG"}, 1, 8));
  level.WaitForKeys();
  EXPECT_EQ(KeyLetters(level), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(level.log().Count("Keys do not fit the grid: ABCDEFGH"), 1u);
  EXPECT_EQ(level.keyboard().onKeyBoardItem, (std::vector<std::string>{"ABCDEFGH"}));

  // FIG finds the grid full: the rebuild ranks the long name first again and
  // the layout still ends after one retry.
  level.log().Clear();
  level.keyboard().CallOperation("Start2", 0);
  EXPECT_EQ(level.log().lines(),
            (std::vector<std::string>{"Keys do not fit the grid: ABCDEFGH", "KEYWORDS 4", "Empty :>0"}));
}

struct SlotCase {
  std::string what;
  int shape;
  int slotRows;
  std::vector<int> full;  // slots taken before the layout
  bool dropLastSlot;
  int expectedStart;  // -1: no slot
};

// One-letter names give one key each, so one key is placed per case.
TEST(KeyboardLayout, WideKeysFindSlotsOfTheirShape) {
  const std::vector<SlotCase> cases = {
      {"double key from an empty grid", 1, 2, {}, false, 0},
      {"double key skips the last column", 1, 2, {0, 1, 2}, false, 4},
      {"double key never starts in the last slot", 1, 2, {0, 1, 2, 3, 4, 5}, true, -1},
      {"square key from an empty grid", 3, 3, {}, false, 0},
      {"square key skips the last column", 3, 3, {0, 1, 2}, false, 4},
      {"square key never starts after count - 6", 3, 3, {0, 1, 2, 3, 4, 5, 6}, false, -1},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.what);
    MiniLevelData data = Fronts({"Q"}, c.slotRows);
    data.keyShape = c.shape;
    MiniLevel level(data);
    level.Step();
    KeyboardScript& keyboard = level.keyboard();
    if (c.dropLastSlot) keyboard.posGridList.pop_back();
    for (int i : c.full) keyboard.posGridList[static_cast<size_t>(i)].isFull = true;
    level.Wait(0.1f);

    std::vector<KeyScript*> keys;
    keyboard.object().GetComponentsInChildren(keys);
    auto made = std::find_if(keys.begin(), keys.end(), [](KeyScript* k) { return !k->isEnter; });
    ASSERT_NE(made, keys.end());
    KeyScript& key = **made;
    if (c.expectedStart < 0) {
      EXPECT_FALSE(key.created);
      EXPECT_TRUE(key.letter.empty());
      continue;
    }
    EXPECT_EQ(key.letter, "Q");
    EXPECT_EQ(key.grdiIndex, c.expectedStart);
    const Vec3 offset = c.shape == 1 ? Vec3(0.75f, 0, 0) : Vec3(0.7f, -0.3f, -0.56f);
    const Vec3 slot = keyboard.posGridList[static_cast<size_t>(c.expectedStart)].gridList->position();
    EXPECT_EQ(key.landingPosition(), slot + offset + Vec3(0, KeyScript::kLandLift, 0));
    const std::vector<int> taken = c.shape == 1 ? std::vector<int>{0, 1} : std::vector<int>{0, 1, 4, 5};
    for (int d : taken) {
      EXPECT_TRUE(keyboard.posGridList[static_cast<size_t>(c.expectedStart + d)].isFull);
    }
  }
}

TEST(KeyboardLayout, CloneKeyMakesTheFixedKeysOfTheNextEntry) {
  MiniLevelData data = Fronts({"PEAR"});
  KeyTextClass unused;
  unused.keyString = {"NO"};
  KeyTextClass fixed;
  fixed.keyString = {"ON", "I"};
  fixed.keyType = {0, 0};
  fixed.materialIndex = {3};
  data.keyTextList = {unused, fixed};
  MiniLevel level(data);
  level.WaitForKeys();
  const std::vector<std::string> onKeyboard = level.keyboard().onKeyBoardItem;

  EXPECT_TRUE(level.keyboard().CallOperation("CloneKey", 0));
  level.keyboard().CallOperation("CloneKey", 1);  // no entry after the last
  level.Wait(0.1f);
  EXPECT_EQ(KeyLetters(level), (std::vector<std::string>{"AR", "I", "ON", "PE"}));
  EXPECT_EQ(level.keyboard().onKeyBoardItem, onKeyboard);
  std::vector<KeyScript*> keys;
  level.keyboard().object().GetComponentsInChildren(keys);
  for (KeyScript* key : keys) {
    if (key->letter != "ON" && key->letter != "I") continue;
    EXPECT_TRUE(key->itemName.empty());
    // The material list was padded with 0 when the controller started.
    const int material = key->letter == "ON" ? 3 : 0;
    EXPECT_EQ(key->keyShape->GetComponent<Renderer>()->material,
              level.game().materialList[static_cast<size_t>(material)]);
  }
}

}  // namespace
}  // namespace sw::testing
