/*
 * Runs shelf items through their life in a small simulated level: registering with the game,
 * growing in, shaking, flying off when completed and leaving the list. Each test builds a world
 * from shelves and words, advances it by whole frames with Run and reads the item's state in
 * between. An item must be at the front of its shelf to be completed, and tests that need the next
 * item call DropItem after completing the front one. Steps of 1/64 s add up without rounding,
 * which lets tests name the exact frame on which a clock ends.
 */
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "shelves/ItemScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ShelfWorld.h"
#include "core/BoxCollider.h"
#include "core/Rigidbody.h"

namespace sw {
namespace {

using test::Near;
using test::ShelfSetup;
using test::ShelfWorld;

// Every clock below is a whole number of these steps, exact in binary.
constexpr float kDt = 1.0f / 64;
// Long enough for a shown item to finish growing in.
constexpr int kGrown = 25;

// The list holds references to non-const items, so the cast is needed to build one for the
// comparison; the item is not modified.
bool Listed(const GameScript& game, const ItemScript& item) {
  return std::find(game.itemList.begin(), game.itemList.end(),
                   Ref<ItemScript>(const_cast<ItemScript*>(&item))) != game.itemList.end();
}

TEST(ItemRegistration, NamesGetColourIndicesInTheOrderTheyFirstStart) {
  ShelfWorld w({{{0, 0, 0}, {1, 0, 0}, {"CAT", "DOG"}}, {{0, 0, 3}, {1, 0, 0}, {"CAT", "EGG"}}}, kDt);
  w.Run(1);
  // CAT is on both shelves but takes one index, so four items share three colours.
  EXPECT_EQ(w.Game().wordColorList, (std::vector<std::string>{"CAT", "DOG", "EGG"}));
  EXPECT_EQ(w.Item(0, 0).keyMaterialIdx, 0);
  EXPECT_EQ(w.Item(0, 1).keyMaterialIdx, 1);
  EXPECT_EQ(w.Item(1, 0).keyMaterialIdx, 0);
  EXPECT_EQ(w.Item(1, 1).keyMaterialIdx, 2);
  EXPECT_EQ(w.Game().itemList.size(), 4u);
}

TEST(ItemRegistration, AnItemListedByTheLevelIsNotListedTwice) {
  ShelfWorld w({{{0, 0, 0}, {1, 0, 0}, {"CAT", "DOG"}}}, kDt);
  w.Game().itemList.push_back(&w.Item(0, 1));
  w.Run(1);
  EXPECT_EQ(std::count(w.Game().itemList.begin(), w.Game().itemList.end(), Ref<ItemScript>(&w.Item(0, 1))),
            1);
  EXPECT_EQ(w.Game().itemList.size(), 2u);
}

TEST(ItemRegistration, AHiddenItemRegistersWhenItIsFirstShown) {
  ShelfWorld w({{{0, 0, 0}, {1, 0, 0}, {"CAT", "DOG", "FIG"}}}, kDt);
  w.Run(1);
  EXPECT_FALSE(Listed(w.Game(), w.Item(0, 2)));
  EXPECT_EQ(w.Game().wordColorList.size(), 2u);
  // The shelf shows two items at first. Once the front one is completed and the shelf has moved
  // on, the third starts and gets the next free index, 2.
  w.Item(0, 0).CompletedItem({0, 5, 0});
  w.Shelf(0).DropItem();
  w.Run(1);
  EXPECT_TRUE(Listed(w.Game(), w.Item(0, 2)));
  EXPECT_EQ(w.Item(0, 2).keyMaterialIdx, 2);
}

TEST(ItemGrowIn, AShownItemGrowsToUnitScaleInAThirdOfASecond) {
  ShelfWorld w({{{0, 0, 0}, {1, 0, 0}, {"CAT", "DOG"}}}, kDt);
  w.Run(1);
  // Growth starts from zero at 3 units a second, and the first frame already takes a step: 3/64.
  EXPECT_FLOAT_EQ(w.Item(0, 0).object().localScale().x, 3 * kDt);
  w.Run(20);  // 21 steps of 3/64 stay below 1
  EXPECT_LT(w.Item(0, 0).object().localScale().x, 1);
  w.Run(1);  // the 22nd passes 1 and lands exactly on unit scale
  EXPECT_EQ(w.Item(0, 0).object().localScale(), Vec3::One());
  EXPECT_EQ(w.Item(0, 1).object().localScale(), Vec3::One());
}

class ItemShakeTest : public testing::Test {
 protected:
  ItemShakeTest() : w({{{0, 0, 0}, {1, 0, 0}, {"CAT", "DOG"}}}, kDt) {
    // Growing takes 22 frames, so 25 leave the item settled before its rest pose is recorded.
    w.Run(kGrown);
    restPos = Front().object().position();
    restRot = Front().object().rotation();
  }
  ItemScript& Front() { return w.Item(0, 0); }

