/*
 * Compares the matrices used for drawing with the camera they are made from, under four poses that
 * differ in position, turn, field of view and screen shape. The fixture builds an engine with the
 * pose's screen size and one camera, and each test derives CameraMatrices from that camera. One
 * test compares projected points, the other the winding of projected triangles, on which culling
 * depends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "render/CameraMatrices.h"
#include "render/MeshLibrary.h"

namespace sw {
namespace {

struct CameraPose {
  const char* name;
  Vec3 position;
  Vec3 euler;
  float fov;
  int width, height;
};

// GoogleTest finds this function by its name and argument types and prints the pose's name in its
// messages instead of raw bytes.
void PrintTo(const CameraPose& p, std::ostream* os) {
  *os << p.name;
}

class CameraMatricesTest : public ::testing::TestWithParam<CameraPose> {
 protected:
  void SetUp() override {
    const CameraPose& p = GetParam();
    EngineConfig config;
    // WorldToScreenPoint is handed no size, so the engine's screen must match the w and h that the
    // tests pass to CameraMatrices, or the pixel positions would differ.
    config.screenWidth = p.width;
    config.screenHeight = p.height;
    engine_ = std::make_unique<Engine>(Services{}, SceneFactory{}, config);
    SceneObject& o = engine_->scene().CreateObject("camera");
    o.tag = "MainCamera";
    o.SetPosition(p.position);
    o.SetRotation(Quat::Euler(p.euler));
    camera_ = &o.AddComponent<Camera>();
    camera_->fieldOfView = p.fov;
  }
  std::unique_ptr<Engine> engine_;
  // Belongs to the scene inside engine_, so it is valid only as long as engine_ lives.
  Camera* camera_ = nullptr;
};

// What is drawn under a pixel must be what the game's ray through that pixel
// hits, so the GL matrices have to agree with the camera's own projection.
TEST_P(CameraMatricesTest, AgreesWithTheCameraProjection) {
  const CameraPose& p = GetParam();
  const auto w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  const CameraMatrices m = CameraMatrices::For(*camera_, w, h);
  const Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-3, 4, 8}, {0.2f, 6, -1}, {5, 1, 12}};
  for (Vec3 world : points) {
    const Vec3 expected = camera_->WorldToScreenPoint(world);
    // A point behind the camera or not beyond the near plane is not drawn, so its screen position
    // need not agree.
    if (expected.z <= camera_->nearClip) continue;
    const Vec3 actual = m.WorldToScreen(world, w, h);
    EXPECT_NEAR(actual.x, expected.x, 0.05f) << p.name;
    EXPECT_NEAR(actual.y, expected.y, 0.05f) << p.name;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << p.name;
  }
}

// Back faces are culled with clockwise fronts: a box face turned towards the
// camera must come out clockwise on screen, or every solid would vanish.
TEST_P(CameraMatricesTest, FacesTowardsTheCameraAreClockwiseOnScreen) {
  const CameraPose& p = GetParam();
  const auto w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  const CameraMatrices m = CameraMatrices::For(*camera_, w, h);
  const MeshData box = MeshLibrary::Build("box");
  // Six units ahead along the view direction, which puts the box in front of the camera whatever
  // the pose.
  const Vec3 target = p.position + camera_->object().forward() * 6;
  int front = 0, back = 0;
  for (size_t t = 0; t < box.indices.size(); t += 3) {
    Vec3 s[3];
    Vec3 centroid;
    for (size_t k = 0; k < 3; ++k) {
      const Vec3 world = box.vertices[box.indices[t + k]].position + target;
      s[k] = m.WorldToScreen(world, w, h);
      centroid += world / 3.0f;
    }
    const Vec3 normal = box.vertices[box.indices[t]].normal;
    // Twice the signed area, negative for clockwise corners when y points up: (0,0), (0,1), (1,0)
    // gives 0 * 0 - 1 * 1 = -1.
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    const float facing = Dot(normal, p.position - centroid);
    // A face seen edge on projects to almost no area, and the sign of that would be rounding
    // noise.
    if (std::abs(facing) < 1e-3f) continue;
    if (facing > 0) {
      EXPECT_LT(area, 0) << p.name << " triangle " << t / 3;
      ++front;
    } else {
      EXPECT_GT(area, 0) << p.name << " triangle " << t / 3;
      ++back;
    }
  }
  // Without these two checks the test would also pass if the loop had skipped all the triangles or
  // met only one side of the box.
  EXPECT_GT(front, 0);
  EXPECT_GT(back, 0);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraMatricesTest,
                         ::testing::Values(CameraPose{"identity", {0, 0, -10}, {0, 0, 0}, 60, 1080, 1920},
                                           CameraPose{"shop", {0, 12, -10}, {50, 0, 0}, 60, 720, 1280},
                                           CameraPose{"turned", {3, 2, -4}, {10, -35, 5}, 45, 1280, 720},
                                           CameraPose{"narrow", {-1, 1, -6}, {-20, 15, 0}, 30, 500, 1500}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace sw
