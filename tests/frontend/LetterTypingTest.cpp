#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "core/Animator.h"
#include "core/Scene.h"
#include "core/SceneObject.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// How often the typing screen has shaken off a refused letter.
size_t Refusals(ScriptedGame& game) {
  const SceneObject* screen = game.engine().scene().Find("TypingScreen");
  const Animator* shake = screen ? screen->GetComponent<Animator>() : nullptr;
  if (!shake) return 0;
  return static_cast<size_t>(std::count_if(shake->history().begin(), shake->history().end(),
                                           [](const Animator::Change& c) { return c.name == "refuse"; }));
}

// The tutorial's keys are ONI and ON. O, N must not press ON: after it the
// rest ION could not be spelt. Lower case types the same letters.
TEST(LetterTyping, TheTutorialIsWonByTypingItsName) {
  ScriptedGame game;
  const json on = game.Run("seconds 2.5\ntype ON\ndump").back();
  EXPECT_EQ(on["typed"], "");
  EXPECT_EQ(on["pending"], "ON");

  const json first = game.Run("type ION\npress Enter\nframes 2\ndump").back();
  EXPECT_EQ(first["moveCount"], 1);
  EXPECT_EQ(first["typed"], "");
  EXPECT_EQ(first["paper"], "ONION\n");
  EXPECT_EQ(Refusals(game), 0u);

  const json won = game.Run("seconds 2\ntype onion\npress Enter\nseconds 1.5\ndump").back();
  EXPECT_EQ(won["moveCount"], 2);
  EXPECT_TRUE(won["panels"]["success"]);
}

struct RefusalCase {
  std::string what;
  std::string typing;
  std::string typed;
  std::string pending;
  size_t refusals;
};

TEST(LetterTyping, ALetterThatContinuesNoKeyWordIsRefusedWithAShake) {
  const std::vector<RefusalCase> cases = {
      {"a letter no key word begins", "type Z", "", "", 1},
      {"a letter that breaks off the pending letters", "type ONZ", "", "ON", 1},
      {"after a whole key word", "type ONIX", "ONI", "", 1},
      {"a letter past the whole name", "type ONIONI", "ONION", "", 1},
      {"refused letters are skipped, the rest types on", "type ZOZNZI", "ONI", "", 3},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedGame game;
    const json d = game.Run("seconds 2.5\n" + c.typing + "\ndump").back();
    EXPECT_EQ(d["typed"], c.typed);
    EXPECT_EQ(d["pending"], c.pending);
    EXPECT_EQ(d["moveCount"], 0);
    EXPECT_EQ(Refusals(game), c.refusals);
  }
}

struct RefusalLookCase {
  std::string what;
  std::map<std::string, int> stored;
  size_t shakes;
  bool cross;
};

// The shake is motion; shape cues add a cross after the letters for a
// moment, which also stands in for the shake with reduced motion.
TEST(LetterTyping, ARefusalShowsAsTheSettingsAsk) {
  const std::vector<RefusalLookCase> cases = {
      {"by default", {}, 1, false},
      {"with shape cues", {{"s_cues", 1}}, 1, true},
      {"with reduced motion", {{"s_motion", 1}}, 0, true},
  };
  const std::string cross = "\xE2\x9C\x98";
  for (const RefusalLookCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedGame game(nullptr, c.stored);
    const json d = game.Run("seconds 2.5\ntype OZ\nframes 1\ndump").back();
    EXPECT_EQ(Refusals(game), c.shakes);
    const std::string screen = d["screen"]["text"];
    EXPECT_EQ(screen.find(cross) != std::string::npos, c.cross) << screen;
    const std::string later = game.Run("seconds 0.5\ndump").back()["screen"]["text"];
    EXPECT_EQ(later.find(cross), std::string::npos) << "the cross goes: " << later;
    EXPECT_NE(later.find('O'), std::string::npos) << "the pending O stays: " << later;
  }
}

