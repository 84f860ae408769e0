#include "ui/InterfaceContrast.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/ScreenAnchor.h"

namespace sw {

// A dim that closes its menu on a tap is a button too, but it is no button
// to look at: it keeps its shade and has no border.
bool InterfaceContrast::IsButtonPanel(const Widget& widget) {
  const auto* image = widget.As<Image>();
  const auto* anchor = widget.object().GetComponent<ScreenAnchor>();
  return image && image->sprite == "panel" && widget.object().GetComponent<Button>() &&
         !(anchor && anchor->fillScreen);
}

Rgba InterfaceContrast::HighContrast(const Widget& widget, Rgba built) {
  if (widget.As<Text>()) return {1, 1, 1, built.a};
  const auto* image = widget.As<Image>();
  if (!image || image->sprite != "panel" || built.Luminance() > 0.8f || IsButtonPanel(widget)) return built;
  return {built.r * kPanelShade, built.g * kPanelShade, built.b * kPanelShade,
          std::max(built.a, kPanelAlpha)};
}

void InterfaceContrast::Gather(SceneObject& o) {
  for (const auto& c : o.components()) {
    Widget* w = c->AsWidget();
    if (!w || !(w->As<Text>() || w->As<Image>())) continue;
    const Text* t = w->As<Text>();
    built_.push_back({w, w->color, t ? t->outline : Rgba::Clear(), t ? t->outlineWidth : 0});
  }
  // The children first: the borders made below are not gathered.
  for (SceneObject* child : o.children()) Gather(*child);
  for (const auto& c : o.components()) {
    Widget* w = c->AsWidget();
    if (!w || !IsButtonPanel(*w)) continue;
    SceneObject& holder = scene().CreateObject("ContrastBorder", &o);
    holder.layer = o.layer;
    auto& ring = holder.AddComponent<Image>();
    ring.sprite = "outline";
    ring.color = kBorder;
    ring.cornerRadius = w->As<Image>()->cornerRadius;
    ring.size = w->size;
    ring.SetEnabled(false);
    borders_.push_back({w->As<Image>(), &ring});
  }
}

void InterfaceContrast::OnStart() {
  // Hidden panels are gathered too: they are shown later.
  Gather(object());
  engine().preferences().changed.Connect(*this, [this](const Preferences::Setting& s) {
    if (s == Preferences::Setting::HighContrast) Apply();
  });
  Apply();
}

// The panels' sizes follow the screen every frame; their borders follow.
void InterfaceContrast::OnLateUpdate() {
  for (const Border& b : borders_)
    if (b.panel && b.ring && b.ring->enabled()) b.ring->size = b.panel->size;
}

void InterfaceContrast::Apply() {
  const bool high = engine().preferences().highContrast();
  for (const Built& b : built_) {
    Widget* w = b.widget.get();
    if (!w) continue;
    w->color = high ? HighContrast(*w, b.color) : b.color;
    if (Text* t = w->As<Text>()) {
      t->outline = high ? kBorder : b.outline;
      t->outlineWidth = high ? std::max(b.outlineWidth, kTextRim) : b.outlineWidth;
    }
  }
  for (const Border& b : borders_)
    if (b.ring) {
      b.ring->SetEnabled(high);
      if (b.panel) b.ring->size = b.panel->size;
    }
}

}  // namespace sw
