/*
 * Checks copying of object trees, destruction at the end of a frame, and what a Ref reads once its
 * object is gone. Recorder components append their lifecycle calls to the fixture's calls_, and
 * Take empties that list, so an expectation covers the calls since the previous Take. Destroy only
 * marks an object for deletion, so the tests call Step before they expect a reference to read as
 * gone. The last two tests make their own engines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Scene.h"

namespace sw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CopyAndDestroyTest : public ::testing::Test {
 protected:
  // The fixed step of 100 seconds is far above the 0.02 that Step passes, so no "fixed" entries
  // mix into the expected lists.
  CopyAndDestroyTest() : engine_(MakeEngine(WithFixedStep(100.0f))), scene_(engine_->scene()) {}
  std::vector<std::string> Take() { return std::exchange(calls_, {}); }
  void Step() { engine_->Step(0.02f, kNoInput); }

  // Declared before engine_ and so destroyed after it: recorders hold a pointer to this vector,
  // which has to outlive them.
  std::vector<std::string> calls_;
  // Has to stay above scene_, which the constructor binds through engine_.
  std::unique_ptr<Engine> engine_;
  Scene& scene_;
};

TEST_F(CopyAndDestroyTest, CopyTurnsReferencesIntoTheTreeToTheCopyAndKeepsOthers) {
  SceneObject& outside = scene_.CreateObject("outside");
  SceneObject& tmpl = scene_.CreateTemplate("key");
  tmpl.tag = "Key";
  tmpl.layer = Layers::kKeys;
  tmpl.SetLocalScale({2, 2, 2});
  SceneObject& part = scene_.CreateObject("part", &tmpl);
  // Added before the root's recorder, yet the copy's calls below list root first: a copy is
  // brought to life in hierarchy order, not in the order the template's components were added.
  Recorder& partRec = AddRecorder(part, calls_, "part");
  Recorder& root = AddRecorder(tmpl, calls_, "root");
  root.value = 7;
  root.objectRef = &part;
  root.peer = &partRec;
  // One entry for each case: a descendant, an object outside the tree, and the template root
  // itself.
  root.list = {&part, &outside, &tmpl};
  partRec.objectRef = &outside;
  EXPECT_THAT(Take(), IsEmpty());

  SceneObject& parent = scene_.CreateObject("parent");
  Ref<SceneObject> copy = scene_.Instantiate(&tmpl, &parent, {1, 2, 3}, Quat::Euler(0, 90, 0));
  // Stops the test here on failure, because dereferencing an empty Ref below would end the whole
  // process.
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parent(), &parent);
  EXPECT_EQ(copy->name, "key");
  EXPECT_EQ(copy->tag, "Key");
  EXPECT_EQ(copy->layer, Layers::kKeys);
  EXPECT_EQ(copy->localScale(), Vec3(2, 2, 2));
  EXPECT_NEAR(Distance(copy->position(), {1, 2, 3}), 0, 1e-5f);
  EXPECT_FALSE(copy->isTemplate());
  ASSERT_EQ(copy->childCount(), 1u);
  SceneObject* copiedPart = copy->child(0);
  EXPECT_NE(copiedPart, &part);

  auto* copiedRoot = copy->GetComponent<Recorder>();
  ASSERT_NE(copiedRoot, nullptr);
  EXPECT_NE(copiedRoot, &root);
  // The value was assigned after construction, so the copy must take over the component's current
  // fields, not just its constructor arguments.
  EXPECT_EQ(copiedRoot->value, 7);
  EXPECT_EQ(copiedRoot->objectRef.get(), copiedPart);
  EXPECT_EQ(copiedRoot->peer.get(), copiedPart->GetComponent<Recorder>());
  ASSERT_EQ(copiedRoot->list.size(), 3u);
  EXPECT_EQ(copiedRoot->list[0].get(), copiedPart);
  EXPECT_EQ(copiedRoot->list[1].get(), &outside);
  EXPECT_EQ(copiedRoot->list[2].get(), copy.get());
  EXPECT_EQ(copiedPart->GetComponent<Recorder>()->objectRef.get(), &outside);

  // The template itself is untouched.
  EXPECT_EQ(root.objectRef.get(), &part);
  EXPECT_EQ(root.peer.get(), &partRec);

  // The copy's components are created once every reference is in place, and
  // start with the next frame; the template stays silent.
  EXPECT_THAT(Take(), ElementsAre("root:create", "root:enable", "part:create", "part:enable"));
  Step();
  // Label and list pointer were copied too, so the copy writes under the template's labels. If the
  // template ran as well, each entry would appear twice.
  EXPECT_THAT(Take(), ElementsAre("root:start", "part:start", "root:update", "part:update", "root:late",
                                  "part:late"));
}

TEST_F(CopyAndDestroyTest, CopyWithoutPoseKeepsTheLocalPlacement) {
  SceneObject& tmpl = scene_.CreateTemplate("t");
  tmpl.SetLocalPosition({0, 1, 0});
  SceneObject& parent = scene_.CreateObject("parent");
  parent.SetLocalPosition({10, 0, 0});
  Ref<SceneObject> copy = scene_.Instantiate(&tmpl, &parent);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->localPosition(), Vec3(0, 1, 0));
  // The parent's offset is added to the kept local position: (10, 0, 0) + (0, 1, 0) = (10, 1, 0).
  EXPECT_EQ(copy->position(), Vec3(10, 1, 0));
}

TEST_F(CopyAndDestroyTest, CopyOfAMissingTemplateLogsAndAnswersNull) {
  Ref<SceneObject> gone;
  {
    SceneObject& t = scene_.CreateObject("t");
    gone = &t;
    scene_.Destroy(gone);
    // Without this step the object would still be alive and could be copied.
    Step();
  }
  EXPECT_FALSE(scene_.Instantiate(gone, nullptr));
  EXPECT_TRUE(engine_->log().Contains("Instantiate: the template is missing or destroyed"));
}

TEST_F(CopyAndDestroyTest, DestructionTakesEffectAtTheEndOfTheFrame) {
  // Created before the killer, so victim and child get their update in the second frame before
  // Destroy is called; only their late update is lost.
  SceneObject& victim = scene_.CreateObject("victim");
  SceneObject& child = scene_.CreateObject("child", &victim);
  AddRecorder(victim, calls_, "v");
  Recorder& childRec = AddRecorder(child, calls_, "c");
  Ref<SceneObject> victimRef = &victim, childRef = &child;
  Ref<Recorder> recRef = &childRec;

  bool readableDuringFrame = false;
  auto& killer = scene_.CreateObject("killer").AddComponent<Hook>();
  killer.onUpdate = [&](Hook& h) {
    // Acts in the second Step, so the create, enable and start entries are already taken.
    if (h.engine().clock().frameCount != 2) return;
    h.scene().Destroy(victimRef);
    readableDuringFrame = victimRef && childRef && recRef && victimRef->name == "victim";
  };
  Step();
  Take();

  Step();
  EXPECT_TRUE(readableDuringFrame);
  // Destroyed objects miss the rest of the frame and are switched off before deletion.
  EXPECT_THAT(Take(), ElementsAre("v:update", "c:update", "v:disable", "c:disable"));
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_TRUE(victimRef.IsGone());
  EXPECT_EQ(scene_.Find("victim"), nullptr);
  EXPECT_EQ(scene_.Find("child"), nullptr);
  // The scene's only two recorders sat on the victim and its child, so finding none shows that the
  // child went with its parent.
  EXPECT_EQ(scene_.FindComponent<Recorder>(), nullptr);
}

TEST_F(CopyAndDestroyTest, SafeReferencesReadNullAndInvalidCallsOnlyLog) {
  Ref<SceneObject> ref = &scene_.CreateObject("o");
  Ref<SceneObject> never;
  EXPECT_FALSE(never);
  // A Ref that was never set is null but not gone; IsGone tells the two apart.
  EXPECT_FALSE(never.IsGone());

  scene_.Destroy(ref);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_TRUE(ref.IsGone());
  Ref<SceneObject> copied = ref;
  EXPECT_FALSE(copied);

  // A new object may reuse the storage; the old reference still reads as gone.
  Ref<SceneObject> fresh = &scene_.CreateObject("fresh");
  EXPECT_TRUE(fresh);
  EXPECT_FALSE(ref);

  // Emptied so that the count below covers just the two calls that follow, one line each.
  engine_->log().Clear();
  EXPECT_EQ(GetComponentOf<Recorder>(ref), nullptr);
  scene_.Destroy(ref);
  EXPECT_EQ(engine_->log().lines().size(), 2u);
}

TEST(TwoEnginesTest, EachKeepsItsOwnObjectsLogAndCurrentEngineWhileBothRun) {
  auto first = MakeEngine();
  auto second = MakeEngine();
  Ref<SceneObject> a = &first->scene().CreateObject("a");
  Ref<SceneObject> b = &second->scene().CreateObject("b");
  for (int i = 0; i < 3; ++i) {
    first->Step(0.02f, kNoInput);
    second->Step(0.02f, kNoInput);
  }
  EXPECT_EQ(&a->scene(), &first->scene());
  EXPECT_EQ(&b->scene(), &second->scene());

  first->scene().Destroy(Ref<SceneObject>());
  EXPECT_EQ(first->log().lines().size(), 1u);
  EXPECT_TRUE(second->log().lines().empty());

  // Ending one engine leaves the other's references whole; its own read as gone.
  second.reset();
  EXPECT_FALSE(b);
  EXPECT_TRUE(b.IsGone());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "a");
  // The second engine was the last one made and the last one stepped, so the current engine has to
  // fall back to the one that remains.
  EXPECT_EQ(Engine::Current(), first.get());
  Ref<SceneObject> after = &first->scene().CreateObject("after");
  first->Step(0.02f, kNoInput);
  EXPECT_TRUE(after);
  EXPECT_FALSE(b);
}

TEST(RefDeathTest, DereferencingAGoneReferenceStopsWithItsType) {
  auto engine = MakeEngine();
  Ref<SceneObject> ref = &engine->scene().CreateObject("o");
  engine->scene().Destroy(ref);
  engine->Step(0.02f, kNoInput);
  // The statement runs in a child process, and the text is matched against what that process
  // writes to stderr before it dies.
  EXPECT_DEATH((void)ref->name, "missing or destroyed reference");
}

}  // namespace
}  // namespace sw::test
