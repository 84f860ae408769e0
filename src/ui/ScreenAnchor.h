#pragma once

#include <optional>

#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

class Engine;

// Places an interface element relative to the screen: a point at a fraction
// of the screen's width and height plus an offset, with offset, size and font
// size given in reference pixels (see InterfaceScale) and scaled to the real
// screen; font sizes also follow the player's text size. A landscape screen
// may place the element elsewhere (`wide`). An element under another
// anchored element follows its scale: its place, taken from where the
// parent rests, is scaled about where the parent stands, so a card popping
// in brings its contents along, a button's label on its button. It
// re-applies every frame so the layout follows a resized window and the
// setting.
class ScreenAnchor : public SceneComponent {
  SW_COMPONENT(ScreenAnchor)
 public:
  struct Place {
    float anchorX = 0.5f;
    float anchorY = 0.5f;
    Vec3 offset;  // reference pixels
    Vec3 size;    // reference pixels; zero keeps `baseSize`
  };

  float anchorX = 0.5f;
  float anchorY = 0.5f;
  Vec3 offset;             // reference pixels
  Vec3 baseSize;           // reference pixels; zero leaves the widgets' size alone
  float baseFontSize = 0;  // reference pixels; zero leaves text size alone
  // The widgets take the whole screen whatever its shape (the dim behind a
  // panel), instead of `baseSize`.
  bool fillScreen = false;
  // The widgets span the screen's width, `baseSize.y` tall (a bar).
  bool fillWidth = false;
  // Where the element goes on a landscape screen, when not where it goes on
  // a portrait one.
  std::optional<Place> wide;
  // The anchor is a point of the banner's band (see CameraFit) instead of
  // the screen, and the element shrinks to fit the band if it is larger.
  bool inBannerBand = false;
  // The rows of a list (a menu's labels): the texts of the anchors under one
  // parent that set this share one size, the player's text size or the
  // largest below it at which every one of them fits its box on one line,
  // so that no row stands out larger or smaller than the others.
  bool fitTogether = false;

  // Reference pixels to screen pixels.
  static float UiScale(const Engine& engine);
  void Apply();
  // Where the element stands when no ancestor is scaled (screen pixels).
  Vec3 restPosition() const { return rest_; }
  // How much of the player's text size this anchor's text keeps to fit its
  // box on one line (1: all of it).
  float OwnTextFit(float textScale) const;

 protected:
  void OnEnable() override { Apply(); }
  void OnUpdate() override { Apply(); }

 private:
  Vec3 rest_;
};

}  // namespace sw
