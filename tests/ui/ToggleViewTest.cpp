/*
 * Builds a track with its knob in a bare engine, switches the toggle on and checks the knob's size
 * and side and the track's colour on three screen sizes.
 */
#include <gtest/gtest.h>

#include "core/Animator.h"
#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/ScreenAnchor.h"
#include "ui/ToggleView.h"

namespace sw {
namespace {

// The knob is drawn at the interface's scale on every screen, beside its track.
TEST(ToggleView, KnobScalesWithTheInterfaceAndSitsOnTheChosenSide) {
  for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{390, 844}, std::pair{720, 1280}}) {
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    // Needs neither services nor a scene factory, because the test makes its objects directly in
    // the engine's scene.
    Engine engine(Services{}, nullptr, config);
    SceneObject& track = engine.scene().CreateObject("track");
    track.SetPosition({200, 300, 0});
    auto& animator = track.AddComponent<Animator>();
    auto& trackImage = track.AddComponent<Image>();
    auto& knobImage = engine.scene().CreateObject("knob", &track).AddComponent<Image>();
    auto& view = track.AddComponent<ToggleView>();
    view.animator = &animator;
    view.track = &trackImage;
    view.knob = &knobImage;
    // Set before the step, since the view places the knob and colours the track while the engine
    // steps.
    animator.SetTrigger("startOn");
    engine.Step(0.02f, {});

    const float s = ScreenAnchor::UiScale(engine);
    EXPECT_FLOAT_EQ(knobImage.size.x, view.knobSize * s) << width << "x" << height;
    // On is the right-hand side: the scaled travel is added to the track's x of 200.
    EXPECT_FLOAT_EQ(knobImage.object().position().x, 200 + view.travel * s);
    EXPECT_EQ(trackImage.color, view.onColor);
  }
}

}  // namespace
}  // namespace sw
