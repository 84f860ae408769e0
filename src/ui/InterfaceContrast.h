#pragma once

#include <utility>
#include <vector>

#include "core/Ref.h"
#include "core/Rgba.h"
#include "core/SceneComponent.h"

namespace sw {

class Widget;

// High-contrast labels for the interface below its object, while the player
// asks for them: every text white, and the panels and buttons behind them
// dark and opaque. Icons, bars and light parts (a toggle's knob) keep their
// colours. The colours the scene was built with come back when the setting
// is switched off.
class InterfaceContrast : public SceneComponent {
  SW_COMPONENT(InterfaceContrast)
 public:
  // How much of a panel's colour stays, and the least opacity it gets.
  static constexpr float kPanelShade = 0.35f;
  static constexpr float kPanelAlpha = 0.96f;

  // A widget's look with high-contrast labels.
  static Rgba HighContrast(const Widget& widget, Rgba built);

  void Apply();

 protected:
  void OnStart() override;

 private:
  std::vector<std::pair<Ref<Widget>, Rgba>> built_;
};

}  // namespace sw
