/*
 * Runs shelves frame by frame in a small test world and checks how a row of items is laid out,
 * grows in and moves up when its front item is dropped. Starting a shelf raises it and gives each
 * item a slot, with the first two items shown. A drop changes the order, the slots and the tilt at
 * once, while the new front item slides over the following frames. Item indexes in the world stay
 * fixed, whereas itemList shrinks with each drop.
 */
#include "core/SceneObject.h"
#include "shelves/ShelfScript.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ShelfWorld.h"

namespace sw {
namespace {

using test::Near;
using test::ShelfSetup;
using test::ShelfWorld;

// A power of two has an exact float value, so progress adds up without rounding and 32 frames end
// a move-up exactly.
constexpr float kDt = 1.0f / 64;  // the move-up grows by exactly 1/32 a frame
// Frames enough for the shown items to reach full size: at 3/64 a frame, the growth passes 1 on
// frame 22.
constexpr int kGrown = 25;

const Quat kTilt = Quat::Euler(ShelfScript::kFrontTilt, 0, 0);

TEST(ShelfStart, RaisesTheShelfAndLaysOutTheRowFromItsItemChildren) {
  ShelfWorld w({{{2, 1, 0}, {0, 0, 1.5f}, {"A", "B", "C", "D"}, 1}}, kDt);
  w.Run(1);
  ShelfScript& shelf = w.Shelf(0);
  // Starting lifts the shelf by 0.2, from 1 to 1.2, and the item slots are measured from the
  // raised position.
  EXPECT_TRUE(Near(shelf.object().position(), {2, 1.2f, 0}));
  ASSERT_EQ(shelf.itemList.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ItemScript& item = w.Item(0, i);
    EXPECT_EQ(shelf.itemList[i].get(), &item);
    EXPECT_EQ(item.shelf.get(), &shelf);
    // The child without an item takes no slot.
    EXPECT_TRUE(Near(item.object().position(), {2, 1.2f, 1.5f * static_cast<float>(i)}));
    EXPECT_EQ(item.object().activeSelf(), i < 2);
    EXPECT_EQ(item.IsFrontOfShelf(), i == 0);
  }
  EXPECT_TRUE(Near(w.Item(0, 0).object().rotation(), kTilt));
  EXPECT_TRUE(Near(w.Item(0, 1).object().rotation(), Quat::Identity()));
  // Items past the second have their places already but stay inactive at zero size until a drop
  // brings them forward.
  EXPECT_EQ(w.Item(0, 2).object().localScale(), Vec3::Zero());
  EXPECT_EQ(w.Item(0, 3).startCounter, 0);
  EXPECT_EQ(w.Game().shelfScripts.size(), 1u);
  EXPECT_EQ(w.Game().shelfScripts[0].get(), &shelf);
}

TEST(ShelfStart, TheTwoShownItemsGrowInFromNothing) {
  ShelfWorld w({{{0, 0, 0}, {1, 0, 0}, {"A", "B", "C"}}}, kDt);
  w.Run(1);
  // The counter rises at three times the frame time and serves directly as the scale, so one frame
  // gives 3/64 for both.
  EXPECT_FLOAT_EQ(w.Item(0, 0).startCounter, 3 * kDt);
  EXPECT_FLOAT_EQ(w.Item(0, 1).object().localScale().y, 3 * kDt);
}

// A row shorter than two lays out what it has and reads nothing past it.
TEST(ShelfStart, ARowOfOneOrNoneLaysOutWhatItHas) {
  for (size_t count : {0u, 1u}) {
    SCOPED_TRACE(count);
    ShelfWorld w({{{0, 0, 0}, {1, 0, 0}, std::vector<std::string>(count, "A")}}, kDt);
    // The full growth time is run, so reading past a short row in a later frame would show up as
    // well.
    w.Run(kGrown);
    EXPECT_EQ(w.Shelf(0).itemList.size(), count);
    if (count == 1) {
      EXPECT_TRUE(w.Item(0, 0).IsFrontOfShelf());
      EXPECT_TRUE(w.Item(0, 0).object().activeSelf());
      EXPECT_TRUE(Near(w.Item(0, 0).object().rotation(), kTilt));
      EXPECT_EQ(w.Item(0, 0).object().localScale(), Vec3::One());
    }
  }
}

// Each test gets its own world with four items, already run past the growth so that only the drop
// moves anything.
class ShelfDropTest : public testing::Test {
 protected:
  ShelfDropTest() : w({{{0, 0, 0}, {1, 0, 0}, {"A", "B", "C", "D"}}}, kDt) { w.Run(kGrown); }
  ShelfScript& Shelf() { return w.Shelf(0); }
  // What the word matching does for a sent word.
  void Complete() {
    // The front item must be completed before DropItem takes it off the list. The row must not be
    // empty here, as front() on an empty list is undefined.
    Shelf().itemList.front()->CompletedItem({0, 8, 0});
    Shelf().DropItem();
  }
  // Where slot i lies for this shelf: one unit along x per item, at the 0.2 the shelf was raised
  // by.
  static Vec3 Slot(int i) { return {static_cast<float>(i), 0.2f, 0}; }

