/*
 * Turns an anchor given in reference pixels into a screen position, a widget size and a font size.
 * Apply picks the portrait or wide placement, takes the screen or the banner band as its frame,
 * then follows the parent anchor's movement and scale. An anchored child reads its parent's rest_
 * and current position, so it works from whatever the parent's latest Apply left there.
 */
#include "ui/ScreenAnchor.h"

#include <algorithm>

#include "core/Camera.h"
#include "core/CameraFit.h"
#include "core/Engine.h"
#include "core/InterfaceScale.h"
#include "core/Preferences.h"
#include "core/RichText.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/TextMetrics.h"
#include "core/Widgets.h"

namespace sw {

float ScreenAnchor::UiScale(const Engine& engine) {
  return InterfaceScale(static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight()));
}

float ScreenAnchor::OwnTextFit(float textScale) const {
  const Text* t = object().GetComponent<Text>();
  if (!t || baseFontSize <= 0 || baseSize.x <= 0) return 1;
  // Measured in reference pixels, as the box is, so the screen's scale plays no part in the ratio.
  const float font = baseFontSize * textScale;
  const std::string plain = t->richText ? StripRichText(t->text) : t->text;
  const float height = t->fitHeight ? baseSize.y : 0;
  // The rows are shrunk, not narrowed: narrowed they would differ again.
  return FitTextLine(TextMetrics::Width(plain) * font, font, baseSize.x, height, 1).shrink;
}

void ScreenAnchor::Apply() {
  const Engine& e = engine();
  const float s = UiScale(e);
  const float w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
  Place at{anchorX, anchorY, offset, baseSize};
  if (wide && IsWideScreen(w, h)) {
    at = *wide;
    if (at.size.x <= 0 && at.size.y <= 0) at.size = baseSize;
  }
  float left = 0, bottom = 0, width = w, height = h;
  float fit = 1;  // shrink to the band's width
  if (inBannerBand) {
    const Camera* camera = scene().mainCamera();
    if (const CameraFit* f = camera ? camera->object().GetComponent<CameraFit>() : nullptr) {
      const CameraFit::Band& band = f->bannerBand();
      left = band.left;
      bottom = band.bottom;
      width = band.right - band.left;
      height = band.top - band.bottom;
      if (at.size.x * s > width && at.size.x > 0) fit = std::max(0.0f, width) / (at.size.x * s);
      // The height is tested after the width's shrink: at scale 1, a 400 by 200 element in a 300
      // by 120 band gets 0.75 from the width, is still 150 tall, and ends at 0.6.
      if (at.size.y * s * fit > height && at.size.y > 0) fit = std::max(0.0f, height) / (at.size.y * s);
    }
  }
  Vec3 p{left + at.anchorX * width + at.offset.x * s, bottom + at.anchorY * height + at.offset.y * s, 0};
  // Kept before the parent's transform is applied, because anchored children measure their
  // distance from it.
  rest_ = p;
  if (const SceneObject* parent = object().parent()) {
    if (const auto* anchor = parent->GetComponent<ScreenAnchor>()) {
      const Vec3 pivot = parent->position(), from = anchor->rest_, k = parent->lossyScale();
      // With the parent resting and standing at x = 100 and scaled to 0.5, a child resting at 150
      // lands at 125.
      p = {pivot.x + (p.x - from.x) * k.x, pivot.y + (p.y - from.y) * k.y, 0};
    }
  }
  object().SetPosition(p);
  const float textScale = engine().preferences().textScale();
  // Each active row takes the same minimum over the active rows, itself included, so they agree
  // without shared state; a row switched off does not shrink the others.
  float together = 1;
  if (const SceneObject* parent = fitTogether ? object().parent() : nullptr)
    for (const SceneObject* row : parent->children())
      if (const auto* a = row->GetComponent<ScreenAnchor>(); a && a->fitTogether && row->activeSelf())
        together = std::min(together, a->OwnTextFit(textScale));
  for (const auto& c : object().components()) {
    Widget* widget = c->AsWidget();
    if (!widget) continue;
    if (fillScreen)
      widget->size = {w, h, 0};
    else if (fillWidth)
      widget->size = {w, at.size.y * s, 0};
    else if (at.size.x > 0 || at.size.y > 0)
      widget->size = at.size * (s * fit);
    if (Text* t = baseFontSize > 0 ? widget->As<Text>() : nullptr)
      t->fontSize = baseFontSize * s * fit * textScale * together;
  }
}

}  // namespace sw
