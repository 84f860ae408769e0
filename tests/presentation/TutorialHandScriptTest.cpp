/*
 * Steps a real engine at a fixed 1/64 s and checks where a tutorial hand is, how it tilts and when
 * it hides. Each test builds a small scene, sets the hand up before the first frame, then advances
 * whole frames and reads the result through the camera as shares of the screen. Expected values
 * are therefore frame counts: 64 frames are one second. The fixture's references point into the
 * scene of the latest build, so a rebuild makes them stand for the new camera and hand.
 */
#include "core/Scene.h"
#include "presentation/TutorialHandScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core/Engine.h"
#include "core/TrailRenderer.h"

namespace sw {
namespace {

using Mode = TutorialHandScript::Mode;

constexpr float kDt = 1.0f / 64;  // exact in binary: counters land on their thresholds
// The tests set no screen size, so the shares below hold only while the engine starts out at 1080
// x 1920.
constexpr float kW = 1080;
constexpr float kH = 1920;

InputState Held() {
  InputState in;
  in.pointerHeld = true;
  return in;
}

// A main camera at the origin looking along +z, and a hand 3 units in front
// of it as the camera's child, with a first child that tilts and a trail.
class TutorialHandScriptTest : public testing::Test {
 protected:
  // The builder runs inside the engine's constructor, so cam and hand can be used as soon as this
  // returns. On a rebuild they already point into the new scene when the assignment destroys the
  // old engine.
  void Build(const std::function<void(Scene&, TutorialHandScript&)>& configure = {},
             bool underCamera = true) {
    engine = std::make_unique<Engine>(Services{}, [this, configure, underCamera](Scene& s) {
      SceneObject& camObject = s.CreateObject("main camera");
      // PointsSwipeFollowsMovingPoints expects a hand with no camera above it to end up with this
      // one as its mainCam.
      camObject.tag = "MainCamera";
      cam = &camObject.AddComponent<Camera>();
      // The camera sits unrotated at the origin, so the hand starts at the same world position
      // with or without it as parent.
      SceneObject& handObject = s.CreateObject("hand", underCamera ? &camObject : nullptr);
      handObject.SetLocalPosition({0, 0, 3});
      s.CreateObject("finger", &handObject);
      hand = &handObject.AddComponent<TutorialHandScript>();
      // The trail stays outside the hand, which leaves the finger as child 0, the one the tilt
      // test reads.
      SceneObject& trailObject = s.CreateObject("trail");
      trailObject.AddComponent<TrailRenderer>();
      hand->trail = &trailObject;
      // Runs last so that a test can override anything set above, still before the first frame.
      if (configure) configure(s, *hand);
    });
  }
  void Step(const InputState& in = {}) { engine->Step(kDt, in); }
  void Steps(int n, const InputState& in = {}) {
    for (int i = 0; i < n; ++i) Step(in);
  }
  // Where the hand is seen, as a share of the screen's width and height.
  float ScreenX() const { return cam->WorldToScreenPoint(hand->object().position()).x / kW; }
  // Screen y grows upwards: 1.0 is the top edge and 0.7 lies below it.
  float ScreenY() const { return cam->WorldToScreenPoint(hand->object().position()).y / kH; }
  bool Shown() const { return hand->object().activeSelf(); }

