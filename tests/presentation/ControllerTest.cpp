/*
 * Checks that the static Controller::Instance follows whichever controller became active last.
 * Both are added in the engine's scene callback, but the second sits on an inactive object, so
 * Instance names the first until the test activates that object.
 */
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "presentation/Controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Engine.h"

namespace sw {
namespace {

TEST(ControllerTest, RegistersWhenCreatedAndKeepsItsSettings) {
  Ref<Controller> first;
  Ref<Controller> second;
  Engine engine(Services{}, [&](Scene& s) {
    first = &s.CreateObject("swipe").AddComponent<Controller>();
    first->limitVals = true;
    first->mediaColors = {Rgba::Red()};
    SceneObject& later = s.CreateObject("later swipe");
    later.SetActive(false);
    second = &later.AddComponent<Controller>();
  });
  EXPECT_EQ(Controller::Instance.get(), first.get());
  // Half a second of frames shows that running leaves the settings alone.
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60, InputState{});
  EXPECT_TRUE(first->limitVals);
  EXPECT_EQ(first->mediaColors.size(), 1u);
  // Created only once its object first becomes active.
  second->object().SetActive(true);
  EXPECT_EQ(Controller::Instance.get(), second.get());
}

}  // namespace
}  // namespace sw
