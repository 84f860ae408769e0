#pragma once

#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

class Engine;

// Places an interface element relative to the screen: a point at a fraction
// of the screen's width and height plus an offset, with offset, size and font
// size given for a 1080x1920 screen and scaled to the real one; font sizes
// also follow the player's text size. It re-applies every frame so the
// layout follows a resized window and the setting.
class ScreenAnchor : public SceneComponent {
  SW_COMPONENT(ScreenAnchor)
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  float anchorX = 0.5f;
  float anchorY = 0.5f;
  Vec3 offset;             // reference pixels
  Vec3 baseSize;           // reference pixels; zero leaves the widgets' size alone
  float baseFontSize = 0;  // reference pixels; zero leaves text size alone
  // The widgets take the whole screen whatever its shape (the dim behind a
  // panel), instead of `baseSize`.
  bool fillScreen = false;

  // Reference pixels to screen pixels: the smaller of the two axis ratios,
  // so nothing is cut off on wide or tall screens.
  static float UiScale(const Engine& engine);
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void OnUpdate() override { Apply(); }
};

}  // namespace sw