TEST(LetterTyping, BackspaceTakesBackPendingLettersThenWholeKeyWords) {
  ScriptedGame game;
  json d = game.Run("seconds 2.5\ntype ONIO\ndump").back();
  EXPECT_EQ(d["typed"], "ONI");
  EXPECT_EQ(d["pending"], "O");

  d = game.Run("press Backspace\ndump").back();
  EXPECT_EQ(d["typed"], "ONI");
  EXPECT_EQ(d["pending"], "");
  d = game.Run("press Backspace\ndump").back();
  EXPECT_EQ(d["typed"], "") << "the second Backspace takes back the key word ONI";
  d = game.Run("press Backspace\ndump").back();
  EXPECT_EQ(d["typed"], "");
  EXPECT_EQ(d["moveCount"], 0) << "Backspace with nothing typed sends nothing";

  d = game.Run("type ONION\npress Enter\nframes 2\ndump").back();
  EXPECT_EQ(d["moveCount"], 1);
  EXPECT_EQ(d["paper"], "ONIONION\n") << "the paper keeps the letters taken back";
}

TEST(LetterTyping, EnterDropsThePendingLettersAndSendsTheTypedText) {
  ScriptedGame game;
  const json d = game.Run("seconds 2.5\ntype ONIO\npress Enter\nframes 2\ndump").back();
  EXPECT_EQ(d["moveCount"], 1);
  EXPECT_EQ(d["pending"], "");
  EXPECT_EQ(d["paper"], "<s>ONI</s>\n\n") << "ONI names no item: a failed word";
}

struct HeldCase {
  std::string what;
  std::string typing;  // typed 0.3 s after the first ONION was sent, while the keys land
  std::string typed, pending;
  int moves;
  size_t refusals;
  bool won;
};

// For a second and a half after a sent word the keyboard lays out new keys;
// what is typed meanwhile waits in the pending letters and is typed once
// they have landed, Enter and Backspace in their places.
TEST(LetterTyping, LettersTypedWhileKeysLandAreTypedOnceTheyHaveLanded) {
  const std::vector<HeldCase> cases = {
      {"a whole name", "type ONION", "ONION", "", 1, 0, false},
      {"a name and Enter", "type ONION\npress Enter", "", "", 2, 0, true},
      {"Backspace takes back the newest", "type ONIOX\npress Backspace", "ONI", "O", 1, 0, false},
      {"a letter that fits nothing is refused once typed", "type ONZ", "", "ON", 1, 1, false},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedGame game;
    const json held =
        game.Run("seconds 2.5\ntype ONION\npress Enter\nseconds 0.3\n" + c.typing + "\ndump").back();
    EXPECT_EQ(held["moveCount"], 1);
    EXPECT_EQ(held["typed"], "");
    EXPECT_FALSE(held["pending"].get<std::string>().empty());
    EXPECT_EQ(Refusals(game), 0u);

    const json d = game.Run("seconds 3\ndump").back();
    EXPECT_EQ(d["typed"], c.typed);
    EXPECT_EQ(d["pending"], c.pending);
    EXPECT_EQ(d["moveCount"], c.moves);
    EXPECT_EQ(Refusals(game), c.refusals);
    EXPECT_EQ(d["panels"]["success"], c.won);
  }
}

// PEAR and BEAR both end in the key word AR: each name has its own AR key.
TEST(LetterTyping, OfTheKeysCarryingAWordTheFirstBySlotIsPressed) {
  ScriptedGame game(OneLevel({{"PEAR", "PEAR"}, {"BEAR", "BEAR"}}));
  const json d = game.Run("seconds 2.5\ntype PEAR\ndump").back();
  ASSERT_EQ(d["typed"], "PEAR");
  std::vector<std::pair<int, bool>> ar;  // slot, flashing
  for (const auto& key : d["keys"])
    if (key["letter"] == "AR") ar.emplace_back(key["slot"], key["flashing"]);
  ASSERT_EQ(ar.size(), 2u);
  std::sort(ar.begin(), ar.end());
  EXPECT_TRUE(ar[0].second) << "the AR key in the lower slot was pressed";
  EXPECT_FALSE(ar[1].second);

  const json sent = game.Run("press Enter\nframes 2\ndump").back();
  EXPECT_EQ(sent["moveCount"], 1);
  EXPECT_EQ(sent["paper"], "PEAR\n");
}

