/*
 * Drives a TriggerInfoScript inside a running Engine in two ways: through a button binding that
 * names its Hide operation as a string, and through physics that reports a box moving into its
 * trigger volume. Each scene is built in the engine's callback, which stores Refs to the objects
 * the test needs later.
 */
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "presentation/TriggerInfoScript.h"

#include <gtest/gtest.h>

#include "core/BoxCollider.h"
#include "core/Engine.h"
#include "core/Widgets.h"

namespace sw {
namespace {

TEST(TriggerInfoScriptTest, HideDeactivatesOnlyTheMarkerObject) {
  Ref<TriggerInfoScript> marker;
  Ref<SceneObject> area;
  Ref<Button> button;
  Engine engine(Services{}, [&](Scene& s) {
    area = &s.CreateObject("area");
    SceneObject& markerObject = s.CreateObject("marker", area.get());
    marker = &markerObject.AddComponent<TriggerInfoScript>();
    s.CreateObject("marker child", &markerObject);
    button = &s.CreateObject("hide button").AddComponent<Button>();
    button->onClick = {marker, "Hide", std::nullopt};
  });
  engine.Step(1.0f / 60, InputState{});
  EXPECT_EQ(marker->exitData, -1);
  // Asserted rather than expected, because the checks below mean nothing if the binding called no
  // operation.
  ASSERT_TRUE(button->onClick.Invoke());
  EXPECT_FALSE(marker->object().activeSelf());
  EXPECT_TRUE(area->activeSelf());
  // Hiding clears the marker's own flag only: the child keeps activeSelf true and is inactive
  // through its parent.
  EXPECT_TRUE(marker->object().child(0)->activeSelf());
  EXPECT_FALSE(marker->object().child(0)->activeInHierarchy());
}

struct EnterCase {
  const char* what;
  bool hideOnEnter;
  bool enteringIsTrigger;
  size_t entries;  // after entering, leaving and entering again
};

// A solid box that comes into the marker's volume is announced with the
// marker's kind and data; leaving and coming back announces it again unless
// the marker hid itself. Another trigger volume does not enter.
TEST(TriggerInfoScriptTest, ASolidBoxEnteringIsAnnounced) {
  const EnterCase cases[] = {
      {"every entry", false, false, 2},
      {"hidden after the first", true, false, 1},
      {"a trigger volume is no one", false, true, 0},
  };
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<TriggerInfoScript> marker;
    Ref<SceneObject> box;
    Engine engine(Services{}, [&](Scene& s) {
      SceneObject& m = s.CreateObject("marker");
      m.AddComponent<BoxCollider>().isTrigger = true;
      marker = &m.AddComponent<TriggerInfoScript>();
      marker->type = TriggerInfoScript::TriggerType::Finish;
      marker->enterData = 7;
      marker->strData = "SALE";
      marker->hideOnEnter = c.hideOnEnter;
      box = &s.CreateObject("box");
      box->SetPosition({5, 0, 0});
      box->AddComponent<BoxCollider>().isTrigger = c.enteringIsTrigger;
    });
    std::vector<TriggerInfoScript::Entered> entries;
    // Connected before the first step, so no entry can be missed.
    marker->entered.Connect(*marker, [&](const TriggerInfoScript::Entered& e) { entries.push_back(e); });
    // Several frames at each place, so a fixed step with its physics runs.
    const auto step = [&](Vec3 at) {
      box->SetPosition(at);
      for (int i = 0; i < 4; ++i) engine.Step(1.0f / 60, InputState{});
    };
    // Away, in, away, in: the overlaps at x = 0.5 and x = 0 give the two entries of the first
    // case. In the second case the marker hides at the first overlap, so the return to x = 0 adds
    // nothing.
    step({5, 0, 0});
    step({0.5f, 0, 0});
    step({5, 0, 0});
    step({0, 0, 0});
    EXPECT_EQ(entries.size(), c.entries);
    EXPECT_EQ(marker->object().activeSelf(), !c.hideOnEnter);
    // The trigger volume case records nothing, so there is no entries[0] to read.
    if (entries.empty()) continue;
    EXPECT_EQ(entries[0].type, TriggerInfoScript::TriggerType::Finish);
    EXPECT_EQ(entries[0].enterData, 7);
    EXPECT_EQ(entries[0].exitData, -1);
    EXPECT_EQ(entries[0].strData, "SALE");
    EXPECT_EQ(entries[0].marker.get(), &marker->object());
    EXPECT_EQ(entries[0].entering.get(), box.get());
  }
}

}  // namespace
}  // namespace sw
