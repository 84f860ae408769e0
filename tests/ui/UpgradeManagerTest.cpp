#include "core/Scene.h"
#include "core/SceneObject.h"
#include "ui/UpgradeManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/Engine.h"
#include "core/Widgets.h"

namespace sw {
namespace {

using Data = UpgradeManager::UpgradeData;

Data Make(int level, bool fixedPrice, int price) {
  Data d;
  d.level = level;
  d.fixedPrice = fixedPrice;
  d.price = price;
  return d;
}

struct PriceCase {
  Data data;
  int expected;
};

TEST(UpgradeDataTest, PriceTable) {
  const PriceCase cases[] = {
      {Data{}, 0},                     // defaults: -1 x (-1 + 1)
      {Make(2, false, 100), 300},      // grows with the level
      {Make(2, true, 100), 100},       // fixed price ignores the level
      {Make(0, false, 250), 250},      // first level costs the base price
      {Make(-1, true, 40), 40},        // fixed price even below level 0
      {Make(1 << 20, false, 1 << 20),  // past the int range: held at its top, never negative
       std::numeric_limits<int>::max()},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.data.level << " fixed " << c.data.fixedPrice << " price "
                                    << c.data.price);
    EXPECT_EQ(c.data.GetPrice(), c.expected);
  }
}

struct LevelCase {
  int start;
  int lvl;
  int expected;
};

TEST(UpgradeDataTest, ApplyLevelTable) {
  const LevelCase cases[] = {
      {5, 0, 6},                  // 0 raises by one
      {-1, 0, 0},                 // from the default level
      {0, -1, 0},                 // never below 0
      {1, -1, 0},                 // lowers from 1
      {7, -3, 6},                 // any negative lowers by one only
      {2, 9, 9},                  // positive sets
      {9, 1, 1},                  // positive sets downwards too
      {-1, -1, -1},               // below 1 a lowering leaves the level alone
      {INT32_MAX, 0, INT32_MAX},  // a raise at the top holds instead of wrapping
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " lvl " << c.lvl);
    Data d = Make(c.start, false, 10);
    d.ApplyLevel(c.lvl);
    EXPECT_EQ(d.level, c.expected);
  }
}

TEST(UpgradeDataTest, NoUpperBoundOnLevel) {
  Data d = Make(0, false, 1);
  for (int i = 0; i < 1000; ++i) d.ApplyLevel(0);
  EXPECT_EQ(d.level, 1000);
  EXPECT_EQ(d.GetPrice(), 1001);
}

class UpgradeManagerTest : public testing::Test {
 protected:
  void Build() {
    engine = std::make_unique<Engine>(Services{}, [this](Scene& s) {
      SceneObject& shop = s.CreateObject("shop");
      manager = &shop.AddComponent<UpgradeManager>();
      manager->upgradeList = {Make(0, false, 100), Make(3, true, 50)};
      SceneObject& buttonObject = s.CreateObject("upgrade button");
      button = &buttonObject.AddComponent<Button>();
      button->onClick = {manager, "upgradeBtClick", 1};
    });
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) engine->Step(kDt, InputState{});
  }

  static constexpr float kDt = 1.0f / 60;
  std::unique_ptr<Engine> engine;
  Ref<UpgradeManager> manager;
  Ref<Button> button;
};

TEST_F(UpgradeManagerTest, RegistersWhenCreated) {
  Build();
  EXPECT_EQ(UpgradeManager::Instance.get(), manager.get());
}

TEST_F(UpgradeManagerTest, RedrawsOnceMoreAQuarterSecondAfterStart) {
  Build();
  engine->Step(kDt, InputState{});
  EXPECT_TRUE(manager->IsInvoking("DrawButtons"));
  Run(UpgradeManager::kRedrawDelay + 2 * kDt);
  EXPECT_FALSE(manager->IsInvoking("DrawButtons"));
  EXPECT_FALSE(engine->log().Contains("Invoke: DrawButtons is not an operation of UpgradeManager"));
}

TEST_F(UpgradeManagerTest, ButtonPressIsHandledAndLeavesTheRecordsAlone) {
  Build();
  engine->Step(kDt, InputState{});
  EXPECT_TRUE(button->onClick.Invoke());
  ASSERT_EQ(manager->upgradeList.size(), 2u);
  EXPECT_EQ(manager->upgradeList[0].level, 0);
  EXPECT_EQ(manager->upgradeList[1].GetPrice(), 50);
}

}  // namespace
}  // namespace sw