// WAFERS gives WAF and ERS, WAFFLES WAFF and LES: the F after WAF fits no
// key word, but WAFF does, so WAF is taken back and WAFF pressed.
TEST(LetterTyping, KeyWordsPressedTooSoonAreReadAgain) {
  ScriptedGame game(OneLevel({{"WAFERS", "WAFERS"}, {"WAFFLES", "WAFFLES"}}));
  json d = game.Run("seconds 2.5\ntype WAF\ndump").back();
  ASSERT_EQ(d["typed"], "WAF") << "WAF is pressed as soon as it is typed";
  d = game.Run("type F\ndump").back();
  EXPECT_EQ(d["typed"], "WAFF");
  EXPECT_EQ(d["pending"], "");
  EXPECT_EQ(Refusals(game), 0u);
  d = game.Run("type LES\npress Enter\nframes 2\ndump").back();
  EXPECT_EQ(d["moveCount"], 1);
  EXPECT_EQ(d["paper"], "WAFWAFFLES\n") << "sent, not struck through; the paper keeps the letters taken back";

  d = game.Run("seconds 2\ntype WAFERS\npress Enter\nframes 2\ndump").back();
  EXPECT_EQ(d["moveCount"], 2);
  EXPECT_EQ(d["paper"], "WAFWAFFLES\nWAFERS\n");
  EXPECT_EQ(Refusals(game), 0u);
}

struct PairCase {
  std::string first, second;
  int keyWordCount;
};

// Pairs of names of the shipped levels where pressing a key word as soon as
// it is spelt leads the first name astray; each is typed and sent whole.
TEST(LetterTyping, EveryNameOfAnAmbiguousPairIsTypedWhole) {
  const std::vector<PairCase> cases = {
      {"WAFFLES", "WAFERS", 2},         {"CHOCOLATE", "CHEESE", 3}, {"CHICKEN", "CHERRY", 3},
      {"POPCORN", "POTATO", 3},         {"SAUSAGES", "SALMON", 3},  {"GRANOLA", "GRAPES", 3},
      {"MARSHMALLOWS", "MARGARINE", 3},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.first + " / " + c.second);
    ScriptedGame game(OneLevel({{c.first, c.first}, {c.second, c.second}}, 3, c.keyWordCount));
    json d = game.Run("seconds 2.5\ntype " + c.first + "\npress Enter\nseconds 2\ndump").back();
    EXPECT_EQ(d["moveCount"], 1);
    const std::string paper = d["paper"];
    EXPECT_EQ(paper.substr(paper.size() - c.first.size() - 1), c.first + "\n") << paper;
    d = game.Run("type " + c.second + "\npress Enter\nframes 2\ndump").back();
    EXPECT_EQ(d["moveCount"], 2);
    EXPECT_EQ(d["paper"], paper + c.second + "\n");
    EXPECT_EQ(Refusals(game), 0u);
  }
}

// ICED TEA in three key words: ICE, "D T" and EA.
TEST(LetterTyping, SpaceIsALetterInsideAKeyWordAndOtherwiseOpensThePauseMenu) {
  ScriptedGame game(OneLevel({{"ICED TEA", "ICED TEA"}, {"ICED TEA", "ICED TEA"}}, 3, 3));
  json d = game.Run("seconds 2.5\ntype ICED\npress Space\ndump").back();
  EXPECT_EQ(d["typed"], "ICE");
  EXPECT_EQ(d["pending"], "D ");
  EXPECT_FALSE(d["panels"]["settings"]);

  d = game.Run("type TEA\npress Enter\nframes 2\ndump").back();
  EXPECT_EQ(d["moveCount"], 1);
  EXPECT_EQ(d["paper"], "ICED TEA\n");

  d = game.Run("press Space\ndump").back();
  EXPECT_TRUE(d["panels"]["settings"]) << "with nothing pending Space opens the pause menu";
  EXPECT_TRUE(d["paused"]);
}

}  // namespace
}  // namespace sw::testing