  ShelfWorld w;
  Vec3 restPos;
  Quat restRot;
};

TEST_F(ItemShakeTest, SwingsAsATriangleWaveAboutItsOwnZAxis) {
  // Frames after Vibrate and the swing then: -5 degrees at every multiple of
  // 0.2 s, 0 half-way between.
  const struct {
    int frame;
    float angle;
  } cases[] = {{4, -1.875f}, {6, -0.3125f}, {13, -4.84375f}, {19, -0.15625f}, {32, 0}, {44, -0.625f}};
  // The swing rises 50 degrees a second from -5 to 0 in 0.1 s, then falls back. Frame 4 is 0.0625
  // s: -5 + 3.125 = -1.875. Frame 13 is 0.003125 s past the low point at 0.2 s: -5 + 0.15625 =
  // -4.84375.
  Front().Vibrate();
  int frame = 0;
  for (const auto& c : cases) {
    w.Run(c.frame - frame);
    frame = c.frame;
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    // Multiplying on the right turns the item about its own axis, not the world's.
    EXPECT_TRUE(Near(Front().object().rotation(), restRot * Quat::AngleAxis(c.angle, Vec3::Forward())));
  }
}

TEST_F(ItemShakeTest, LiftsTowardsItsRestPlusPointThreeThenEndsExactlyAtRest) {
  Front().Vibrate();
  w.Run(10);
  // Each frame closes 5/64 of the remaining gap to 0.3 above rest, leaving 59/64 of it; after ten
  // frames the lift is about 0.167.
  const float lift = 0.3f * (1 - std::pow(1 - 5 * kDt, 10.0f));
  EXPECT_NEAR(Front().object().position().y, restPos.y + lift, 1e-4);
  w.Run(53);
  EXPECT_TRUE(Front().vibrating());
  w.Run(1);  // the clock reaches 1
  EXPECT_FALSE(Front().vibrating());
  EXPECT_EQ(Front().object().position(), restPos);
  EXPECT_EQ(Front().object().rotation(), restRot);
}

TEST_F(ItemShakeTest, ASecondShakeRestartsButKeepsTheFirstRestPose) {
  Front().Vibrate();
  w.Run(32);
  ASSERT_GT(Front().object().position().y, restPos.y);
  // Restarted in mid-air: taking the current pose as the rest pose here would leave the item
  // higher after each shake.
  Front().Vibrate();
  EXPECT_EQ(Front().restPosition(), restPos);
  EXPECT_EQ(Front().restRotation(), restRot);
  w.Run(40);  // past the end of the first shake
  EXPECT_TRUE(Front().vibrating());
  w.Run(24);
  EXPECT_FALSE(Front().vibrating());
  EXPECT_EQ(Front().object().position(), restPos);
}

TEST_F(ItemShakeTest, CompletionStopsTheShakeWhereItIs) {
  Front().Vibrate();
  w.Run(10);
  const Vec3 shaken = Front().object().position();
  Front().CompletedItem({0, 0, 20});
  EXPECT_FALSE(Front().vibrating());
  // The flight starts from the shaken position, so the item does not jump back to rest first.
  EXPECT_EQ(Front().startPos, shaken);
  EXPECT_EQ(Front().object().localScale(), Vec3::One());
}

TEST(ItemFlight, FollowsTheArcWithItsClockAtTwoPointNineThenThree) {
  // At 1/41 s a frame, five frames at 2.9 per second and two at 3 bring the
  // clock to 20.5/41 = 0.5: the item is half-way along its arc. A clock at 3
  // per second throughout would be past that point, one at 2.9 short of it.
  constexpr float dt = 1.0f / 41;
  ShelfWorld w({{{0, 0, 0}, {1, 0, 0}, {"CAT", "DOG"}}}, dt);
  w.Run(kGrown);
  ItemScript& item = w.Item(0, 0);
  const Vec3 start = item.object().position();
  const Vec3 target{6, 2, -4};
  item.CompletedItem(target);
  // Half-way along, a quadratic curve weighs its control point by 1/2, so raising that point by 5
  // lifts the curve by 2.5.
  EXPECT_EQ(item.midPos, (start + target) / 2 + Vec3(0, 5, 0));
  w.Run(7);
  // Half-way along the quadratic arc: 2.5 above the straight path's middle.
  EXPECT_TRUE(Near(item.object().position(), (start + target) / 2 + Vec3(0, 2.5f, 0)));
}

class ItemCompletionTest : public testing::Test {
 protected:
  ItemCompletionTest() : w({{{0, 0, 0}, {1, 0, 0}, {"CAT", "DOG", "EGG"}}}, kDt) { w.Run(kGrown); }

