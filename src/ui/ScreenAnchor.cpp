#include "ui/ScreenAnchor.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"

namespace sw {

float ScreenAnchor::UiScale(const Engine& engine) {
  return std::min(static_cast<float>(engine.screenWidth()) / kReferenceWidth,
                  static_cast<float>(engine.screenHeight()) / kReferenceHeight);
}

void ScreenAnchor::Apply() {
  const Engine& e = engine();
  const float s = UiScale(e);
  object().SetPosition({anchorX * static_cast<float>(e.screenWidth()) + offset.x * s,
                        anchorY * static_cast<float>(e.screenHeight()) + offset.y * s, 0});
  for (const auto& c : object().components()) {
    auto* w = dynamic_cast<Widget*>(c.get());
    if (!w) continue;
    if (fillScreen)
      w->size = {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()), 0};
    else if (baseSize.x > 0 || baseSize.y > 0)
      w->size = baseSize * s;
    if (auto* t = dynamic_cast<Text*>(w); t && baseFontSize > 0)
      t->fontSize = baseFontSize * s * e.preferences().textScale();
  }
}

}  // namespace sw
