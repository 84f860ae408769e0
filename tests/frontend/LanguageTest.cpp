#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/InterfaceText.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// Every text widget of the interface, shown or not.
void Texts(const SceneObject& o, std::vector<std::string>& out) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<const Text*>(c.get())) out.push_back(t->text);
  for (const SceneObject* child : o.children()) Texts(*child, out);
}

std::vector<std::string> InterfaceTexts(ScriptedGame& game) {
  std::vector<std::string> texts;
  if (const SceneObject* root = game.engine().scene().Find("Interface")) Texts(*root, texts);
  return texts;
}

std::string TextOf(ScriptedGame& game, const std::string& object) {
  const SceneObject* o = game.engine().scene().Find(object);
  const Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text : "<no " + object + ">";
}

struct SystemCase {
  std::string tag;
  std::string language;
  std::string moves;
  std::string coins;  // 1500 coins
};

TEST(Languages, TheInterfaceFollowsTheSystemLanguage) {
  const std::vector<SystemCase> cases = {
      {"", "en", "MOVES", "1.5k"},
      {"en_US.UTF-8", "en", "MOVES", "1.5k"},
      {"de_DE.UTF-8", "de", "Z\xC3\x9CGE", "1,5k"},
      {"de-AT", "de", "Z\xC3\x9CGE", "1,5k"},
      {"es-ES", "es", "JUGADAS", "1,5k"},
      {"fr-FR", "en", "MOVES", "1.5k"},
      {"C", "en", "MOVES", "1.5k"},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(c.tag);
    ScriptedGame game(nullptr, {{"gc", 1500}}, 1080, 1920, c.tag);
    const json d = game.Run("frames 2\ndump").back();
    EXPECT_EQ(d["preferences"]["language"], c.language);
    EXPECT_EQ(TextOf(game, "MovesLabel"), c.moves);
    EXPECT_EQ(d["coinText"], c.coins);
  }
}

// A press of the language button changes every text at once, the level
// text and the coin amount too, and the choice is stored.
TEST(Languages, ThePlayersChoiceOverridesTheSystemAtOnce) {
  ScriptedGame game(nullptr, {{"gc", 1500}}, 1080, 1920, "de-DE");
  game.Run("seconds 2.5\npress Escape");
  EXPECT_EQ(TextOf(game, "SettingsTitle"), "PAUSE");
  EXPECT_EQ(TextOf(game, "LanguageValue"), "DEUTSCH (SYSTEM)");

  json d = game.Run("ui NextLanguage\nui NextTextSize\ndump").back();
  EXPECT_EQ(d["settings"]["s_lang"], 3);
  EXPECT_EQ(TextOf(game, "SettingsTitle"), "PAUSA");
  EXPECT_EQ(TextOf(game, "LanguageValue"), "ESPA\xC3\x91OL");
  EXPECT_EQ(TextOf(game, "TextSizeValue"), "1,25x");
  EXPECT_EQ(d["levelText"], "Nv 1");
  EXPECT_EQ(d["coinText"], "1,5k");
  const json keys = d["keys"];
  for (const auto& k : keys) {
    if (!k["special"]) continue;
    EXPECT_EQ(k["label"]["text"], k["letter"] == "DEL" ? "BORRAR" : "INTRO");
  }

  d = game.Run("ui NextLanguage\ndump").back();
  EXPECT_EQ(d["settings"]["s_lang"], 1);
  EXPECT_EQ(TextOf(game, "SettingsTitle"), "PAUSED");
  EXPECT_EQ(TextOf(game, "LanguageValue"), "ENGLISH");
  EXPECT_EQ(TextOf(game, "TextSizeValue"), "1.25x");
  EXPECT_EQ(d["coinText"], "1.5k");

  // Kept for the next run, whatever the system says.
  ScriptedGame next(nullptr, game.engine().settings().All(), 1080, 1920, "de-DE");
  EXPECT_EQ(next.Run("frames 2\ndump").back()["levelText"], "Lv 1");
  next.Run("press Escape\nui NextLanguage");
  EXPECT_EQ(TextOf(next, "SettingsTitle"), "PAUSE") << "back to the system's German";
  EXPECT_EQ(next.Dump()["settings"]["s_lang"], 0);
}