  ShelfWorld w;
};

// No frame runs after the drop, so all of this must be done inside DropItem itself. C, now second,
// becomes visible, D stays hidden, and each item's shelfPos is one slot lower.
TEST_F(ShelfDropTest, TheNextItemIsAtTheFrontAndTiltedAtOnce) {
  Complete();
  ItemScript& b = w.Item(0, 1);
  EXPECT_EQ(Shelf().itemList.front().get(), &b);
  EXPECT_TRUE(b.IsFrontOfShelf());
  EXPECT_FALSE(w.Item(0, 0).IsFrontOfShelf());
  EXPECT_TRUE(Near(b.object().rotation(), kTilt));
  EXPECT_TRUE(w.Item(0, 2).object().activeSelf());
  EXPECT_FALSE(w.Item(0, 3).object().activeSelf());
  EXPECT_EQ(b.shelfPos, Slot(0));
  EXPECT_EQ(w.Item(0, 2).shelfPos, Slot(1));
  EXPECT_EQ(w.Item(0, 3).shelfPos, Slot(2));
}

TEST_F(ShelfDropTest, TheNewFrontItemSlidesFromSlotOneToSlotZeroInHalfASecond) {
  // Frames after the drop and how far the front item has come.
  const struct {
    int frame;
    float progress;
  } cases[] = {{1, 1.0f / 32}, {8, 0.25f}, {16, 0.5f}, {31, 31.0f / 32}, {32, 1}};
  Complete();
  int frame = 0;
  for (const auto& c : cases) {
    // Runs only the frames since the last row, as the world is not reset: 1, 7, 8, 15, then 1.
    w.Run(c.frame - frame);
    frame = c.frame;
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    EXPECT_TRUE(Near(w.Item(0, 1).object().position(), Lerp(Slot(1), Slot(0), c.progress)));
    // The items behind the front do not slide; they stand in their new slots from the first frame
    // on.
    EXPECT_TRUE(Near(w.Item(0, 2).object().position(), Slot(1)));
    EXPECT_TRUE(Near(w.Item(0, 3).object().position(), Slot(2)));
    EXPECT_EQ(Shelf().arranging(), c.frame < 32);
  }
  EXPECT_TRUE(w.Item(0, 1).IsFrontOfShelf());
}

TEST_F(ShelfDropTest, ADropDuringAMoveUpRestartsItWithTheNewSlots) {
  Complete();
  w.Run(16);
  Complete();
  EXPECT_EQ(Shelf().arrangeProgress(), 0);
  w.Run(16);
  // This is 32 frames after the first drop, when that move-up would have ended. The second drop
  // set progress back to 0, so C is only halfway, at x = 0.5.
  EXPECT_TRUE(Shelf().arranging());
  EXPECT_TRUE(Near(w.Item(0, 2).object().position(), Lerp(Slot(1), Slot(0), 0.5f)));
  EXPECT_TRUE(Near(w.Item(0, 3).object().position(), Slot(1)));
  w.Run(16);
  EXPECT_FALSE(Shelf().arranging());
  EXPECT_TRUE(Near(w.Item(0, 2).object().position(), Slot(0)));
}

TEST_F(ShelfDropTest, SlotsFollowTheShelfWhereItStandsAtTheDrop) {
  Shelf().object().SetPosition({0, 0, 5});
  Complete();
  // The height is 0, not 0.2: the lift belongs to the start of the shelf and is not added again at
  // a drop.
  EXPECT_EQ(w.Item(0, 1).shelfPos, Vec3(0, 0, 5));
  w.Run(32);
  EXPECT_TRUE(Near(w.Item(0, 1).object().position(), {0, 0, 5}));
  EXPECT_TRUE(Near(w.Item(0, 2).object().position(), {1, 0, 5}));
}

TEST_F(ShelfDropTest, DroppingEveryItemLeavesAnEmptyRowThatIgnoresFurtherDrops) {
  for (int i = 0; i < 4; ++i) {
    Complete();
    w.Run(32);
  }
  EXPECT_TRUE(Shelf().itemList.empty());
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(w.Item(0, i).IsFrontOfShelf());
  }
  // Called directly, because Complete() reads the front item and there is none left. No move-up
  // may start on an empty row.
  Shelf().DropItem();
  EXPECT_FALSE(Shelf().arranging());
  EXPECT_TRUE(Shelf().itemList.empty());
}

// With no third item to bring into view, the drop must still move B from slot 1 to slot 0.
TEST(ShelfDrop, ADropFromTwoLeavesOneAndShowsNothingNew) {
  ShelfWorld w({{{0, 0, 0}, {1, 0, 0}, {"A", "B"}}}, kDt);
  w.Run(kGrown);
  w.Item(0, 0).CompletedItem({0, 8, 0});
  w.Shelf(0).DropItem();
  ASSERT_EQ(w.Shelf(0).itemList.size(), 1u);
  EXPECT_EQ(w.Shelf(0).itemList.front().get(), &w.Item(0, 1));
  w.Run(32);
  EXPECT_TRUE(Near(w.Item(0, 1).object().position(), {0, 0.2f, 0}));
}

}  // namespace
}  // namespace sw
