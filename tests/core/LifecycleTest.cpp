/*
 * Pins down which lifecycle calls a component receives, and in what order, as scenes are built,
 * stepped, switched on and off, and filled with deferred content. Build hands a function to a new
 * Engine, which runs it as the scene factory; recorders then log to calls_, and Take returns and
 * clears what was logged since the last Take. Step drives one frame: starts, then fixed steps,
 * updates and late updates. Build has to come first in a test, since engine_ is null until then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Scene.h"

namespace sw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public ::testing::Test {
 protected:
  // Builds the scene through the factory, so the build-time calls are seen.
  // Unless a test asks for them, no fixed steps run.
  void Build(const std::function<void(Scene&)>& build, EngineConfig config = WithFixedStep(100.0f)) {
    // The build function runs before this assignment is done, so it has to use the Scene it is
    // given and not engine_.
    engine_ = std::make_unique<Engine>(Services{}, build, config);
  }
  std::vector<std::string> Take() { return std::exchange(calls_, {}); }
  void Step(float dt = 0.02f) { engine_->Step(dt, kNoInput); }

  // Outlives engine_, being declared first, so the recorders' pointer to it stays valid while the
  // engine is torn down.
  std::vector<std::string> calls_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(LifecycleTest, SceneBuildThenFirstFramesRunPhasesInCreationOrder) {
  Build(
      [&](Scene& s) {
        SceneObject& a = s.CreateObject("a");
        AddRecorder(a, calls_, "a1");
        AddRecorder(s.CreateObject("b"), calls_, "b");
        AddRecorder(s.CreateObject("c", &a), calls_, "c");
        // Added to the first object but last of all, which shows that the order goes by component
        // creation and not by object.
        AddRecorder(a, calls_, "a2");
      },
      WithFixedStep(0.02f));
  EXPECT_THAT(Take(), ElementsAre("a1:create", "a1:enable", "b:create", "b:enable", "c:create", "c:enable",
                                  "a2:create", "a2:enable"));

  // One frame of 0.02 holds exactly one fixed step of 0.02, which runs after the starts and before
  // the updates.
  Step(0.02f);
  EXPECT_THAT(Take(), ElementsAre("a1:start", "b:start", "c:start", "a2:start",      //
                                  "a1:fixed", "b:fixed", "c:fixed", "a2:fixed",      //
                                  "a1:update", "b:update", "c:update", "a2:update",  //
                                  "a1:late", "b:late", "c:late", "a2:late"));

  // Too short for a fixed step; starts never repeat.
  Step(0.01f);
  EXPECT_THAT(Take(), ElementsAre("a1:update", "b:update", "c:update", "a2:update",  //
                                  "a1:late", "b:late", "c:late", "a2:late"));
}

TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilActivatedAndStartsOnce) {
  SceneObject* off = nullptr;
  Build([&](Scene& s) {
    off = &s.CreateObject("off");
    off->SetActive(false);
    AddRecorder(*off, calls_, "o");
  });
  Step();
  EXPECT_THAT(Take(), IsEmpty());

  off->SetActive(true);
  // Outside a frame, create and enable come at once from SetActive; start waits for the next Step.
  EXPECT_THAT(Take(), ElementsAre("o:create", "o:enable"));
  Step(0.01f);
  EXPECT_THAT(Take(), ElementsAre("o:start", "o:update", "o:late"));

  off->SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("o:disable"));
  Step();
  EXPECT_THAT(Take(), IsEmpty());

  off->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("o:enable"));
  Step(0.01f);
  // Create and start belong to the first activation only, so a second one brings just enable and
  // then the frame calls.
  EXPECT_THAT(Take(), ElementsAre("o:update", "o:late"));
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchyAndTheChildsOwnFlag) {
  SceneObject *parent = nullptr, *shown = nullptr;
  Build([&](Scene& s) {
    parent = &s.CreateObject("parent");
    shown = &s.CreateObject("shown", parent);
    SceneObject& hidden = s.CreateObject("hidden", parent);
    hidden.SetActive(false);
    AddRecorder(*shown, calls_, "shown");
    AddRecorder(hidden, calls_, "hidden");
    // The recorders were added while the parent was still active, yet nothing is logged: calls are
    // held back until the build function has returned and then follow the final state.
    parent->SetActive(false);
  });
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(shown->activeInHierarchy());
  // The child's own flag is untouched by its parent; only the combined state changes.
  EXPECT_TRUE(shown->activeSelf());

  parent->SetActive(true);
  // The hidden child stays silent because its own flag is still off.
  EXPECT_THAT(Take(), ElementsAre("shown:create", "shown:enable"));

  // Moving an active object under an inactive parent takes it out of the hierarchy.
  SceneObject& box = engine_->scene().CreateObject("box");
  box.SetActive(false);
  shown->SetParent(&box);
  EXPECT_THAT(Take(), ElementsAre("shown:disable"));
}

TEST_F(LifecycleTest, SwitchingAComponentOffAndOn) {
  Recorder* r = nullptr;
  Build([&](Scene& s) { r = &AddRecorder(s.CreateObject("o"), calls_, "o"); });
  Take();
  Step(0.01f);
  Take();

  r->SetEnabled(false);
  EXPECT_THAT(Take(), ElementsAre("o:disable"));
  EXPECT_FALSE(r->isActiveAndEnabled());
  Step();
  EXPECT_THAT(Take(), IsEmpty());

  r->SetEnabled(true);
  // Only enable is logged, as the component was created and started before it was switched off.
  EXPECT_THAT(Take(), ElementsAre("o:enable"));
}

TEST_F(LifecycleTest, ComponentSwitchedOffBeforeItsFirstFrameStartsWhenSwitchedOn) {
  Recorder* r = nullptr;
  Build([&](Scene& s) {
    r = &AddRecorder(s.CreateObject("o"), calls_, "o");
    // Switched off within the build, so no enable or disable pair is logged, only create.
    r->SetEnabled(false);
  });
  // Created with its object, but not enabled.
  EXPECT_THAT(Take(), ElementsAre("o:create"));
  Step(0.01f);
  EXPECT_THAT(Take(), IsEmpty());
  r->SetEnabled(true);
  Step(0.01f);
  // The frame spent switched off did not use up the start. The enable entry comes from SetEnabled,
  // the other three from the Step after it.
  EXPECT_THAT(Take(), ElementsAre("o:enable", "o:start", "o:update", "o:late"));
}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameWaitsForTheNextFrame) {
  Build([&](Scene& s) {
    AddRecorder(s.CreateObject("first"), calls_, "first");
    auto& hook = s.CreateObject("spawner").AddComponent<Hook>();
    hook.onUpdate = [&](Hook& h) {
      // Frame count is 1 during the first Step, so exactly one object is spawned.
      if (h.engine().clock().frameCount == 1) AddRecorder(h.scene().CreateObject("late"), calls_, "new");
    };
    AddRecorder(s.CreateObject("last"), calls_, "last");
  });
  Take();
  Step(0.01f);
  // The new recorder is created and enabled on the spot, between the spawner's turn and that of
  // "last", but gets neither update nor late update in this frame.
  EXPECT_THAT(Take(), ElementsAre("first:start", "last:start", "first:update", "new:create", "new:enable",
                                  "last:update", "first:late", "last:late"));
  Step(0.01f);
  // Its start comes ahead of all updates, and from then on it runs last, as the newest component.
  EXPECT_THAT(Take(), ElementsAre("new:start", "first:update", "last:update", "new:update", "first:late",
                                  "last:late", "new:late"));
}

TEST_F(LifecycleTest, ObjectActivatedDuringAStartStartsInTheSamePass) {
  SceneObject* off = nullptr;
  Build([&](Scene& s) {
    off = &s.CreateObject("off");
    off->SetActive(false);
    AddRecorder(*off, calls_, "o");
    // The opener was created after the object it activates, so a single walk in creation order
    // would already be past that object; the start pass has to pick it up all the same.
    s.CreateObject("opener").AddComponent<Hook>().onStart = [&](Hook&) { off->SetActive(true); };
  });
  Step(0.01f);
  EXPECT_THAT(Take(), ElementsAre("o:create", "o:enable", "o:start", "o:update", "o:late"));
}

TEST_F(LifecycleTest, DeferredContentIsBuiltOnFirstActivationInItsPlaceOfCreationOrder) {
  SceneObject* root = nullptr;
  // Lives in the test body because the content function holds a reference to it and runs long
  // after the build function has returned.
  int builds = 0;
  Build([&](Scene& s) {
    AddRecorder(s.CreateObject("before"), calls_, "before");
    root = &s.CreateObject("root");
    AddRecorder(*root, calls_, "root");
    root->SetActive(false);
    root->DeferContent([&](SceneObject& r) {
      ++builds;
      SceneObject& child = r.scene().CreateObject("child", &r);
      AddRecorder(child, calls_, "inner");
      // Added after the child's recorder on purpose: create, enable and start go root2 before
      // inner, by hierarchy, while update and late update go inner before root2, by creation.
      AddRecorder(r, calls_, "root2");
    });
    AddRecorder(s.CreateObject("after"), calls_, "after");
  });
  // Uses up the starts of "before" and "after", so that the list after activation holds only the
  // starts of the root and its content.
  Step();
  Take();
  EXPECT_EQ(builds, 0);
  EXPECT_EQ(root->childCount(), 0u);
  EXPECT_TRUE(root->contentDeferred());

  // Built whole before anything of it is enabled, then enabled in hierarchy order.
  root->SetActive(true);
  EXPECT_EQ(builds, 1);
  EXPECT_THAT(Take(), ElementsAre("root:create", "root:enable", "root2:create", "root2:enable",
                                  "inner:create", "inner:enable"));
  Step();
  // The content runs where it would have if built with the scene: after the
  // root's own component, before what was created after the root.
  EXPECT_THAT(Take(), ElementsAre("root:start", "root2:start", "inner:start", "before:update", "root:update",
                                  "inner:update", "root2:update", "after:update", "before:late", "root:late",
                                  "inner:late", "root2:late", "after:late"));

  root->SetActive(false);
  root->SetActive(true);
  // The content function runs on the first activation only; switching off and on again keeps what
  // was built.
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(root->childCount(), 1u);
}

// A released object keeps what it had before the build and nothing of the
// content; built again, the content runs in its first place once more.
TEST_F(LifecycleTest, ReleasedContentIsDeletedAndBuiltAfreshInItsPlace) {
  SceneObject* root = nullptr;
  int builds = 0;
  Build([&](Scene& s) {
    AddRecorder(s.CreateObject("before"), calls_, "before");
    root = &s.CreateObject("root");
    AddRecorder(*root, calls_, "root");
    root->SetActive(false);
    root->DeferContent([&](SceneObject& r) {
      ++builds;
      AddRecorder(r.scene().CreateObject("child", &r), calls_, "inner");
      AddRecorder(r, calls_, "root2");
    });
    AddRecorder(s.CreateObject("after"), calls_, "after");
  });
  Scene& scene = engine_->scene();
  // Counted before the content exists, as the baseline that a release has to return to.
  const size_t atRest = scene.componentCount();
  root->SetActive(true);
  Step();
  Ref<SceneObject> child = root->child(0);

  // Released while active, or active again by the end of the step: kept.
  scene.ReleaseContent(*root);
  Step();
  root->SetActive(false);
  // Asked for while inactive, but the object is active again before the Step that would carry it
  // out, so the request lapses.
  scene.ReleaseContent(*root);
  root->SetActive(true);
  Step();
  EXPECT_TRUE(child);
  EXPECT_EQ(builds, 1);

  root->SetActive(false);
  scene.ReleaseContent(*root);
  // Drops the disable calls from switching the root off, so the next list shows that the deletion
  // itself logs nothing more.
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("before:update", "after:update", "before:late", "after:late"));
  EXPECT_FALSE(child);
  EXPECT_EQ(root->childCount(), 0u);
  ASSERT_EQ(root->components().size(), 1u);  // the recorder added before the build
  EXPECT_EQ(scene.componentCount(), atRest);
  // The content function is kept after a release, ready for the next activation.
  EXPECT_TRUE(root->contentDeferred());
  scene.ReleaseContent(*root);  // nothing built: nothing to give back
  Step();
  Take();

  root->SetActive(true);
  EXPECT_EQ(builds, 2);
  // The root's own recorder survived the release and is only enabled again, while root2 and inner
  // are new components and go through create once more.
  EXPECT_THAT(Take(),
              ElementsAre("root:enable", "root2:create", "root2:enable", "inner:create", "inner:enable"));
  Step();
  // For the same reason root has no start here. The rebuilt content still updates between "before"
  // and "after", although its components are now the newest in the scene.
  EXPECT_THAT(Take(), ElementsAre("root2:start", "inner:start", "before:update", "root:update",
                                  "inner:update", "root2:update", "after:update", "before:late", "root:late",
                                  "inner:late", "root2:late", "after:late"));
}

TEST_F(LifecycleTest, OnlyLiveComponentsAreWalkedAndATurnStillFollowsCreationOrder) {
  SceneObject *early = nullptr, *late = nullptr, *off = nullptr;
  Build([&](Scene& s) {
    early = &s.CreateObject("early");
    AddRecorder(*early, calls_, "early");
    // Sits between early and late in creation order, so during its update the first has had its
    // turn and the second has not.
    auto& hook = s.CreateObject("hook").AddComponent<Hook>();
    late = &s.CreateObject("late");
    AddRecorder(*late, calls_, "late");
    off = &s.CreateObject("off");
    AddRecorder(*off, calls_, "off");
    off->SetActive(false);
    hook.onUpdate = [&](Hook&) {
      if (calls_.empty()) return;
      // Switched back on during the phase: the later one still gets its
      // turn in this frame, the earlier one has missed it.
      early->SetActive(false);
      early->SetActive(true);
      late->SetActive(false);
      late->SetActive(true);
    };
  });
  // Early, hook and late.
  EXPECT_EQ(engine_->scene().liveComponents().size(), 3u);  // not the inactive one
  Step();
  Take();
  calls_.push_back("go");
  Step();
  // Early had its update before the hook ran and gets no second one when switched back on; late is
  // switched before its turn and updates once. Both are live again in time for the late update.
  EXPECT_THAT(Take(), ElementsAre("go", "early:update", "early:disable", "early:enable", "late:disable",
                                  "late:enable", "late:update", "early:late", "late:late"));
}

TEST_F(LifecycleTest, TemplatesReceiveNoCalls) {
  Build([&](Scene& s) {
    SceneObject& t = s.CreateTemplate("template");
    AddRecorder(t, calls_, "t");
    // A child made with CreateObject under a template counts as part of the template and stays
    // silent too.
    AddRecorder(s.CreateObject("child", &t), calls_, "tc");
  });
  Step();
  EXPECT_THAT(Take(), IsEmpty());
  // Searches pass over templates as well, though both recorders exist.
  EXPECT_EQ(engine_->scene().FindComponent<Recorder>(), nullptr);
}

}  // namespace
}  // namespace sw::test
