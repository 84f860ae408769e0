/*
 * Checks the camera's mapping between world space and screen pixels in both directions, on an
 * engine whose scene holds one object tagged MainCamera. The expected numbers rest on a 1080 by
 * 1920 screen and a vertical field of view of 60 degrees, unless a test sets others. Screen z
 * carries the depth along the view direction, which is what allows a screen point to be turned
 * back into a world point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"
#include "core/Camera.h"
#include "core/MathUtil.h"
#include "core/Scene.h"

namespace sw::test {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : engine_(MakeEngine()) {
    SceneObject& o = engine_->scene().CreateObject("camera");
    o.tag = "MainCamera";
    camera_ = &o.AddComponent<Camera>();
  }
  std::unique_ptr<Engine> engine_;
  Camera* camera_;
};

TEST_F(CameraTest, LooksAlongPlusZWithTheScreenOriginBottomLeft) {
  EXPECT_EQ(engine_->scene().mainCamera(), camera_);
  // Half the field of view. At depth 10 the top edge lies 10 * tan(30°), about 5.77, above the
  // axis and maps to y 1920; the left edge lies at that height times the aspect, 5.77 * 0.5625 or
  // about 3.25, and maps to x 0.
  const float tanHalf = std::tan(30 * kDegToRad);
  ExpectNear(camera_->WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f);
  ExpectNear(camera_->WorldToScreenPoint({0, 10 * tanHalf, 10}), {540, 1920, 10}, 1e-2f);
  ExpectNear(camera_->WorldToScreenPoint({-10 * tanHalf * camera_->aspect(), 0, 10}), {0, 960, 10}, 1e-2f);
  // Farther away, the same offset lands nearer the centre.
  EXPECT_LT(camera_->WorldToScreenPoint({1, 1, 20}).x, camera_->WorldToScreenPoint({1, 1, 10}).x);
}

TEST_F(CameraTest, ProjectionFollowsTheScreenSize) {
  engine_->SetScreenSize(800, 600);
  EXPECT_FLOAT_EQ(camera_->aspect(), 800.0f / 600.0f);
  ExpectNear(camera_->WorldToScreenPoint({0, 0, 4}), {400, 300, 4}, 1e-3f);
}

TEST_F(CameraTest, WorldScreenWorldRoundTripsForAPlacedCamera) {
  SceneObject& o = camera_->object();
  o.SetPosition({1, 2, -10});
  o.SetRotation(Quat::Euler(10, 20, 5));
  camera_->fieldOfView = 45;
  for (Vec3 world : {Vec3{0, 0, 0}, Vec3{3, -1, 4}, Vec3{-2, 5, 20}, Vec3{4, 4, -3}}) {
    const Vec3 screen = camera_->WorldToScreenPoint(world);
    // Depth is measured along the camera's forward axis, not as the straight distance to the
    // point.
    EXPECT_NEAR(screen.z, Dot(world - o.position(), o.forward()), 1e-3f);
    ExpectNear(camera_->ScreenToWorldPoint(screen), world, 1e-3f);
  }
  for (Vec3 screen : {Vec3{0, 0, 1}, Vec3{1080, 1920, 50}, Vec3{300, 1500, 7.5f}}) {
    ExpectNear(camera_->WorldToScreenPoint(camera_->ScreenToWorldPoint(screen)), screen, 1e-2f);
  }
}

TEST_F(CameraTest, RayThroughAScreenPointStartsOnTheNearPlaneAndMeetsTheWorldPoint) {
  SceneObject& o = camera_->object();
  o.SetPosition({0, 5, -8});
  o.SetRotation(Quat::Euler(30, -15, 0));
  const Vec3 target{2, 0, 3};
  const Vec3 screen = camera_->WorldToScreenPoint(target);
  const Ray ray = camera_->ScreenPointToRay({screen.x, screen.y, 0});
  EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
  EXPECT_NEAR(Dot(ray.origin - o.position(), o.forward()), camera_->nearClip, 1e-4f);
  // The direction has length 1, so this dot product is the distance along the ray to the point
  // nearest the target. The ray passes through the target only if At gives the target back at that
  // distance.
  const float along = Dot(target - ray.origin, ray.direction);
  EXPECT_GT(along, 0);
  EXPECT_NEAR(Distance(ray.At(along), target), 0, 1e-3f);
}

}  // namespace
}  // namespace sw::test
