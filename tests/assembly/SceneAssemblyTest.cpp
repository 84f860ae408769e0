/*
 * Builds a three-level game in memory with BuildGameScene and checks the scene that comes out:
 * creation order, which level is active and built, keys on screen, and reloading. SmallContent
 * supplies the levels and AssembledGame joins them to an Engine. A test that needs stored progress
 * or remote values puts them in Services before the game is constructed, because the scene is
 * already built when the constructor returns. Run then steps the frames, and the checks read the
 * result through the scripts' shared Instance pointers.
 */
#include "assembly/SceneAssembly.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "assembly/SceneLayout.h"

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/RemoteValues.h"
#include "core/Scene.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "play/GameScript.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "support/LibraryJson.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

// Levels 1, 2 and 3 get two, three and four shelves of three items each. Level 1 is the tutorial
// and holds ONION, ONION, MILK on each shelf, and level 3 alone is set in the pantry. The counts
// expected in the tests below follow from these numbers.
GameContent SmallContent() {
  GameContent c;
  c.loopStartingLevel = 1;
  c.keyColors = {{0.9f, 0.3f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1}};
  c.environments = {{"market"}, {"pantry"}};
  for (int level = 0; level < 3; ++level) {
    LevelDef l;
    l.environment = level == 2 ? "pantry" : "market";
    l.isTutorial = level == 0;
    l.comboColors = {{1, 0, 0, 1}};
    l.slotRows = 3;
    for (int s = 0; s < 2 + level; ++s) {
      ShelfDef shelf;
      for (const char* name : {level == 0 ? "ONION" : "APPLE", level == 0 ? "ONION" : "BREAD", "MILK"}) {
        ItemDef item;
        item.name = name;
        shelf.items.push_back(item);
      }
      l.shelves.push_back(shelf);
    }
    c.AddLevel(l);
  }
  return c;
}

// `content` must stay declared before `engine`: members are constructed in order, and the engine's
// constructor already runs the builder that uses it. The builder also holds `this`, so an
// assembled game must not be copied or moved.
struct AssembledGame {
  GameContent content = SmallContent();
  Engine engine;
  explicit AssembledGame(Services services = {})
      : engine(std::move(services), [this](Scene& s) { BuildGameScene(s, content); }) {}
  void Run(float seconds) {
    // The frame count is cut to a whole number: Run(0.1f) is six frames and Run(2) is 120.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Step(1.0f / 60, {});
  }
};

// Position in the scene's component list. A component that is not found gives componentCount(),
// one past the last valid index.
size_t CreationIndex(const Scene& scene, const SceneComponent* c) {
  for (size_t i = 0; i < scene.componentCount(); ++i)
    if (scene.componentAt(i) == c) return i;
  return scene.componentCount();
}

TEST(SceneAssembly, InterfaceManagerExistsBeforeTheLevelManagerWritesThePrice) {
  auto remote =
      std::make_unique<JsonRemoteValues>(sw::testing::FromLibrary(nlohmann::json{{"hint_price", 55}}));
  Services services;
  services.remote = std::move(remote);
  AssembledGame game(std::move(services));
  Scene& scene = game.engine.scene();
  ASSERT_TRUE(UIManager2::Instance);
  ASSERT_TRUE(LevelManagerScript::Instance);
  EXPECT_LT(CreationIndex(scene, UIManager2::Instance.get()),
            CreationIndex(scene, LevelManagerScript::Instance.get()));
  // Written by the level manager's creation step, before any frame ran.
  EXPECT_EQ(UIManager2::Instance->hintPrice->text, "55");
}

TEST(SceneAssembly, StartsTheStoredLevelWithItsEnvironmentAndCamera) {
  auto settings = std::make_unique<MemorySettingsStore>();
  // Stored levels count from 1 and `lm.levels` from 0, so 3 means levels[2], the one in the
  // pantry.
  settings->SetInt("clvl", 3);
  Services services;
  services.settings = std::move(settings);
  AssembledGame game(std::move(services));
  game.Run(0.1f);
  LevelManagerScript& lm = *LevelManagerScript::Instance;
  ASSERT_EQ(lm.levels.size(), 3u);
  for (size_t i = 0; i < lm.levels.size(); ++i) {
    EXPECT_EQ(lm.levels[i]->object().activeInHierarchy(), i == 2) << "level root " << i + 1;
  }
  ASSERT_TRUE(lm.levels[2]->environment);
  EXPECT_TRUE(lm.levels[2]->environment->activeInHierarchy());
  EXPECT_FALSE(lm.levels[0]->environment->activeInHierarchy());
  Camera* cam = game.engine.scene().mainCamera();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->object().GetComponent<GameScript>(), GameScript::Instance.get());
}