  // Members are destroyed in reverse order, so both references go before the engine that owns
  // their objects.
  std::unique_ptr<Engine> engine;
  Ref<Camera> cam;
  Ref<TutorialHandScript> hand;
};

TEST_F(TutorialHandScriptTest, SwipeWithSpeedTwoLastsHalfASecondThenPauses) {
  Build([](Scene&, TutorialHandScript& h) {
    h.mode = Mode::SwipeLeftToRight;
    h.speed = 2;
    h.showTrail = true;
  });
  Steps(16);
  EXPECT_NEAR(ScreenX(), 0.5f, 1e-4);
  Steps(16);  // 0.5 s: at the end point, the pause begins and the trail is wiped
  EXPECT_NEAR(ScreenX(), 0.8f, 1e-4);
  EXPECT_EQ(hand->moveCounter, 0.0f);
  EXPECT_EQ(hand->trail->GetComponent<TrailRenderer>()->clearCount, 1);
  Steps(64);  // the one-second pause
  EXPECT_NEAR(ScreenX(), 0.8f, 1e-4);
  Step();  // the next swipe starts from the start point
  // One frame at speed 2 covers 2/64 of the way: 0.2 + 0.6 / 32 = 0.21875.
  EXPECT_NEAR(ScreenX(), 0.2f + 0.6f / 32, 1e-4);
}

TEST_F(TutorialHandScriptTest, OneWaySwipesRunBetweenTheirScreenPoints) {
  struct Case {
    const char* name;
    Mode mode;
    bool horizontal;
    float from;
    float to;
  } cases[] = {
      {"left to right", Mode::SwipeLeftToRight, true, 0.2f, 0.8f},
      {"right to left", Mode::SwipeRightToLeft, true, 0.8f, 0.2f},
      {"top to bottom", Mode::SwipeTopToBottom, false, 1.0f, 0.7f},
      {"bottom to top", Mode::SwipeBottomToTop, false, 0.7f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build([&](Scene&, TutorialHandScript& h) { h.mode = c.mode; });
    Step();
    const float along = c.horizontal ? ScreenX() : ScreenY();
    const float across = c.horizontal ? ScreenY() : ScreenX();
    // The first frame already moves the hand: left to right it stands at 0.2 + 0.6 / 64 =
    // 0.209375, not at 0.2.
    EXPECT_NEAR(along, c.from + (c.to - c.from) / 64, 1e-4);
    EXPECT_NEAR(across, 0.5f, 1e-4);  // the other axis keeps the start position
    // Frame 64 is exactly one second at speed 1, so the hand is at its end point.
    Steps(63);
    EXPECT_NEAR(c.horizontal ? ScreenX() : ScreenY(), c.to, 1e-4);
    EXPECT_NEAR(hand->object().position().z, 3, 1e-4);
  }
}

// At speed 2 a full there-and-back takes 32 frames: the far side at 16, home at 32, the far side
// again at 48.
TEST_F(TutorialHandScriptTest, SweepWithSpeedTwoCyclesInHalfASecond) {
  struct Sample {
    int frame;
    float share;  // of the way from 20% to 80% of the width
  } samples[] = {{8, 0.5f}, {16, 1}, {24, 0.5f}, {32, 0}, {40, 0.5f}, {48, 1}};
  Build([](Scene&, TutorialHandScript& h) {
    h.mode = Mode::HorizontalSweep;
    h.speed = 2;
  });
  int frame = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.frame);
    Steps(s.frame - frame);
    frame = s.frame;
    EXPECT_NEAR(ScreenX(), 0.2f + 0.6f * s.share, 1e-4);
  }
}

TEST_F(TutorialHandScriptTest, VerticalSweepRunsFromTheTopToSeventyPercent) {
  Build([](Scene&, TutorialHandScript& h) { h.mode = Mode::VerticalSweep; });
  Steps(32);  // half a cycle at speed 1: the far end
  EXPECT_NEAR(ScreenY(), 0.7f, 1e-4);
  Steps(32);
  EXPECT_NEAR(ScreenY(), 1.0f, 1e-4);
}

TEST_F(TutorialHandScriptTest, ZeroSpeedLeavesTheHandAtTheStartOfItsMotion) {
  Build([](Scene&, TutorialHandScript& h) {
    h.mode = Mode::HorizontalSweep;
    h.speed = 0;
  });
  Steps(20);
  // A period worked out as 1 / speed would make the position infinite or NaN here.
  ASSERT_TRUE(std::isfinite(hand->object().position().x));
  EXPECT_NEAR(ScreenX(), 0.2f, 1e-4);
}

// The tilt goes from 110 to 90 degrees in the first 16 frames, is still 90 at frame 32, and is
// back at 110 by frame 64, passing 100 at frames 8 and 56.
TEST_F(TutorialHandScriptTest, TapAndHoldTiltsTheFirstChild) {
  Build([](Scene&, TutorialHandScript& h) { h.mode = Mode::TapAndHold; });
  const SceneObject& finger = *hand->object().child(0);
  struct Sample {
    int frame;
    float tilt;
  } samples[] = {{8, 100}, {16, 90}, {32, 90}, {56, 100}, {64, 110}};
  int frame = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.frame);
    Steps(s.frame - frame);
    frame = s.frame;
    EXPECT_LT(AngleBetween(finger.localRotation(), Quat::Euler(s.tilt, 180, 0)), 0.05f);
  }
}

