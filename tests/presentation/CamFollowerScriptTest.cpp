#include "core/Scene.h"
#include "presentation/CamFollowerScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core/Engine.h"

namespace sw {
namespace {

using Mode = CamFollowerScript::CamMode;
using Update = CamFollowerScript::UpdateMode;

constexpr float kDt = 1.0f / 64;  // exact in binary: focus clocks land on their thresholds

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class CamFollowerScriptTest : public testing::Test {
 protected:
  // A camera at (0, 5, -10); with a target, the target stands at the origin.
  void Build(bool withTarget, const std::function<void(CamFollowerScript&)>& configure = {}) {
    engine = std::make_unique<Engine>(Services{}, [this, withTarget, configure](Scene& s) {
      SceneObject& cam = s.CreateObject("camera");
      cam.SetLocalPosition({0, 5, -10});
      follower = &cam.AddComponent<CamFollowerScript>();
      if (withTarget) follower->target = &s.CreateObject("target");
      if (configure) configure(*follower);
    });
  }
  void Step(float dt = kDt) {
    engine->Step(dt, InputState{});
    time += dt;
  }
  void RunUntil(float t) {
    while (time < t - kDt / 2) Step();
  }
  SceneObject& Cam() const { return follower->object(); }

  std::unique_ptr<Engine> engine;
  Ref<CamFollowerScript> follower;
  float time = 0;
};

TEST_F(CamFollowerScriptTest, RegistersWhenCreated) {
  Build(false);
  EXPECT_EQ(CamFollowerScript::Instance.get(), follower.get());
}

TEST_F(CamFollowerScriptTest, StartTakesOrAppliesTheOffset) {
  Build(true);
  Step();
  ExpectNear(follower->offset, {0, -5, 10});
  ExpectNear(follower->startPos, {0, 5, -10});

  Build(true, [](CamFollowerScript& f) {
    f.autoOffset = false;
    f.offset = {1, 2, 3};
  });
  Step();
  ExpectNear(Cam().position(), {-1, -2, -3});
  ExpectNear(follower->startPos, {-1, -2, -3});
}

TEST_F(CamFollowerScriptTest, GoalByModeAndCloseUpSide) {
  struct Case {
    const char* name;
    Mode mode;
    bool closeCam;
    Vec3 targetAt;
    Vec3 expected;
  } cases[] = {
      {"no limit", Mode::NoLimit, false, {4, 1, 2}, {4, 6, -8}},
      {"limited follows like no limit", Mode::Limited, false, {4, 1, 2}, {4, 6, -8}},
      {"fixed x keeps the start x", Mode::FixedX, false, {4, 1, 2}, {0, 6, -8}},
      {"close-up right of zero", Mode::NoLimit, true, {4, 1, 2}, {3, -1, -1}},
      {"close-up left of zero mirrors x", Mode::NoLimit, true, {-4, 1, 2}, {-3, -1, -1}},
      {"close-up overrides fixed x", Mode::FixedX, true, {4, 1, 2}, {3, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(true, [&](CamFollowerScript& f) {
      f.camMode = c.mode;
      f.closeCam = c.closeCam;
      f.closeCamOffset = {1, 2, 3};
    });
    Step();
    follower->target->SetPosition(c.targetAt);
    Step(0.5f);  // capped at a third of a second: 3 x dt reaches 1, so the camera snaps
    ExpectNear(Cam().position(), c.expected);
  }
}

TEST_F(CamFollowerScriptTest, SteadyTargetIsTrailedWithTheFollowLag) {
  Build(true);
  Step();
  const float speed = 6;  // units per second along x
  for (int i = 0; i < 600; ++i) {
    follower->target->SetPosition(follower->target->position() + Vec3{speed * kDt, 0, 0});
    Step();
  }
  // Per step the lag e grows by v dt and then keeps the share (1 - f), with
  // f = 3 dt; it settles where e = (e + v dt)(1 - f).
  const float f = 3 * kDt;
  const float lag = speed * kDt * (1 - f) / f;
  EXPECT_NEAR(follower->target->position().x - Cam().position().x, lag, 1e-3);
  EXPECT_NEAR(Cam().position().y, 5, 1e-4);
}

TEST_F(CamFollowerScriptTest, OnlyTheChosenLifecycleCallFollows) {
  struct Case {
    Update mode;
    float remaining;  // share of the distance to the goal left after one 0.1 s frame
  } cases[] = {
      {Update::PerFrame, 1 - 0.3f},
      {Update::AfterFrame, 1 - 0.3f},
      {Update::PerFixedStep, std::pow(1 - 3 * 0.02f, 5.0f)},  // five fixed steps of 0.02 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Build(true, [&](CamFollowerScript& f) { f.updateMode = c.mode; });
    Step(0.1f);
    follower->target->SetPosition({10, 0, 0});
    Step(0.1f);
    EXPECT_NEAR(10 - Cam().position().x, 10 * c.remaining, 1e-3);
  }
}

TEST_F(CamFollowerScriptTest, RotationTurnsTowardTheLookTargetOrBackToTheStart) {
  struct Case {
    const char* name;
    bool closeCam;
    bool lookTarget;
  } cases[] = {
      {"look target", false, true},
      {"close-up with look target", true, true},
      {"no look target", false, false},
      // A close-up camera without a look target eases back to its start rotation.
      {"close-up without look target", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(true, [&](CamFollowerScript& f) {
      f.closeCam = c.closeCam;
      f.closeCamOffset = {0, -5, 10};
    });
    if (c.lookTarget) {
      SceneObject& look = engine->scene().CreateObject("look");
      look.SetPosition({30, 5, -10});
      follower->lookTarget = &look;
    }
    Step();
    const Quat start = follower->startRot;
    Cam().SetRotation(Quat::Euler(0, -40, 0));
    for (int i = 0; i < 300; ++i) Step();
    ASSERT_TRUE(std::isfinite(Cam().rotation().w));
    const Quat goal =
        c.lookTarget ? Quat::LookRotation(follower->lookTarget->position() - Cam().position()) : start;
    EXPECT_LT(AngleBetween(Cam().rotation(), goal), 0.5f);
  }
}

TEST_F(CamFollowerScriptTest, NothingHappensWithoutTargetOrFocus) {
  Build(false);
  Cam().SetRotation(Quat::Euler(0, 30, 0));
  for (int i = 0; i < 60; ++i) Step();
  ExpectNear(Cam().position(), {0, 5, -10}, 0);
  EXPECT_EQ(Cam().rotation(), Quat::Euler(0, 30, 0));
}

// Out 20 units at 10 per second (2 s), hold 0.5 s on the way out and 0.5 s
// on the way back, then 2 s back to the start.
TEST_F(CamFollowerScriptTest, FocusCamFliesOutHoldsAndComesBack) {
  Build(false, [](CamFollowerScript& f) { f.offset = {0, 0, -4}; });
  Step();
  Cam().SetPosition({0, 0, 0});
  const float start = time;
  follower->FocusCam({20, 0, -3});  // viewed from three quarters of the offset: (20, 0, 0)
  EXPECT_TRUE(follower->focusMode);
  EXPECT_FLOAT_EQ(follower->focusStep, 0.5f);

  RunUntil(start + 1);
  ExpectNear(Cam().position(), {10, 0, 0});
  RunUntil(start + 2);
  ExpectNear(Cam().position(), {20, 0, 0});
  RunUntil(start + 2.5f);
  EXPECT_EQ(follower->focusWay, -1);
  RunUntil(start + 3);
  ExpectNear(Cam().position(), {20, 0, 0});
  RunUntil(start + 4);
  EXPECT_NEAR(Cam().position().x, 10, 0.25f);
  RunUntil(start + 4.95f);
  EXPECT_TRUE(follower->focusMode);
  RunUntil(start + 5);
  EXPECT_FALSE(follower->focusMode);
  ExpectNear(Cam().position(), {0, 0, 0});
}

TEST_F(CamFollowerScriptTest, FocusSuspendsTheFollowUntilItEnds) {
  Build(true);
  Step();
  follower->FocusCam({10, 0, 0});
  follower->target->SetPosition({-50, 0, 0});
  RunUntil(time + 1);
  EXPECT_GT(Cam().position().x, 0);  // on the focus leg, not chasing the target
  while (follower->focusMode) Step();
  Step();
  EXPECT_LT(Cam().position().x, 0);  // following again
}

TEST_F(CamFollowerScriptTest, TwoStageFocusReturnsToThePositionOfTheCall) {
  Build(false, [](CamFollowerScript& f) { f.offset = {0, 0, -4}; });
  Step();
  const Vec3 origin{0, 0, 3};
  Cam().SetPosition(origin);
  const float start = time;
  follower->FocusCam2({10, 0, 0}, {10, 10, 0});
  bool passedFirst = false;
  bool reachedSecond = false;
  while (follower->focusMode && time - start < 10) {
    Step();
    passedFirst |= Distance(Cam().position(), {10, 0, 3}) < 1e-3f;
    reachedSecond |= Distance(Cam().position(), {10, 10, 3}) < 1e-3f;
    ASSERT_TRUE(Finite(Cam().position()));
  }
  EXPECT_TRUE(passedFirst);
  EXPECT_TRUE(reachedSecond);
  ExpectNear(Cam().position(), origin);
  // 1 s out, 1 s on to the second point, 1 s held, and 1 s back: the way back
  // is flown at the second leg's pace although it is longer.
  EXPECT_NEAR(time - start, 4, 3 * kDt);
}

TEST_F(CamFollowerScriptTest, ZeroLengthLegsFinishAtOnce) {
  struct Case {
    const char* name;
    bool twoStage;
    Vec3 first;
    Vec3 second;
    float duration;  // holds plus the legs that have a length
  } cases[] = {
      {"single focus on the spot", false, {0, 0, 0}, {}, 1},
      {"first leg on the spot", true, {0, 0, 0}, {0, 10, 0}, 3},
      {"second leg on the spot", true, {0, 10, 0}, {0, 10, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(false, [](CamFollowerScript& f) { f.offset = {0, 0, -4}; });
    Step();
    const Vec3 origin{0, 0, 3};  // focus point (0, 0, 0) less 0.75 x offset
    Cam().SetPosition(origin);
    const float start = time;
    if (c.twoStage)
      follower->FocusCam2(c.first, c.second);
    else
      follower->FocusCam(c.first);
    Step(0);  // a frame of no time must not turn the clock undefined either
    while (follower->focusMode && time - start < 10) {
      Step();
      ASSERT_TRUE(Finite(Cam().position()));
      ASSERT_TRUE(std::isfinite(follower->focusCounter));
    }
    EXPECT_FALSE(follower->focusMode);
    ExpectNear(Cam().position(), origin);
    // Each switch between legs and holds costs up to a frame.
    EXPECT_NEAR(time - start, c.duration, 5 * kDt);
  }
}

}  // namespace
}  // namespace sw