  ShelfWorld w;
};

TEST_F(ItemCompletionTest, LeavesTheLevelOnTheFrameItsClockPassesThree) {
  // Eight frames at 2.9 per second bring the clock to 0.3625, then 3 per
  // second: 57 more pass 3, so the item leaves on frame 65 (about 1.0 s).
  ItemScript& item = w.Item(0, 0);
  item.CompletedItem({0, 4, 0});
  w.Shelf(0).DropItem();
  // The clock is now at 0.3625 + 56 * 3/64 = 2.9875, one step short of passing 3.
  w.Run(64);
  EXPECT_TRUE(item.object().activeSelf());
  EXPECT_TRUE(Listed(w.Game(), item));
  w.Run(1);
  EXPECT_FALSE(item.object().activeSelf());
  EXPECT_FALSE(item.enabled());
  EXPECT_FALSE(item.moveCompaleted);
  EXPECT_FALSE(Listed(w.Game(), item));
}

TEST_F(ItemCompletionTest, RestsShortOfTheTargetThenSwellsAndShrinksToNothing) {
  ItemScript& item = w.Item(0, 0);
  const Vec3 target{0, 4, 0};
  item.CompletedItem(target);
  w.Shelf(0).DropItem();
  w.Run(22);  // the clock is past 1: the flight's last step has been taken
  const Vec3 rest = item.object().position();
  // The last clock value below 1 was 0.971875, on frame 21; the next, 1.01875, no longer moves the
  // item, so it stops just before the target.
  EXPECT_GT(Distance(rest, target), 0);
  EXPECT_LT(Distance(rest, target), 0.25f);
  float peak = 0;
  for (int frame = 23; frame <= 64; ++frame) {
    w.Run(1);
    EXPECT_EQ(item.object().position(), rest);
    // Size holds until the clock passes 2; the swell and the shrink share its last unit.
    if (item.timer <= 2) {
      EXPECT_EQ(item.object().localScale(), Vec3::One());
    }
    peak = std::max(peak, item.object().localScale().x);
  }
  EXPECT_NEAR(peak, 1.089f, 0.005f);
  w.Run(1);
  EXPECT_EQ(item.object().localScale(), Vec3::Zero());
  EXPECT_TRUE(Near(item.object().rotation(), Quat::Identity(), 1e-3f));
}

TEST_F(ItemCompletionTest, LeavesTheShelfKeepingItsWorldPose) {
  ItemScript& item = w.Item(0, 0);
  const Vec3 pos = item.object().position();
  const Quat rot = item.object().rotation();
  item.CompletedItem({0, 4, 0});
  EXPECT_EQ(item.object().parent(), &w.Level());
  EXPECT_TRUE(Near(item.object().position(), pos));
  EXPECT_TRUE(Near(item.object().rotation(), rot));
  // Moving the old shelf far away would drag the item along if it were still a child.
  w.Shelf(0).object().SetPosition({50, 0, 0});
  w.Run(1);
  EXPECT_LT(item.object().position().x, 10);
}

TEST_F(ItemCompletionTest, AnItemBehindTheFrontIsNotCompleted) {
  ItemScript& second = w.Item(0, 1);
  const Vec3 pos = second.object().position();
  SceneObject* parent = second.object().parent();
  // Completion would set the scale to one, so an unusual scale reveals a partly applied call.
  second.object().SetLocalScale({2, 2, 2});
  second.CompletedItem({0, 4, 0});
  EXPECT_FALSE(second.moveCompaleted);
  EXPECT_EQ(second.object().parent(), parent);
  EXPECT_EQ(second.object().localScale(), Vec3(2, 2, 2));
  w.Run(10);
  EXPECT_EQ(second.object().position(), pos);
}

TEST_F(ItemCompletionTest, AnItemCompletedWhileGrowingInKeepsGrowing) {
  ItemScript& next = w.Item(0, 1);
  w.Item(0, 0).CompletedItem({0, 4, 0});
  w.Shelf(0).DropItem();
  w.Run(1);  // the hidden third item is shown and starts growing in
  ItemScript& third = w.Item(0, 2);
  next.CompletedItem({0, 4, 0});
  w.Shelf(0).DropItem();
  w.Run(1);
  // The third item has grown for two frames. Completion sets it to full size for the moment, but
  // the next growth step, its third, writes 3 * 3/64 = 9/64 over it.
  third.CompletedItem({0, 4, 0});
  EXPECT_EQ(third.object().localScale(), Vec3::One());
  w.Run(1);
  EXPECT_FLOAT_EQ(third.object().localScale().x, 3 * 3 * kDt);
}

// An item its shelf hid before it started records a zero start scale; its
// completion still swells it from the unit scale it flies with, and it leaves.
TEST_F(ItemCompletionTest, AnItemStartedWhileHiddenSwellsAndLeavesTheLevel) {
  w.Item(0, 0).CompletedItem({0, 4, 0});
  w.Shelf(0).DropItem();
  w.Run(kGrown);
  ItemScript& third = w.Item(0, 2);
  EXPECT_EQ(third.startScale, Vec3::Zero());
  w.Item(0, 1).CompletedItem({0, 4, 0});
  w.Shelf(0).DropItem();
  w.Run(kGrown);
  // Completing an item behind the front does nothing, so the rest of the test depends on this.
  ASSERT_TRUE(third.IsFrontOfShelf());
  third.CompletedItem({0, 4, 0});
  w.Shelf(0).DropItem();
  EXPECT_EQ(third.startScale, Vec3::One());
  float largest = 0;
  for (int i = 0; i < 64; ++i) {
    w.Run(1);
    largest = std::max(largest, third.object().localScale().x);
  }
  EXPECT_GT(largest, 1.05f);                       // swelled on the way out
  EXPECT_LT(third.object().localScale().x, 0.1f);  // and shrank to almost nothing
  EXPECT_TRUE(third.object().activeSelf());
  w.Run(1);
  EXPECT_FALSE(third.object().activeSelf());
  EXPECT_FALSE(Listed(w.Game(), third));
  EXPECT_TRUE(w.Game().itemList.empty());
}

TEST(ItemSlideBack, SlidesTwoUnitsBackInASecond) {
  ShelfWorld w({{{0, 0, 0}, {1, 0, 0}, {"CAT", "DOG"}}}, kDt);
  w.Run(kGrown);
  ItemScript& item = w.Item(0, 0);
  item.startPos = {1, 2, 3};
  item.moveOrder = true;
  item.timer = 0;
  w.Run(32);
  EXPECT_TRUE(Near(item.object().position(), {1, 2, 2}));
  w.Run(32);
  EXPECT_FALSE(item.moveOrder);
  EXPECT_EQ(item.timer, 0);
  // The frame on which the clock reaches 1 ends the slide without moving the item, so the position
  // is that of frame 63: z = 1.03125.
  EXPECT_TRUE(Near(item.object().position(), {1, 2, 3 - 2 * 63.0f / 64}));
}

TEST(ItemBand, OnlyABandContactMakesTheItemKinematicAndSwitchesItsColliderOff) {
  const struct {
    const char* tag;
    bool stops;
  } cases[] = {{"band", true}, {"belt", false}, {"Band", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    // A new world for each case, so that a collider switched off by one cannot affect the next.
    ShelfWorld w({{{0, 0, 0}, {1, 0, 0}, {"CAT", "DOG"}}}, kDt);
    w.Run(kGrown);
    SceneObject& itemObject = w.Item(0, 0).object();
    Rigidbody& body = itemObject.AddComponent<Rigidbody>();
    body.useGravity = false;
    BoxCollider& trigger = itemObject.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    SceneObject& other = w.engine->scene().CreateObject("other");
    other.tag = c.tag;
    // The two colliders overlap from the start, and with gravity off the item does not fall out of
    // contact.
    other.SetPosition(itemObject.position());
    other.AddComponent<BoxCollider>();
    w.Run(3);
    EXPECT_EQ(body.isKinematic, c.stops);
    EXPECT_EQ(trigger.enabled(), !c.stops);
  }
}

}  // namespace
}  // namespace sw
