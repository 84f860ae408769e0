/*
 * Checks world poses, reparenting and component lookups in a tree of scene objects, and that a run
 * can be repeated from its seed. The fixture's parent is moved, turned and scaled at once, so a
 * world position that leaves out any of the three comes out with different numbers. Poses are
 * compared with a small tolerance because rotations round; the repeated run is compared exactly.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Scene.h"

namespace sw::test {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class HierarchyTest : public ::testing::Test {
 protected:
  HierarchyTest() : engine_(MakeEngine()), scene_(engine_->scene()) {
    parent_ = &scene_.CreateObject("parent");
    parent_->SetLocalPosition({10, 0, 0});
    parent_->SetLocalRotation(Quat::Euler(0, 90, 0));
    parent_->SetLocalScale({2, 2, 2});
    child_ = &scene_.CreateObject("child", parent_);
    child_->SetLocalPosition({0, 0, 1});
  }
  std::unique_ptr<Engine> engine_;
  Scene& scene_;
  SceneObject* parent_;
  SceneObject* child_;
};

TEST_F(HierarchyTest, WorldPoseComposesPositionRotationAndScale) {
  // Local +z turned a quarter about y points along +x, doubled by the scale.
  ExpectNear(child_->position(), {12, 0, 0});
  ExpectNear(child_->lossyScale(), {2, 2, 2});
  child_->SetPosition({10, 4, 0});
  // The new offset from the parent, {0, 4, 0}, lies on the axis of its turn, so only the scale is
  // undone: 4 / 2 gives 2.
  ExpectNear(child_->localPosition(), {0, 2, 0});
  ExpectNear(parent_->InverseTransformPoint(parent_->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(HierarchyTest, ReparentingKeepsOrDropsTheWorldPose) {
  SceneObject& other = scene_.CreateObject("other");
  other.SetLocalPosition({0, 5, 0});
  const Vec3 world = child_->position();
  // With true the local pose is recomputed: under an unscaled parent the child has to take on the
  // scale of 2 itself to look the same.
  child_->SetParent(&other, true);
  EXPECT_EQ(child_->parent(), &other);
  ExpectNear(child_->position(), world);
  ExpectNear(child_->lossyScale(), {2, 2, 2});
  EXPECT_TRUE(parent_->children().empty());

  // With false the local numbers stay and the child moves in the world, so the expected position
  // is worked out from them through the new parent.
  child_->SetParent(parent_, false);
  ExpectNear(child_->position(), parent_->TransformPoint(child_->localPosition()));
  EXPECT_EQ(child_->siblingIndex(), 0);

  child_->SetParent(nullptr, true);
  EXPECT_EQ(child_->parent(), nullptr);
  EXPECT_EQ(scene_.roots().back(), child_);
}

TEST_F(HierarchyTest, ObjectCannotBecomeItsOwnDescendant) {
  // Accepting this would close a loop of parents, and a walk up the tree would never reach a root.
  // The call must leave both links as they were and write to the log.
  parent_->SetParent(child_);
  EXPECT_EQ(parent_->parent(), nullptr);
  EXPECT_EQ(child_->parent(), parent_);
  EXPECT_FALSE(engine_->log().lines().empty());
}

TEST_F(HierarchyTest, ComponentLookupsUpAndDownTheTree) {
  std::vector<std::string> calls;
  Recorder& top = AddRecorder(*parent_, calls, "top");
  SceneObject& grandchild = scene_.CreateObject("grandchild", child_);
  Recorder& deep = AddRecorder(grandchild, calls, "deep");
  // The search begins at the object itself: the grandchild finds its own recorder, while the child
  // has none and goes on to its parent.
  EXPECT_EQ(grandchild.GetComponentInParent<Recorder>(), &deep);
  EXPECT_EQ(child_->GetComponentInParent<Recorder>(), &top);
  EXPECT_EQ(child_->GetComponentInChildren<Recorder>(), &deep);

  grandchild.SetActive(false);
  EXPECT_EQ(child_->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(child_->GetComponentInChildren<Recorder>(true), &deep);
  std::vector<Recorder*> all;
  parent_->GetComponentsInChildren(all, true);
  EXPECT_EQ(all, (std::vector<Recorder*>{&top, &deep}));
  all.clear();
  parent_->GetComponentsInChildren(all);
  EXPECT_EQ(all, (std::vector<Recorder*>{&top}));
}

TEST(EngineRunTest, SameSeedAndStepsReproduceTheRun) {
  // A component that draws from the shared generator every frame.
  class Wanderer : public SceneComponent {
    SW_COMPONENT(Wanderer)
   protected:
    void OnUpdate() override {
      object().SetLocalPosition(object().localPosition() + engine().random().OnUnitSphere() * 0.1f);
    }
  };
  // Each run builds its own engine, so no state of the generator carries over from one to the
  // next.
  auto run = [](uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    Engine engine(
        Services{}, [](Scene& s) { s.CreateObject("w").AddComponent<Wanderer>(); }, config);
    for (int i = 0; i < 100; ++i) engine.Step(1.0f / 60, kNoInput);
    return engine.scene().Find("w")->position();
  };
  EXPECT_EQ(run(5), run(5));
  EXPECT_NE(run(5), run(6));
}

}  // namespace
}  // namespace sw::test
