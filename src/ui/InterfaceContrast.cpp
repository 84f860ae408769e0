/*
 * Recolours the texts and images below one object by the player's high-contrast setting. At start
 * it stores those widgets with the colours they have then, and a pass over that list follows at
 * once and after each change of the setting. The pass computes from the stored colours, not the
 * current ones, so repeated switching does not darken a panel further.
 */
#include "ui/InterfaceContrast.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"

namespace sw {
namespace {

void Gather(SceneObject& o, std::vector<std::pair<Ref<Widget>, Rgba>>& out) {
  for (const auto& c : o.components())
    if (auto* w = dynamic_cast<Widget*>(c.get()); w && (dynamic_cast<Text*>(w) || dynamic_cast<Image*>(w)))
      out.emplace_back(w, w->color);
  for (SceneObject* child : o.children()) Gather(*child, out);
}

}  // namespace

Rgba InterfaceContrast::HighContrast(const Widget& widget, Rgba built) {
  if (dynamic_cast<const Text*>(&widget)) return {1, 1, 1, built.a};
  const auto* image = dynamic_cast<const Image*>(&widget);
  if (!image || image->sprite != "panel" || built.Luminance() > 0.8f) return built;
  // A built red of 0.6 with alpha 0.5 becomes 0.21 with alpha 0.96; an alpha already above the
  // minimum stays.
  return {built.r * kPanelShade, built.g * kPanelShade, built.b * kPanelShade,
          std::max(built.a, kPanelAlpha)};
}

void InterfaceContrast::OnStart() {
  // Hidden panels are gathered too: they are shown later.
  Gather(object(), built_);
  engine().preferences().changed.Connect(*this, [this](const Preferences::Setting& s) {
    if (s == Preferences::Setting::HighContrast) Apply();
  });
  Apply();
}

void InterfaceContrast::Apply() {
  const bool high = engine().preferences().highContrast();
  for (const auto& [ref, built] : built_)
    if (Widget* w = ref.get()) w->color = high ? HighContrast(*w, built) : built;
}

}  // namespace sw
