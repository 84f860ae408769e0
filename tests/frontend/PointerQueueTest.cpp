/*
 * Checks how a PointerQueue turns events, several of which may arrive at once, into one InputState
 * per frame. Each table case feeds a fresh queue the events due before a frame, takes that frame,
 * and compares the short text of all frames with the expected list. A press and its release must
 * come out in different frames, so that a quick tap is still held for one.
 */
#include "frontend/PointerQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sw {
namespace {

// One frame's input in short: flags d(own) h(eld) u(p), then the position.
std::string Frame(const InputState& in) {
  std::string s;
  s += in.pointerDown ? 'd' : '-';
  s += in.pointerHeld ? 'h' : '-';
  s += in.pointerUp ? 'u' : '-';
  return s + " " + std::to_string(static_cast<int>(in.pointerX)) + "," +
         std::to_string(static_cast<int>(in.pointerY));
}

// The name becomes part of the test's name, so it must be unique and hold no spaces. `expected`
// needs one entry per entry of `frames`.
struct Case {
  const char* name;
  std::vector<std::vector<char>> frames;  // events arriving before each frame: D down, M move, U up, C cancel
  std::vector<std::string> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class PointerQueueFrames : public testing::TestWithParam<Case> {};

TEST_P(PointerQueueFrames, SpreadsEventsOverFrames) {
  const Case& c = GetParam();
  PointerQueue q;
  std::vector<std::string> got;
  float x = 0;
  for (const auto& events : c.frames) {
    for (char e : events) {
      // Each event, even a cancel, moves x on, so a position tells which event it came from: in
      // {D}, {M, C} the cancel makes x 30, yet the release is expected at the move's 20,21.
      x += 10;
      if (e == 'D') q.Down(x, x + 1);
      if (e == 'M') q.Move(x, x + 1);
      if (e == 'U') q.Up(x, x + 1);
      if (e == 'C') q.Cancel();
    }
    // A frame is taken even when no events came before it, which lets held-back edges drain: D U D
    // U before the first frame fills four frames.
    got.push_back(Frame(q.NextFrame()));
  }
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, PointerQueueFrames,
    testing::Values(Case{"TapWithinOneFrameIsHeldForOneFrame",
                         {{'D', 'U'}, {}, {}},
                         {"dh- 10,11", "--u 20,21", "--- 20,21"}},
                    Case{"SlowTap", {{'D'}, {}, {'U'}}, {"dh- 10,11", "-h- 10,11", "--u 20,21"}},
                    Case{"MovesWhileHeldFollowThePointer",
                         {{'D', 'M'}, {'M', 'M'}, {'U'}},
                         {"dh- 20,21", "-h- 40,41", "--u 50,51"}},
                    Case{"ReleaseAndNewPressInOneFrame",
                         {{'D'}, {'U', 'D'}, {}},
                         {"dh- 10,11", "--u 20,21", "dh- 30,31"}},
                    Case{"TwoTapsInOneFrame",
                         {{'D', 'U', 'D', 'U'}, {}, {}, {}},
                         {"dh- 10,11", "--u 20,21", "dh- 30,31", "--u 40,41"}},
                    Case{"CancelReleasesWhereThePointerWas", {{'D'}, {'M', 'C'}}, {"dh- 10,11", "--u 20,21"}},
                    Case{"ReleaseWithoutPressIsIgnored", {{'U'}, {'C'}}, {"--- 10,11", "--- 10,11"}},
                    Case{"SecondPressWhileHeldIsNoNewEdge",
                         {{'D'}, {'D'}, {'U'}},
                         {"dh- 10,11", "-h- 20,21", "--u 30,31"}}),
    [](const testing::TestParamInfo<Case>& test) { return test.param.name; });

TEST(PointerQueue, KeysArriveOnceOnTheNextFrame) {
  PointerQueue q;
  q.PressKey(Key::X);
  q.PressKey(Key::Space);
  const InputState first = q.NextFrame();
  EXPECT_TRUE(first.KeyDown(Key::X));
  EXPECT_TRUE(first.KeyDown(Key::Space));
  EXPECT_FALSE(first.KeyDown(Key::C));
  // The second frame has no keys, so one press can't act twice.
  EXPECT_EQ(q.NextFrame().keysDown, 0u);
}

}  // namespace
}  // namespace sw
