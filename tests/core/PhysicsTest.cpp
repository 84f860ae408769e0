/*
 * Checks ray casts, box overlap, body motion and trigger entries against positions worked out by
 * hand. The ray and overlap tests query Physics directly after placing boxes, with no step in
 * between, while bodies and triggers move on through engine steps of 0.02 s. The distances rely on
 * a new collider being a unit cube centred on its object, so a box at z 10 has its near face at
 * 9.5. Trigger entries are read from the same kind of recorded call list that the lifecycle tests
 * use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/BoxCollider.h"
#include "core/Physics.h"
#include "core/Rigidbody.h"
#include "core/Scene.h"

namespace sw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Masks hold one bit per layer number, so a layer is turned into a mask by shifting; passing the
// bare number would select other layers.
constexpr uint32_t kKeysMask = 1u << Layers::kKeys;
constexpr uint32_t kAllLayers = ~0u;

class RaycastTest : public ::testing::Test {
 protected:
  RaycastTest() : engine_(MakeEngine()), scene_(engine_->scene()) {}

  BoxCollider& Box(const char* name, Vec3 at, int layer = Layers::kDefault) {
    SceneObject& o = scene_.CreateObject(name);
    o.layer = layer;
    o.SetPosition(at);
    return o.AddComponent<BoxCollider>();
  }
  // The name of what a ray from the origin along +z meets, or "" for nothing.
  std::string Cast(float maxDistance, uint32_t mask, float* distance = nullptr) {
    RaycastHit hit;
    // On a miss the distance output is left untouched, so a caller should read it only after
    // checking the name.
    if (!Physics::Raycast(scene_, Ray{{0, 0, 0}, {0, 0, 1}}, maxDistance, mask, hit)) return "";
    // The hit carries both an object and a collider; this checks on each hit that they belong
    // together.
    EXPECT_EQ(hit.object.get(), &hit.collider->object());
    if (distance) *distance = hit.distance;
    return hit.object->name;
  }

  // Must stay ahead of scene_, which the constructor binds to the scene inside this engine.
  std::unique_ptr<Engine> engine_;
  Scene& scene_;
};

TEST_F(RaycastTest, LayerMaskSkipsCollidersOnOtherLayersInFront) {
  Box("wall", {0, 0, 5});
  Box("key", {0, 0, 10}, Layers::kKeys);
  Box("far key", {0, 0, 20}, Layers::kKeys);
  float d = 0;
  EXPECT_EQ(Cast(100, kKeysMask, &d), "key");
  EXPECT_FLOAT_EQ(d, 9.5f);
  // With the mask open, the nearer wall wins at 5 - 0.5 = 4.5, which shows that the mask alone let
  // the ray through before.
  EXPECT_EQ(Cast(100, kAllLayers, &d), "wall");
  EXPECT_FLOAT_EQ(d, 4.5f);
  EXPECT_EQ(Cast(100, 1u << 3), "");
}

TEST_F(RaycastTest, MaximumDistanceIsMeasuredToTheNearFace) {
  Box("key", {0, 0, 10}, Layers::kKeys);
  // The near face is at 10 - 0.5 = 9.5 and the limit is inclusive: 9.5 still hits, 9.4 falls
  // short.
  EXPECT_EQ(Cast(9.5f, kKeysMask), "key");
  EXPECT_EQ(Cast(9.4f, kKeysMask), "");
}

// Each excluded box stands nearer to the origin than the target at z 7, so wrongly counting one
// would change the name that Cast returns.
TEST_F(RaycastTest, OnlyCollidersThatAreOnAndShownTakePart) {
  BoxCollider& off = Box("off", {0, 0, 3});
  off.SetEnabled(false);
  Box("hidden", {0, 0, 4}).object().SetActive(false);
  BoxCollider& doomed = Box("doomed", {0, 0, 5});
  // The destroyed object has to drop out of ray casts at once, as no step runs before the cast.
  scene_.Destroy(&doomed.object());
  SceneObject& tmpl = scene_.CreateTemplate("template");
  tmpl.SetPosition({0, 0, 6});
  tmpl.AddComponent<BoxCollider>();
  Box("target", {0, 0, 7});
  EXPECT_EQ(Cast(100, kAllLayers), "target");
  off.SetEnabled(true);
  EXPECT_EQ(Cast(100, kAllLayers), "off");
}

TEST_F(RaycastTest, BoxIsOrientedAndScaledWithItsObject) {
  BoxCollider& box = Box("box", {0, 0, 10});
  box.size = {1, 1, 4};
  box.center = {0, 0, 1};
  float d = 0;
  ASSERT_EQ(Cast(100, kAllLayers, &d), "box");
  EXPECT_FLOAT_EQ(d, 9.0f);  // centre at z 11, half depth 2

  // Turned a quarter about y, the long side lies across the ray.
  box.object().SetRotation(Quat::Euler(0, 90, 0));
  // The box's width of 1 now lies along the ray, giving 10 - 0.5 = 9.5. Its centre has moved one
  // unit sideways, but the long side reaches two units each way and still covers x 0.
  ASSERT_EQ(Cast(100, kAllLayers, &d), "box");
  EXPECT_NEAR(d, 9.5f, 1e-5f);
  // The centre offset turns with the object and carries the box off the ray.
  box.center = {0, 0, 3};
  // Three units sideways with a half length of 2 leaves a gap of one unit between the box and the
  // ray.
  EXPECT_EQ(Cast(100, kAllLayers), "");

  SceneObject& parent = scene_.CreateObject("parent");
  parent.SetLocalScale({1, 1, 3});
  SceneObject& child = scene_.CreateObject("child", &parent);
  // The parent's scale applies to the position as well: 10/3 times 3 puts the child at z 10, and
  // half of its depth of 3 brings the near face to 8.5.
  child.SetLocalPosition({0, 0, 10.0f / 3});
  child.AddComponent<BoxCollider>();
  ASSERT_EQ(Cast(100, kAllLayers, &d), "child");
  EXPECT_NEAR(d, 8.5f, 1e-4f);  // three units deep through the parent's scale
}

TEST_F(RaycastTest, RayStartingInsideABoxDoesNotHitIt) {
  // Spans -0.5 to 0.5 on each axis, so the ray begins within it and passes on to the next box.
  Box("around", {0, 0, 0});
  Box("ahead", {0, 0, 5});
  EXPECT_EQ(Cast(100, kAllLayers), "ahead");
}

TEST(BoxOverlapTest, TouchingFacesDoNotOverlapButTurnedCornersDo) {
  auto engine = MakeEngine();
  Scene& s = engine->scene();
  auto& a = s.CreateObject("a").AddComponent<BoxCollider>();
  auto& b = s.CreateObject("b").AddComponent<BoxCollider>();
  b.object().SetPosition({1, 0, 0});
  // Unit boxes one unit apart share a face and nothing more, which does not count; at 0.99 they
  // overlap by 0.01.
  EXPECT_FALSE(Physics::Overlap(a, b));
  b.object().SetPosition({0.99f, 0, 0});
  EXPECT_TRUE(Physics::Overlap(a, b));
  // Axis-aligned bounds would overlap here; the turned box does not reach.
  b.object().SetPosition({1.1f, 1.1f, 0});
  b.object().SetRotation(Quat::Euler(0, 0, 45));
  // The turned box's bounds reach 0.707 from its centre, to 1.1 - 0.707 = 0.393, inside a's 0.5.
  // Along the diagonal, though, the centres are 1.556 apart and the boxes cover just 0.707 + 0.5 =
  // 1.207.
  EXPECT_FALSE(Physics::Overlap(a, b));
  // Its corner points at a and reaches into it.
  b.object().SetPosition({1.2f, 0, 0});
  // The corner ends at 1.2 - 0.707 = 0.493, just short of a's face at 0.5, so the overlap is about
  // 0.007.
  EXPECT_TRUE(Physics::Overlap(a, b));
}

class BodyTest : public ::testing::Test {
 protected:
  BodyTest() : engine_(MakeEngine()) {
    body_ = &engine_->scene().CreateObject("body").AddComponent<Rigidbody>();
  }
  // Each engine step is as long as one fixed step, so n steps advance the bodies by n times 0.02
  // s.
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(0.02f, kNoInput);
  }
  std::unique_ptr<Engine> engine_;
  Rigidbody* body_;
};

TEST_F(BodyTest, ImpulseChangesVelocityByItsMassAndGravityPullsOnEveryFixedStep) {
  body_->mass = 2;
  body_->AddImpulse({4, 0, 0});
  // The change is 4 / 2 = 2 and is visible at once, before a step has run.
  EXPECT_EQ(body_->velocity, Vec3(2, 0, 0));
  FixedSteps(1);
  const float vy = Physics::kGravity.y * 0.02f;
  EXPECT_NEAR(body_->velocity.y, vy, 1e-6f);
  EXPECT_NEAR(body_->object().position().x, 0.04f, 1e-6f);
  // Gravity is added to the velocity before the position moves, so the first step already falls by
  // vy * 0.02. Moving first would leave y at 0.
  EXPECT_NEAR(body_->object().position().y, vy * 0.02f, 1e-6f);
  FixedSteps(49);
  // Fifty steps make one second, so the speed equals gravity and x has moved by 2.
  EXPECT_NEAR(body_->velocity.y, Physics::kGravity.y, 1e-3f);
  EXPECT_NEAR(body_->object().position().x, 2.0f, 1e-4f);
}

TEST_F(BodyTest, KinematicAndGravityFreeBodies) {
  body_->isKinematic = true;
  body_->velocity = {1, 0, 0};
  FixedSteps(5);
  // A kinematic body keeps its velocity but is not moved by it.
  EXPECT_EQ(body_->object().position(), Vec3(0, 0, 0));

  body_->isKinematic = false;
  body_->useGravity = false;
  FixedSteps(5);
  // Still exactly the value set above, so gravity did not build up during the kinematic steps
  // either.
  EXPECT_EQ(body_->velocity, Vec3(1, 0, 0));
  EXPECT_NEAR(body_->object().position().x, 0.1f, 1e-6f);
  EXPECT_EQ(body_->object().position().y, 0);
}

TEST_F(BodyTest, AngularVelocityTurnsAboutWorldAxes) {
  body_->useGravity = false;
  body_->angularVelocity = {0, 90, 0};
  // 90 degrees per second over 50 steps of 0.02 s is a quarter turn.
  FixedSteps(50);
  EXPECT_LT(AngleBetween(body_->object().rotation(), Quat::Euler(0, 90, 0)), 0.01f);
}

TEST_F(BodyTest, ImpulseOnABodyWithoutMassIsIgnoredAndLogged) {
  // An impulse is divided by the mass, so zero has no usable result; the velocity must stay as it
  // was and the log must say why.
  body_->mass = 0;
  body_->AddImpulse({1, 0, 0});
  EXPECT_EQ(body_->velocity, Vec3(0, 0, 0));
  EXPECT_TRUE(engine_->log().Contains("Rigidbody: impulse ignored, the mass is not positive"));
}

class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() : engine_(MakeEngine()) {
    Scene& s = engine_->scene();
    SceneObject& zone = s.CreateObject("zone");
    zone.tag = "band";
    zone.AddComponent<BoxCollider>().isTrigger = true;
    AddRecorder(zone, calls_, "zone");
    SceneObject& mover = s.CreateObject("mover");
    mover.SetPosition({0, 3, 0});
    mover.AddComponent<BoxCollider>();
    body_ = &mover.AddComponent<Rigidbody>();
    body_->useGravity = false;
    AddRecorder(mover, calls_, "mover");
    SceneObject& solid = s.CreateObject("solid");
    // Sits at the origin like the zone and the other solid box, so overlapping pairs exist from
    // the beginning.
    solid.AddComponent<BoxCollider>();  // solid boxes overlapping each other report nothing
    s.CreateObject("other solid").AddComponent<BoxCollider>();
    // Lets the starting overlaps settle before a test counts anything; what this step records is
    // cleared by the first Entries call.
    engine_->Step(0.02f, kNoInput);
  }
  // The trigger entries seen over the next steps.
  std::vector<std::string> Entries(int steps) {
    // Discards earlier calls, so the result covers just these steps; the recorders' updates and
    // other phases are filtered out below.
    calls_.clear();
    for (int i = 0; i < steps; ++i) engine_->Step(0.02f, kNoInput);
    std::vector<std::string> out;
    for (const std::string& c : calls_)
      if (c.find("trigger") != std::string::npos) out.push_back(c);
    return out;
  }
  std::vector<std::string> calls_;
  std::unique_ptr<Engine> engine_;
  Rigidbody* body_;
};

TEST_F(TriggerTest, EntryIsReportedOnceToBothSidesAndAgainAfterLeaving) {
  EXPECT_THAT(Entries(5), IsEmpty());
  // The mover goes from y 3 to 2, 1 and 0. At 1 the faces touch, which is not an overlap.
  body_->velocity = {0, -50, 0};  // one unit per step: touching after two, inside after three
  EXPECT_THAT(Entries(2), IsEmpty());
  // Each side is told the other's name, the zone first.
  EXPECT_THAT(Entries(1), ElementsAre("zone:trigger mover", "mover:trigger zone"));
  body_->velocity = {};
  EXPECT_THAT(Entries(10), IsEmpty());

  body_->velocity = {0, -50, 0};
  // One step takes the mover from y 0 to -1, where it only touches again, so leaving happens
  // without a report.
  EXPECT_THAT(Entries(3), IsEmpty());  // passing through and out below
  body_->velocity = {0, 50, 0};
  // Back up through -2 and -1 to 0, so the entry falls on the third step.
  EXPECT_THAT(Entries(3), ElementsAre("zone:trigger mover", "mover:trigger zone"));
}

TEST_F(TriggerTest, SwitchedOffColliderLeavesAndEntersAgainWhenSwitchedOn) {
  // Placed straight into the zone without any velocity: the steps look at where the boxes are, not
  // at how they got there.
  body_->object().SetPosition({0, 0, 0});
  EXPECT_THAT(Entries(3), ElementsAre("zone:trigger mover", "mover:trigger zone"));
  auto* collider = body_->object().GetComponent<BoxCollider>();
  // Being switched off ends the overlap, so the same position counts as a new entry once the
  // collider is back on.
  collider->SetEnabled(false);
  EXPECT_THAT(Entries(3), IsEmpty());
  collider->SetEnabled(true);
  EXPECT_THAT(Entries(3), ElementsAre("zone:trigger mover", "mover:trigger zone"));
}

}  // namespace
}  // namespace sw::test
