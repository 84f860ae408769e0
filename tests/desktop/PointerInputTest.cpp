/*
 * Feeds mouse, finger, key and text events to one PointerInput and checks the InputState that
 * TakeFrame hands out. Events gather between two calls of TakeFrame: presses, releases, keys and
 * text show in one frame, while a held pointer stays held until its release. Each test therefore
 * depends on where its TakeFrame calls fall among the events.
 */
#include <gtest/gtest.h>

#include "PointerInput.h"

namespace sw {
namespace {

class PointerInputTest : public ::testing::Test {
 protected:
  // A window of 360 x 640 points drawn at 720 x 1280 pixels.
  PointerInputTest() { input_.SetSizes(360, 640, 720, 1280); }
  // Built anew for each test, so no press or key carries over. The sizes give two pixels to a
  // point on both axes.
  PointerInput input_;
};

TEST_F(PointerInputTest, MouseClickIsAPressThenARelease) {
  // A mouse point counts at its middle: x is (100 + 0.5) * 2 = 201, and y is (40 + 0.5) * 2 = 81
  // down from the top.
  input_.MouseButton(true, 100, 40, false);
  InputState s = input_.TakeFrame();
  EXPECT_TRUE(s.pointerDown);
  EXPECT_TRUE(s.pointerHeld);
  EXPECT_FALSE(s.pointerUp);
  // Window points from the top-left become pixels from the bottom-left.
  EXPECT_FLOAT_EQ(s.pointerX, 201);
  EXPECT_FLOAT_EQ(s.pointerY, 1280 - 81);

  s = input_.TakeFrame();
  EXPECT_FALSE(s.pointerDown);
  EXPECT_TRUE(s.pointerHeld);

  input_.MouseButton(false, 110, 40, false);
  s = input_.TakeFrame();
  EXPECT_TRUE(s.pointerUp);
  EXPECT_FALSE(s.pointerHeld);
  EXPECT_FLOAT_EQ(s.pointerX, 221);
  EXPECT_FALSE(input_.TakeFrame().pointerUp);
}

TEST_F(PointerInputTest, AClickWithinOneFrameIsNotLost) {
  input_.MouseButton(true, 10, 10, false);
  // With both events before one TakeFrame, the release waits for the next frame, so a reader sees
  // the press first and the pointer held in between.
  input_.MouseButton(false, 10, 10, false);
  InputState s = input_.TakeFrame();
  EXPECT_TRUE(s.pointerDown);
  EXPECT_TRUE(s.pointerHeld);
  EXPECT_FALSE(s.pointerUp);
  s = input_.TakeFrame();
  EXPECT_TRUE(s.pointerUp);
  EXPECT_FALSE(s.pointerHeld);
}

TEST_F(PointerInputTest, ATouchCountsOnceThoughTheMouseEchoesIt) {
  input_.Finger(PointerInput::FingerPhase::Down, 7, 0.5f, 0.25f);
  // The last argument marks a mouse event made from a touch. By the mouse's half-point rule 180
  // would give 361, so the 360 below is the finger's 0.5 * 720.
  input_.MouseButton(true, 180, 160, true);
  InputState s = input_.TakeFrame();
  EXPECT_TRUE(s.pointerDown);
  EXPECT_FLOAT_EQ(s.pointerX, 360);
  EXPECT_FLOAT_EQ(s.pointerY, 960);

  // A second finger and the echoed mouse neither move nor lift the pointer.
  input_.Finger(PointerInput::FingerPhase::Down, 8, 0.9f, 0.9f);
  input_.MouseMotion(300, 600, true);
  input_.Finger(PointerInput::FingerPhase::Up, 8, 0.9f, 0.9f);
  s = input_.TakeFrame();
  EXPECT_TRUE(s.pointerHeld);
  EXPECT_FALSE(s.pointerUp);
  EXPECT_FLOAT_EQ(s.pointerX, 360);

  input_.Finger(PointerInput::FingerPhase::Move, 7, 0.25f, 0.25f);
  input_.MouseButton(false, 90, 160, true);
  // Finger 7 began the press, so its lift ends it, at 0.25 * 720 = 180; the echo at 90 would have
  // given 181.
  input_.Finger(PointerInput::FingerPhase::Up, 7, 0.25f, 0.25f);
  s = input_.TakeFrame();
  EXPECT_TRUE(s.pointerUp);
  EXPECT_FLOAT_EQ(s.pointerX, 180);
}

// Space opens the pause menu, so it counts for every player.
TEST_F(PointerInputTest, TestKeysNeedDeveloperMode) {
  input_.KeyPressed(Key::X);
  input_.KeyPressed(Key::Space);
  input_.KeyPressed(Key::Enter);
  InputState s = input_.TakeFrame();
  EXPECT_FALSE(s.KeyDown(Key::X));
  EXPECT_TRUE(s.KeyDown(Key::Space));
  EXPECT_TRUE(s.KeyDown(Key::Enter));

  input_.SetDeveloperKeys(true);
  for (Key k : {Key::X, Key::C, Key::B, Key::Space}) input_.KeyPressed(k);
  s = input_.TakeFrame();
  for (Key k : {Key::X, Key::C, Key::B, Key::Space}) EXPECT_TRUE(s.KeyDown(k));
  EXPECT_EQ(input_.TakeFrame().keysDown, 0u) << "a key press lasts one frame";
}

TEST_F(PointerInputTest, TypedTextKeepsPrintableAsciiForOneFrame) {
  // Text from several calls within a frame is joined in order.
  input_.Typed("o");
  input_.Typed("N \xC3\xBC\t!");  // a space, a u-umlaut and a tab are left out
  EXPECT_EQ(input_.TakeFrame().text, "oN!");
  EXPECT_EQ(input_.TakeFrame().text, "") << "typed text lasts one frame";
}

}  // namespace
}  // namespace sw