// The button shows the language in use, marked while it follows the
// system's, and steps through the languages, each once: the system's own is
// the choice that follows the system, so every press changes the language.
TEST(Languages, TheLanguageButtonShowsTheLanguageInUse) {
  struct Case {
    std::string system;
    int stored;                      // s_lang at launch
    std::vector<std::string> shown;  // at first, then after each press
    std::vector<int> choices;        // s_lang the same way
  };
  const std::string es = "ESPA\xC3\x91OL";
  const std::vector<Case> cases = {
      {"de-DE", 0, {"DEUTSCH (SYSTEM)", es, "ENGLISH", "DEUTSCH (SYSTEM)"}, {0, 3, 1, 0}},
      {"", 0, {"ENGLISH (SYSTEM)", "DEUTSCH", es, "ENGLISH (SYSTEM)"}, {0, 2, 3, 0}},
      {"es_ES.UTF-8", 0, {es + " (SISTEMA)", "ENGLISH", "DEUTSCH", es + " (SISTEMA)"}, {0, 1, 2, 0}},
      // German chosen on a German system: the same language, not following it.
      {"de", 2, {"DEUTSCH", es, "ENGLISH", "DEUTSCH (SYSTEM)"}, {2, 3, 1, 0}},
      // A language chosen apart from the system's.
      {"de", 1, {"ENGLISH", "DEUTSCH (SYSTEM)", es, "ENGLISH"}, {1, 0, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system + " with s_lang " + std::to_string(c.stored));
    ScriptedGame game(nullptr, {{"s_lang", c.stored}}, 1080, 1920, c.system);
    game.Run("frames 2\nui SettingsBtClick");
    std::string title;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      if (i > 0) game.Run("ui NextLanguage");
      EXPECT_EQ(TextOf(game, "LanguageValue"), c.shown[i]) << "press " << i;
      EXPECT_EQ(game.Dump()["settings"].value("s_lang", 0), c.choices[i]) << "press " << i;
      EXPECT_NE(TextOf(game, "SettingsTitle"), title) << "press " << i << " keeps the language";
      title = TextOf(game, "SettingsTitle");
    }
  }
}

// Every text of the interface comes from the table: in German none of the
// English texts that German words differently is left anywhere, hidden
// panels included; and the combo message is German too.
TEST(Languages, NoEnglishTextIsLeftInGerman) {
  ScriptedGame english;
  english.Run("frames 2");
  const std::vector<std::string> englishTexts = InterfaceTexts(english);

  ScriptedGame german(nullptr, {}, 1080, 1920, "de");
  german.Run("frames 2");
  const std::vector<std::string> germanTexts = InterfaceTexts(german);
  ASSERT_EQ(germanTexts.size(), englishTexts.size());
  std::set<std::string> left;
  for (size_t i = 0; i < englishTexts.size(); ++i) {
    const std::string& e = englishTexts[i];
    // Numbers, the empty texts and names alike in both languages stay.
    if (e == germanTexts[i] && e.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos &&
        e != InterfaceText(Language::German, "level") + "1" && e != "ENTER" && e != "ENGLISH" &&
        e != "DEUTSCH" && e != "ESPA\xC3\x91OL")
      left.insert(e);
  }
  EXPECT_TRUE(left.empty()) << "still English: " << json(left).dump();

  const json combo = german.Run("seconds 2.5\npress C\ndump").back();
  EXPECT_EQ(combo["message"], "KOMBO x2");
}

// The caption under the typing screen while the typed text begins no front
// name (level 2: TE and GS make TEGS).
TEST(Languages, TheNoMatchCaptionIsInTheLanguageInUse) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"en", "NO SUCH ITEM"},
                                                                  {"de", "KEIN SOLCHER ARTIKEL"},
                                                                  {"es",
                                                                   "NO HAY TAL ART\xC3\x8D"
                                                                   "CULO"}};
  for (const auto& [tag, caption] : cases) {
    ScriptedGame game(nullptr, {{"clvl", 2}}, 1080, 1920, tag);
    EXPECT_EQ(game.Run("seconds 2\nkey TE\nkey GS\nframes 1\ndump").back()["screen"]["caption"], caption)
        << tag;
  }
}

}  // namespace
}  // namespace sw::testing
