#include <gtest/gtest.h>

#include "core/Scene.h"
#include "core/SettingsStore.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "frontend/SimSession.h"
#include "core/Widgets.h"
#include "print/PaperRenderTextureScript.h"
#include "print/PaperScript.h"
#include "shelves/ItemScript.h"

namespace sw {
namespace {

// One level of ONIONs in the given printer mode.
std::shared_ptr<GameContent> OnionLevel(bool stickers) {
  auto c = std::make_shared<GameContent>();
  c->loopStartingLevel = 0;
  c->keyColors = {{0.9f, 0.3f, 0.3f, 1}};
  c->environments = {EnvironmentDef{}};
  LevelDef l;
  l.environment = c->environments[0].name;
  l.Sticker_Mode = stickers;
  l.totalMoveCount = 10;
  l.comboColors = {{1, 0, 0, 1}};
  for (int s = 0; s < 2; ++s) {
    ShelfDef shelf;
    for (int i = 0; i < 3; ++i) {
      ItemDef item;
      item.name = "ONION";
      shelf.items.push_back(item);
    }
    l.shelves.push_back(shelf);
  }
  c->levels.push_back(l);
  return c;
}

struct PrintGame {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<SimSession> sim;
  explicit PrintGame(bool stickers) {
    LaunchOptions o;
    o.memorySettings = true;
    std::vector<std::string> errors;
    Services services;
    services.settings = std::make_unique<MemorySettingsStore>();
    engine = MakeGameEngineWith(o, OnionLevel(stickers), errors, std::move(services));
    sim = std::make_unique<SimSession>(*engine, o.dt);
    Run("seconds 2.5");
  }
  void Run(const std::string& lines) {
    std::ostringstream out;
    std::istringstream in(lines);
    int n = 0;
    for (std::string line; std::getline(in, line);) sim->RunLine(line, ++n, out);
    ASSERT_EQ(out.str().find("error"), std::string::npos) << out.str();
  }
  int BurstsOnItems() const {
    int n = 0;
    const Scene& s = engine->scene();
    for (size_t i = 0; i < s.componentCount(); ++i)
      if (auto* item = dynamic_cast<ItemScript*>(s.componentAt(i)))
        for (const SceneObject* child : item->object().children()) n += child->name == "Burst";
    return n;
  }
};

TEST(PrintStation, StickerModeCutsGoodWordsToItemsAndFailedOnesToTheTrash) {
  PrintGame game(true);
  PaperScript& paper = *PaperScript::Instance;
  SceneObject& trash = *paper.object().scene().Find("Trash");
  const size_t pile = trash.childCount();

  game.Run("key ON\nenter\nseconds 3");  // a failed word
  EXPECT_EQ(trash.childCount(), pile + 1);
  EXPECT_FLOAT_EQ(paper.adissonOrder, 0.1f);

  game.Run("key ONI\nkey ON\nenter\nseconds 0.9");  // a good word: the sticker goes to an item
  EXPECT_EQ(game.BurstsOnItems(), 1);
  EXPECT_EQ(trash.childCount(), pile + 1);
}

TEST(PrintStation, ReceiptShowsTheWordBeingTypedAndFeedsPaperOnEverySentWord) {
  PrintGame game(false);
  PaperRenderTextureScript& word = *PaperRenderTextureScript::Instamce;
  PaperScript& paper = *PaperScript::Instance;
  const Vec3 rest = word.wordText->object().localPosition();

  game.Run("key ONI\nframes 1");
  EXPECT_EQ(word.wordText->text, "ONI");
  game.Run("key ON\nenter\nseconds 0.5");
  EXPECT_GT(word.wordText->object().localPosition().y, rest.y + 40);  // slid up off the line
  EXPECT_FLOAT_EQ(paper.paperAnimVal, 0.05f);

  game.Run("seconds 2\nkey ONI\nframes 1");  // the next word starts where the first one stood
  EXPECT_EQ(word.wordText->text, "ONI");
  EXPECT_FLOAT_EQ(word.wordText->object().localPosition().y, rest.y);
  EXPECT_EQ(game.BurstsOnItems(), 0);
}

}  // namespace
}  // namespace sw
