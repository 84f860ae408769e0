// The shop's sign on every screen shape: whole inside the wall band, above
// the floor, clear of shelves beside the framed ones, left where it hangs
// while the camera flies off after the fit, and drawn up out of sight while
// a combo's products gather in its band.
#include "presentation/ShopSign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/Camera.h"
#include "core/CameraFit.h"
#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"

namespace sw {
namespace {

struct Box {
  float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
};

// The framed content: a counter-like slab near the camera and shelves
// behind it; the wall stands at z = 9.
std::vector<Vec3> Content() {
  std::vector<Vec3> points;
  for (int i = 0; i < 8; ++i) {
    points.push_back({i & 1 ? 3.8f : -3.8f, i & 2 ? 0.8f : 0.0f, i & 4 ? 0.0f : -7.0f});
    points.push_back({i & 1 ? 3.6f : -3.6f, i & 2 ? 2.0f : 0.0f, i & 4 ? 4.0f : 1.0f});
  }
  return points;
}

class ShopSignTest : public testing::Test {
 protected:
  void Build(int width, int height, std::vector<Vec3> clearOf = {}) {
    engine = std::make_unique<Engine>(Services{}, [&](Scene& s) {
      SceneObject& cam = s.CreateObject("Camera");
      cam.SetPosition({0, 12, -10});
      cam.AddComponent<Camera>().fieldOfView = 46;
      fit = &cam.AddComponent<CameraFit>();
      fit->framePoints = Content();
      fit->topBarReserve = 250;
      fit->topBarReserveWide = 150;
      fit->bannerReserve = 170;
      SceneObject& holder = s.CreateObject("Sign");
      SceneObject& board = s.CreateObject("Board", &holder);
      board.SetLocalScale({5.2f, 1.2f, 0.2f});
      sign = &cam.AddComponent<ShopSign>();
      sign->sign = &holder;
      sign->board = &board;
      sign->fit = fit.get();
      sign->clearOf = std::move(clearOf);
    });
    engine->SetScreenSize(width, height);
    for (int i = 0; i < 3; ++i) engine->Step(1.0f / 60, {});
  }

  // The board's box on screen, through the camera as it stands now.
  Box OnScreen() const {
    const Camera& camera = *fit->object().GetComponent<Camera>();
    Box b;
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
      const Vec3 p = camera.WorldToScreenPoint(sign->board->TransformPoint(corner));
      b.left = std::min(b.left, p.x);
      b.right = std::max(b.right, p.x);
      b.bottom = std::min(b.bottom, p.y);
      b.top = std::max(b.top, p.y);
    }
    return b;
  }

  std::unique_ptr<Engine> engine;
  Ref<CameraFit> fit;
  Ref<ShopSign> sign;
};

struct Shape {
  std::string name;
  int width, height;
};

class ShopSignShapes : public ShopSignTest, public testing::WithParamInterface<Shape> {};

TEST_P(ShopSignShapes, HangsWholeInTheWallBandAboveTheFloor) {
  Build(GetParam().width, GetParam().height);
  const CameraFit::Band& band = fit->wallBand();
  const Box b = OnScreen();
  EXPECT_GE(b.left, band.left);
  EXPECT_LE(b.right, band.right);
  EXPECT_GE(b.bottom, band.bottom);
  EXPECT_LE(b.top, fit->topBarBottom());
  // As large as the band leaves room for: it fills the band's height or its
  // width but for the margins, or stands at its largest.
  const bool tall = b.top - b.bottom > 0.7f * (band.top - band.bottom);
  const bool wide = b.right - b.left > 0.85f * (band.right - band.left);
  const bool largest = sign->sign->localScale().x > sign->maxScale - 1e-4f;
  EXPECT_TRUE(tall || wide || largest)
      << "a sign of " << b.right - b.left << " x " << b.top - b.bottom << " px in a band of "
      << band.right - band.left << " x " << band.top - band.bottom;
  const float boardBottom = sign->board->TransformPoint({0, -0.5f, 0}).y;
  EXPECT_GE(boardBottom, sign->floorY - 0.01f) << "the board sinks below where the floor shows";
  EXPECT_LE(sign->sign->position().z, sign->planeZ + 1e-4f) << "the sign hangs behind the wall";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShopSignShapes,
                         testing::Values(Shape{"portrait_9x16", 720, 1280},
                                         Shape{"portrait_9x19_5", 591, 1280}, Shape{"tablet_3x4", 960, 1280},
                                         Shape{"landscape_16x9", 1280, 720},
                                         Shape{"landscape_phone_844x390", 844, 390},
                                         Shape{"landscape_phone_2340x1080", 2340, 1080}),
                         [](const auto& shape) { return shape.param.name; });

TEST_F(ShopSignTest, StaysWhereItHangsWhileTheCameraFliesOff) {
  Build(720, 1280);
  const Vec3 hung = sign->sign->position();
  fit->object().SetPosition(fit->object().position() + Vec3{2, 3, 4});
  engine->Step(1.0f / 60, {});
  const Vec3 now = sign->sign->position();
  EXPECT_FLOAT_EQ(now.x, hung.x);
  EXPECT_FLOAT_EQ(now.y, hung.y);
  EXPECT_FLOAT_EQ(now.z, hung.z);
  // A new screen shape hangs it again.
  engine->SetScreenSize(1280, 720);
  engine->Step(1.0f / 60, {});
  EXPECT_NE(sign->sign->position().y, hung.y);
}

TEST_P(ShopSignShapes, DrawsUpOutOfSightWhileProductsGatherAndComesBack) {
  Build(GetParam().width, GetParam().height);
  const Box hung = OnScreen();
  const auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine->Step(1.0f / 60, {});
  };
  sign->MakeRoom(1.0f);
  run(ShopSign::kRiseTime / 2);
  EXPECT_GT(sign->drawnUp(), 0);
  EXPECT_LT(sign->drawnUp(), 1);
  run(ShopSign::kRiseTime);
  EXPECT_EQ(sign->drawnUp(), 1);
  EXPECT_GE(OnScreen().bottom, static_cast<float>(GetParam().height)) << "the board still shows";
  // Asking again while it is up keeps it up for as long from then on.
  sign->MakeRoom(1.0f);
  run(0.9f);
  EXPECT_EQ(sign->drawnUp(), 1);
  run(0.1f + ShopSign::kDropTime + 0.05f);
  EXPECT_EQ(sign->drawnUp(), 0);
  const Box back = OnScreen();
  EXPECT_NEAR(back.bottom, hung.bottom, 0.01f);
  EXPECT_NEAR(back.left, hung.left, 0.01f);
}

TEST_F(ShopSignTest, KeepsClearOfShelvesReachingIntoTheBand) {
  Build(720, 1280);
  const Box free = OnScreen();
  // A shelf off to the right at the band's height, as a swipe level has.
  std::vector<Vec3> shelf;
  for (int i = 0; i < 8; ++i)
    shelf.push_back({i & 1 ? 9.0f : 2.0f, i & 2 ? 7.0f : 3.0f, i & 4 ? 8.0f : 6.0f});
  Build(720, 1280, shelf);
  const Camera& camera = *fit->object().GetComponent<Camera>();
  float shelfLeft = 1e30f;
  for (const Vec3& p : shelf) shelfLeft = std::min(shelfLeft, camera.WorldToScreenPoint(p).x);
  ASSERT_LT(shelfLeft, free.right) << "the shelf does not reach the sign's place";
  EXPECT_LE(OnScreen().right, shelfLeft);
}

}  // namespace
}  // namespace sw