// Only the level playing is built: the one left gives its content back, so
// the scene holds what a scene started at the new level holds.
TEST(SceneAssembly, OnlyTheLevelPlayingIsBuilt) {
  // The reference game lives in its own block, so it is destroyed before the second one is built
  // and the shared Instance pointers serve one game at a time.
  size_t startedAtTwo = 0;
  {
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetInt("clvl", 2);
    Services services;
    services.settings = std::move(store);
    AssembledGame game(std::move(services));
    game.Run(0.1f);
    startedAtTwo = game.engine.scene().componentCount();
  }
  AssembledGame game;
  game.Run(0.1f);
  LevelManagerScript& lm = *LevelManagerScript::Instance;
  const auto built = [&] {
    std::vector<bool> b;
    // Every level keeps its root object. Whether the root has children tells a built level from
    // one that is not.
    for (const auto& level : lm.levels) b.push_back(level->object().childCount() > 0);
    return b;
  };
  EXPECT_EQ(built(), (std::vector<bool>{true, false, false}));
  lm.LevelCompleted();
  lm.NextLevel();
  // Six frames, as many as the reference game ran, so both component counts are taken at the same
  // point after the level begins.
  game.Run(0.1f);
  EXPECT_EQ(built(), (std::vector<bool>{false, true, false}));
  // Catches anything of level 1 left behind as well as anything of level 2 not built.
  EXPECT_EQ(game.engine.scene().componentCount(), startedAtTwo);
  EXPECT_EQ(GameScript::Instance->object().GetComponentInParent<LevelScript>(), lm.levels[1].get());
}

TEST(SceneAssembly, LevelListsEveryItemAndShelvesShowTwo) {
  AssembledGame game;
  game.Run(0.2f);
  GameScript& gs = *GameScript::Instance;
  // Two shelves of three items make six.
  EXPECT_EQ(gs.itemList.size(), 6u);  // hidden third items included
  EXPECT_EQ(gs.totalItemCount, 6);
  ASSERT_EQ(gs.shelfScripts.size(), 2u);
  for (const auto& shelf : gs.shelfScripts) {
    ASSERT_EQ(shelf->itemList.size(), 3u);
    EXPECT_TRUE(shelf->itemList[0]->object().activeInHierarchy());
    EXPECT_TRUE(shelf->itemList[1]->object().activeInHierarchy());
    EXPECT_FALSE(shelf->itemList[2]->object().activeInHierarchy());
  }
}

TEST(SceneAssembly, KeysLandOnTheKeyLayerInsideTheView) {
  AssembledGame game;
  // Two seconds are enough for the game to start, which the last check of this test confirms. The
  // keys are measured after that.
  game.Run(2);
  GameScript& gs = *GameScript::Instance;
  Camera& cam = *game.engine.scene().mainCamera();
  int letters = 0;
  for (const auto& k : gs.keyList) {
    EXPECT_EQ(k->object().layer, Layers::kKeys);
    const Vec3 s = cam.WorldToScreenPoint(k->object().position());
    // A point behind the camera can still project to x and y inside the screen, so its depth is
    // checked too.
    EXPECT_GT(s.z, 0);
    EXPECT_GT(s.x, 0);
    EXPECT_LT(s.x, game.engine.screenWidth());
    EXPECT_GT(s.y, 0);
    EXPECT_LT(s.y, game.engine.screenHeight());
    if (!k->isEnter) ++letters;
  }
  EXPECT_EQ(letters, 2);  // ONI and ON
  EXPECT_TRUE(gs.gameStart);
}

// The outer keys of a full keyboard row stay on screen on every screen shape.
TEST(SceneAssembly, KeyboardFitsNarrowAndWideScreens) {
  struct Shape {
    int width, height;
  };
  for (Shape shape : {Shape{1080, 1920}, Shape{540, 1400}, Shape{600, 2000}, Shape{1920, 1080}}) {
    AssembledGame game;
    game.engine.SetScreenSize(shape.width, shape.height);
    game.Run(0.1f);
    Camera& cam = *game.engine.scene().mainCamera();
    // With four slots to a row, these are the left and right ends of the first and third rows. The
    // point tested lies 0.65 outward from the slot's centre: slots 0 and 8 shift left, 3 and 11
    // shift right.
    for (int slot : {0, 3, 8, 11}) {
      const Vec3 s =
          cam.WorldToScreenPoint(layout::SlotPosition(slot) + Vec3{slot % 4 == 0 ? -0.65f : 0.65f, 0, 0});
      EXPECT_GT(s.x, 0) << shape.width << "x" << shape.height << " slot " << slot;
      EXPECT_LT(s.x, shape.width) << shape.width << "x" << shape.height << " slot " << slot;
    }
  }
}

TEST(SceneAssembly, ReloadRebuildsTheSceneFromStoredProgress) {
  AssembledGame game;
  game.Run(0.1f);
  // The stored level changes while the scene keeps playing level 1, so the level 2 seen below can
  // only come from the rebuild.
  game.engine.settings().SetInt("clvl", 2);
  game.engine.RequestSceneReload();
  game.Run(0.1f);
  EXPECT_EQ(game.engine.reloadCount(), 1);
  EXPECT_EQ(LevelManagerScript::Instance->currentLvl, 2);
  EXPECT_EQ(UIManager2::Instance->levelText->text, "Lv 2");
}

}  // namespace
}  // namespace sw