TEST_F(TutorialHandScriptTest, PointsSwipeFollowsMovingPoints) {
  Ref<SceneObject> from, to;
  Build(
      [&](Scene& s, TutorialHandScript& h) {
        h.mode = Mode::PointsSwipe;
        from = &s.CreateObject("p0");
        from->SetPosition({-1, 0, 10});
        to = &s.CreateObject("p1");
        to->SetPosition({1, 0, 10});
        h.p0 = from;
        h.p1 = to;
      },
      false);
  Step();
  // Scene points are shown on the ray from the camera, 3 units deep.
  EXPECT_EQ(hand->mainCam.get(), cam.get());
  Steps(31);
  // Moved halfway through the swipe, so the end is right only if the points are read again while
  // the hand moves. At depth 3 of 10 the new point shows at (1, 2) * 3 / 10 = (0.3, 0.6).
  to->SetPosition({1, 2, 10});
  Steps(32);
  const Vec3 p = hand->object().position();
  EXPECT_NEAR(p.x, 0.3f, 1e-4);
  EXPECT_NEAR(p.y, 0.6f, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
}

TEST_F(TutorialHandScriptTest, StartPlacesTheHandOnItsFirstPointAndFindsItsCamera) {
  Ref<Camera> own;
  Build(
      [&](Scene& s, TutorialHandScript& h) {
        SceneObject& rig = s.CreateObject("rig camera");
        rig.SetPosition({5, 0, 0});
        own = &rig.AddComponent<Camera>();
        // Keeps the local offset (0, 0, 3), which puts the hand at (5, 0, 3) and the rig camera
        // above it; that camera must win over the tagged main one.
        h.object().SetParent(&rig, false);
        SceneObject& point = s.CreateObject("p0");
        point.SetPosition({5, 4, 20});
        h.p0 = &point;
      },
      false);
  Step();
  EXPECT_EQ(hand->mainCam.get(), own.get());
  const Vec3 p = hand->object().position();
  EXPECT_NEAR(p.x, 5, 1e-4);
  // The point is 4 up at 20 deep, so on its ray at depth 3 the hand is 0.6 up.
  EXPECT_NEAR(p.y, 4 * 3.0f / 20, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_EQ(hand->startLocalPos, Vec3(0, 0, 3));
}

TEST_F(TutorialHandScriptTest, TrailShowsOnlyForMovingModes) {
  struct Case {
    Mode mode;
    bool showTrail;
    bool active;
  } cases[] = {
      {Mode::Tap, true, false},
      {Mode::TapAndHold, true, false},
      {Mode::HorizontalSweep, true, true},
      {Mode::HorizontalSweep, false, false},
      {Mode::FreeInfinity, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " showTrail " << c.showTrail);
    Build([&](Scene&, TutorialHandScript& h) {
      h.mode = c.mode;
      h.showTrail = c.showTrail;
    });
    Step();
    EXPECT_EQ(hand->trail->activeSelf(), c.active);
  }
}

// The pointer is held from the first frame. A 0.5 s delay uses up 32 frames, so a zero hold time
// hides the hand on frame 33. With a 0.25 s delay, 16 frames are lost and the 32nd counted one,
// frame 48, hides it.
TEST_F(TutorialHandScriptTest, HoldingEndsTheTutorialOnlyOutsideTheWaits) {
  struct Case {
    const char* name;
    Mode mode;
    float startDelay;
    float hideHoldTime;
    bool hideWithCode;
    int endFrame;  // the frame that hides the hand, 0 for never
  } cases[] = {
      {"no hold time: the first held frame after the delay", Mode::Tap, 0.5f, 0, false, 33},
      {"hold time counts only while moving", Mode::Tap, 0.25f, 0.5f, false, 16 + 32},
      // 32 frames of swipe count, 64 frames of pause do not, then 16 more.
      {"swipe pauses do not count", Mode::SwipeLeftToRight, 0, 0.75f, false, 32 + 64 + 16},
      {"hidden by code only", Mode::Tap, 0, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build([&](Scene&, TutorialHandScript& h) {
      h.mode = c.mode;
      h.speed = 2;
      h.startDelay = c.startDelay;
      h.hideHoldTime = c.hideHoldTime;
      h.hideWithCode = c.hideWithCode;
    });
    int frame = 0;
    // The limit ends the case that never hides; the latest expected end is frame 112.
    while (Shown() && frame < 300) {
      Step(Held());
      ++frame;
    }
    EXPECT_EQ(Shown() ? 0 : frame, c.endFrame);
  }
}

TEST_F(TutorialHandScriptTest, HandsFormAChain) {
  Ref<TutorialHandScript> next;
  Ref<SceneObject> blocker;
  Build([&](Scene& s, TutorialHandScript& h) {
    h.hideHoldTime = 0.25f;
    SceneObject& nextObject = s.CreateObject("next hand");
    nextObject.SetLocalPosition({0, 0, 3});
    next = &nextObject.AddComponent<TutorialHandScript>();
    next->startDelay = 0.5f;
    next->hideHoldTime = 0;
    // Inactive until the first hand ends, so that its own delay has not begun.
    nextObject.SetActive(false);
    h.nextTutorial = next;
    blocker = &s.CreateObject("blocker");
    h.disableWithEnd = blocker;
  });
  Step();
  EXPECT_EQ(TutorialHandScript::activeInstance.get(), hand.get());
  // The first frame was not held and does not count: 0.25 s takes 16 held frames, and these are 15
  // of them.
  Steps(15, Held());
  EXPECT_TRUE(Shown());
  Step(Held());
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_TRUE(next->object().activeSelf());
  // The handover happens in the very frame that hides the first hand.
  EXPECT_EQ(TutorialHandScript::activeInstance.get(), next.get());
  // The next hand's delay starts when it becomes active.
  Steps(32, Held());
  EXPECT_TRUE(next->object().activeSelf());
  // The 32 held frames before this fell within the 0.5 s delay; this is the first that can end the
  // hand.
  Step(Held());
  EXPECT_FALSE(next->object().activeSelf());
}

TEST_F(TutorialHandScriptTest, HideHandEndsItAtOnce) {
  Build([](Scene&, TutorialHandScript& h) { h.hideWithCode = true; });
  Step();
  // The operation is found by its name as text, so renaming it breaks callers without a compile
  // error.
  EXPECT_TRUE(hand->CallOperation("HideHand", 0));
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace sw
