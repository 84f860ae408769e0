#include "core/Scene.h"
#include "core/SceneObject.h"
#include "presentation/TriggerInfoScript.h"

#include <gtest/gtest.h>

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
  ASSERT_TRUE(button->onClick.Invoke());
  EXPECT_FALSE(marker->object().activeSelf());
  EXPECT_TRUE(area->activeSelf());
  EXPECT_TRUE(marker->object().child(0)->activeSelf());
  EXPECT_FALSE(marker->object().child(0)->activeInHierarchy());
}

}  // namespace
}  // namespace sw
