#pragma once

#include <utility>
#include <vector>

#include "core/Ref.h"
#include "core/Rgba.h"
#include "core/SceneComponent.h"

namespace sw {

class Image;
class Text;
class Widget;

// High-contrast labels for the interface below its object, while the player
// asks for them: every text white with a dark rim, the panels behind texts
// dark and opaque, and every button kept in its own bright colour with a
// dark border, so that it still reads as a button that can be pressed.
// Icons, bars and light parts (a toggle's knob) keep their colours. The
// colours the scene was built with come back when the setting is switched
// off.
class InterfaceContrast : public SceneComponent {
  SW_COMPONENT(InterfaceContrast)
 public:
  // How much of a panel's colour stays, and the least opacity it gets.
  static constexpr float kPanelShade = 0.35f;
  static constexpr float kPanelAlpha = 0.96f;
  // A text's rim with high contrast, in ems, at the least.
  static constexpr float kTextRim = 0.08f;
  static constexpr Rgba kBorder{0.04f, 0.04f, 0.07f, 1};

  // A widget's colour with high-contrast labels; a button's panel keeps its
  // colour.
  static Rgba HighContrast(const Widget& widget, Rgba built);
  // A panel that a button presses.
  static bool IsButtonPanel(const Widget& widget);

  void Apply();

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  struct Built {
    Ref<Widget> widget;
    Rgba color;
    Rgba outline;
    float outlineWidth = 0;
  };
  // A button's border: a ring the size of its panel, on an object of its own.
  struct Border {
    Ref<Image> panel;
    Ref<Image> ring;
  };
  void Gather(SceneObject& o);

  std::vector<Built> built_;
  std::vector<Border> borders_;
};

}  // namespace sw
