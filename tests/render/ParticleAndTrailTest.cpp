/*
 * Checks the sampling of a particle burst and the building of a trail's ribbon, without drawing
 * anything. The burst tests share one playing system of 20 particles, speed 3 and duration 1; they
 * set its age directly, so no engine step is needed, and sample it into a fresh list. The ribbon
 * tests pass points, a current time, a lifetime, a width and a view direction straight to the
 * builder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Engine.h"
#include "core/ParticleSystem.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "render/ParticleMotion.h"
#include "render/TrailRibbon.h"

namespace sw {
namespace {

class ParticleMotionTest : public ::testing::Test {
 protected:
  ParticleMotionTest() : engine_(std::make_unique<Engine>(Services{}, SceneFactory{}, EngineConfig{})) {
    system_ = &engine_->scene().CreateObject("burst").AddComponent<ParticleSystem>();
    system_->count = 20;
    system_->speed = 3;
    system_->duration = 1;
    system_->playing = true;
    system_->seed = 42;
  }
  std::vector<ParticleSample> At(float age) {
    system_->age = age;
    std::vector<ParticleSample> out;
    SampleParticles(*system_, out);
    return out;
  }
  std::unique_ptr<Engine> engine_;
  ParticleSystem* system_;
};

TEST_F(ParticleMotionTest, ABurstStartsTogetherAndSpreadsUpwards) {
  const auto start = At(0);
  ASSERT_EQ(start.size(), 20u);
  for (const ParticleSample& s : start) {
    EXPECT_NEAR(s.offset.Length(), 0, 1e-5f);
    EXPECT_GT(s.size, 0);
    EXPECT_EQ(s.alpha, 1);
  }
  for (const ParticleSample& s : At(0.1f)) {
    EXPECT_GT(s.offset.y, 0);
    // A particle may lag behind the system's speed but not outrun it: 3 * 0.1 = 0.3 units at this
    // age.
    EXPECT_LT(s.offset.Length(), system_->speed * 0.1f + 1e-4f);
  }
}

TEST_F(ParticleMotionTest, FadesOutByItsEnd) {
  for (const ParticleSample& s : At(1.0f)) {
    EXPECT_NEAR(s.size, 0, 1e-5f);
    EXPECT_NEAR(s.alpha, 0, 1e-5f);
  }
  system_->playing = false;
  // Half-way through its duration the burst would still be showing, so the empty result comes from
  // the playing flag alone.
  EXPECT_TRUE(At(0.5f).empty());
}

TEST_F(ParticleMotionTest, TheSameSeedDrawsTheSameBurst) {
  const auto a = At(0.4f);
  const auto b = At(0.4f);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].offset, b[i].offset);
  }
  system_->seed = 43;
  const auto c = At(0.4f);
  int moved = 0;
  for (size_t i = 0; i < a.size(); ++i) moved += a[i].offset == c[i].offset ? 0 : 1;
  EXPECT_EQ(moved, 20);
}

TEST(TrailRibbon, TapersFromTheNewestPointToNothing) {
  const std::vector<TrailRenderer::Point> points = {{{0, 0, 0}, 0.0}, {{1, 0, 0}, 0.5}, {{2, 0, 0}, 1.0}};
  const auto ribbon = BuildRibbon(points, 1.0, 1.0f, 0.2f, {0, 0, 1});
  ASSERT_EQ(ribbon.size(), 3u);
  // Width falls with age over the one-second lifetime: at time 1.0 the ages 0, 0.5 and 1 leave
  // 0.2, 0.1 and 0.
  EXPECT_NEAR(Distance(ribbon[2].left, ribbon[2].right), 0.2f, 1e-5f);
  EXPECT_NEAR(Distance(ribbon[1].left, ribbon[1].right), 0.1f, 1e-5f);
  EXPECT_NEAR(Distance(ribbon[0].left, ribbon[0].right), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(ribbon[2].alpha, 1);
  // Facing the viewer: the ribbon spreads across the motion within the view plane.
  EXPECT_NEAR(ribbon[2].left.z, 0, 1e-5f);
  EXPECT_NEAR(ribbon[2].left.x, 2, 1e-5f);
}

TEST(TrailRibbon, NeedsTwoPoints) {
  EXPECT_TRUE(BuildRibbon({{{0, 0, 0}, 0.0}}, 0, 1, 1, {0, 0, 1}).empty());
  EXPECT_TRUE(BuildRibbon({}, 0, 1, 1, {0, 0, 1}).empty());
}

}  // namespace
}  // namespace sw
