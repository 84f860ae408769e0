/*
 * Checks when four components of the print station put themselves into their static shared
 * reference. One table drives one loop: a component is built switched off, then enabled, then run
 * for one frame, and after each stage the reference is compared with the new component. The moment
 * in the table decides at which stage the two must first be equal.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "print/PaperRenderTextureScript.h"
#include "print/PaperScript.h"
#include "print/ProductLineScript.h"
#include "print/ScreenScript.h"

namespace sw {
namespace {

enum class Moment { Created, Enabled, Started };

struct RegistrationCase {
  const char* name;
  Moment moment;
  std::function<SceneComponent&(SceneObject&)> add;
  // Reads the static reference anew at each call, because it changes while the case runs.
  std::function<SceneComponent*()> shared;
};

template <typename T>
SceneComponent& Add(SceneObject& o) {
  return o.AddComponent<T>();
}

// Each print station component becomes its scene's shared reference at its
// own moment of the lifecycle: when created, enabled or started.
TEST(PrintStationRegistration, EachComponentRegistersAtItsMoment) {
  const RegistrationCase cases[] = {
      {"ScreenScript", Moment::Enabled,
       [](SceneObject& o) -> SceneComponent& {
         o.AddComponent<Text>();
         return o.AddComponent<ScreenScript>();
       },
       [] { return static_cast<SceneComponent*>(ScreenScript::Instance.get()); }},
      {"PaperScript", Moment::Created, &Add<PaperScript>,
       [] { return static_cast<SceneComponent*>(PaperScript::Instance.get()); }},
      {"PaperRenderTextureScript", Moment::Created, &Add<PaperRenderTextureScript>,
       [] { return static_cast<SceneComponent*>(PaperRenderTextureScript::Instamce.get()); }},
      {"ProductLineScript", Moment::Started, &Add<ProductLineScript>,
       [] { return static_cast<SceneComponent*>(ProductLineScript::Instance.get()); }},
  };
  for (const RegistrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled by the scene callback while the engine is constructed; the ASSERT_NE below confirms
    // that before it is used.
    SceneComponent* made = nullptr;
    // Built switched off: it is created, its enabling waits.
    Engine engine(Services{}, [&](Scene& s) {
      made = &c.add(s.CreateObject("station"));
      made->SetEnabled(false);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(c.shared() == made, c.moment == Moment::Created);
    made->SetEnabled(true);
    // A component that registers on start must still be absent here: enabling alone is not enough,
    // and the frame run by Step below brings it about.
    EXPECT_EQ(c.shared() == made, c.moment != Moment::Started);
    engine.Step(1.0f / 64, InputState{});
    EXPECT_EQ(c.shared(), made);
  }
}

}  // namespace
}  // namespace sw
