#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentLoader.h"
#include "content/GameContent.h"
#include "core/Preferences.h"
#include "core/RichText.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "frontend/ScriptedGame.h"
#include "keyboard/KeyPalette.h"
#include "render/FontAtlas.h"
#include "support/Moments.h"
#include "ui/InterfaceText.h"
#include "ui/InterfaceTextTable.h"

// Every character the game can show has a glyph in the baked atlas: the
// interface's texts in every language, what the game makes of them with its
// numbers filled in, the names of the shipped level file and the marks.
namespace sw::testing {
namespace {

const FontAtlas& Atlas() {
  static const FontAtlas atlas = [] {
    FontAtlas a;
    std::string error;
    EXPECT_TRUE(a.Load(SW_FONT_ATLAS, error)) << error;
    return a;
  }();
  return atlas;
}

// The characters of a text (markup left out) that the atlas has no glyph
// for, as "U+00FC" each; a space has no shape, but an advance.
std::string Missing(std::string_view text) {
  std::set<uint32_t> missing;
  for (uint32_t cp : DecodeUtf8(StripRichText(text))) {
    const Glyph& g = Atlas().GetGlyph(cp);
    if (cp != '\n' && !g.hasBitmap && !(g.advance > 0)) missing.insert(cp);
  }
  std::string out;
  for (uint32_t cp : missing) {
    char code[16];
    std::snprintf(code, sizeof code, "%sU+%04X", out.empty() ? "" : " ", cp);
    out += code;
  }
  return out;
}

constexpr const char* kLanguageTags[kLanguageCount] = {"en", "de", "es"};

TEST(GlyphCoverage, EveryInterfaceTextInEveryLanguage) {
  ASSERT_TRUE(Atlas().loaded());
  size_t texts = 0;
  for (const InterfaceTextEntry& entry : InterfaceTextTable())
    for (int language = 0; language < kLanguageCount; ++language, ++texts)
      EXPECT_EQ(Missing(entry.text[language]), "")
          << entry.key << " in " << kLanguageTags[language] << ": \"" << entry.text[language] << "\"";
  EXPECT_GT(texts, 100u);
}

TEST(GlyphCoverage, TheMarksOfKeysAndWords) {
  for (const SafeKeyColour& c : kColourSafeKeys) EXPECT_EQ(Missing(c.mark), "") << c.mark;
  for (const char* symbol : glyphs::kInterfaceSymbols) EXPECT_EQ(Missing(symbol), "") << symbol;
}

// What the shipped level file puts on screen: product names on their tags,
// keys and the paper, the texts of keys and of the shelves' strips, the
// shops' signs (in capitals) and the upgrade titles.
TEST(GlyphCoverage, EveryNameOfTheShippedLevelFile) {
  GameContent content;
  std::vector<ContentError> errors;
  ASSERT_TRUE(LoadGameContent(SW_SOURCE_DIR "/content/levels.json", content, errors))
      << FormatContentError(errors.front());
  std::vector<std::string> shown;
  for (size_t i = 0; i < content.LevelCount(); ++i) {
    const LevelDef* level = content.Level(i);
    ASSERT_NE(level, nullptr) << "level " << i + 1;
    for (const ShelfDef& shelf : level->shelves)
      for (const ItemDef& item : shelf.items) shown.push_back(item.name);
    for (const KeyListDef& keys : level->keyTextList)
      shown.insert(shown.end(), keys.keyString.begin(), keys.keyString.end());
    for (const TriggerDef& trigger : level->triggers) shown.push_back(trigger.text);
  }
  for (const EnvironmentDef& env : content.environments) {
    std::string sign = env.name;
    for (char& c : sign) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    shown.push_back(sign);
  }
  for (const UpgradeDef& upgrade : content.upgrades) shown.push_back(upgrade.title);
  EXPECT_GT(shown.size(), 500u);
  for (const std::string& text : shown) EXPECT_EQ(Missing(text), "") << "\"" << text << "\"";
}

// Every text widget and option list of the scene, shown or not.
void CollectTexts(const SceneObject& o, std::set<std::string>& out) {
  for (const auto& c : o.components()) {
    if (const auto* t = dynamic_cast<const Text*>(c.get())) out.insert(t->text);
    if (const auto* d = dynamic_cast<const Dropdown*>(c.get()))
      out.insert(d->options.begin(), d->options.end());
  }
  for (const SceneObject* child : o.children()) CollectTexts(*child, out);
}

// Scripts besides the named moments, for the texts only they show: the
// upgrade shop's offers, purchases up to the last level and a refusal, the
// combo message, every choice of the language button and a refused letter.
const std::vector<std::vector<std::string>>& MoreScripts() {
  static const std::vector<std::vector<std::string>> scripts = {
      {"seconds 2", "autoplay", "seconds 0.5", "ui ShopBtClick", "ui BuyClick 0", "ui BuyClick 0",
       "ui BuyClick 0", "ui BuyClick 1", "ui BuyClick 2", "seconds 0.1"},
      {"seconds 2", "press C", "seconds 0.1"},
      {"seconds 2", "ui SettingsBtClick", "ui NextLanguage", "ui NextLanguage", "ui NextLanguage",
       "ui NextTextSize", "ui NextTextSize"},
      {"seconds 2", "type OQ", "seconds 0.1"},
  };
  return scripts;
}

// Played in each language with colour-safe keys and shape cues on, rich in
// coins; the texts are gathered after every command.
class GlyphCoverageWhilePlaying : public ::testing::TestWithParam<std::string> {
 protected:
  void Play(int level, const std::vector<std::string>& commands, int coins) {
    ScriptedGame game(nullptr, {{"clvl", level}, {"gc", coins}, {"s_palette", 1}, {"s_cues", 1}}, 1080, 1920,
                      GetParam());
    for (const std::string& command : commands) {
      game.Run(command);
      for (const SceneObject* root : game.engine().scene().roots()) CollectTexts(*root, texts_);
    }
  }
  bool Saw(std::string_view key) const {
    const std::string text = InterfaceText(LanguageForTag(GetParam()), key);
    for (const std::string& t : texts_)
      if (t.find(text) != std::string::npos) return true;
    return false;
  }

  std::set<std::string> texts_;
};

TEST_P(GlyphCoverageWhilePlaying, EveryTextShownHasItsGlyphs) {
  ASSERT_TRUE(Atlas().loaded());
  for (const Moment& moment : Moments()) Play(moment.level, CommandsFor(moment, 1080, 1920), 123456);
  for (const auto& script : MoreScripts()) Play(1, script, 123456);
  Play(1, MoreScripts().front(), 0);  // too few coins to buy
  for (const std::string& text : texts_)
    if (std::string m = Missing(text); !m.empty()) ADD_FAILURE() << "\"" << text << "\" lacks " << m;
  // The scripts reached what they are for.
  for (const char* key : {"no_moves_left", "no_such_item", "upgrade_bought", "upgrade_max",
                          "upgrade_no_coins", "language_es", "combo_test"})
    EXPECT_TRUE(Saw(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(Languages, GlyphCoverageWhilePlaying,
                         ::testing::ValuesIn(std::vector<std::string>(std::begin(kLanguageTags),
                                                                      std::end(kLanguageTags))),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace sw::testing
