/*
 * Sizes an object's Text widgets, and optionally its backing, by multiplying values captured at
 * start by the current text scale, so repeated Apply calls do not compound.
 */
#include "core/ScaledText.h"

#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"

namespace sw {

void ScaledText::OnStart() {
  if (const Text* t = object().GetComponent<Text>()) {
    // A size set beforehand is kept; otherwise the first Text found supplies the base for them
    // all.
    if (baseFontSize <= 0) baseFontSize = t->fontSize;
    baseHeight_ = t->size.y;
  }
  if (backing) backingHeight_ = backing->localScale().y;
  Apply();
}

void ScaledText::Apply() {
  const float scale = engine().preferences().textScale();
  for (const auto& c : object().components())
    if (Text* t = c->AsWidget() ? c->AsWidget()->As<Text>() : nullptr) {
      t->fontSize = baseFontSize * scale;
      if (growHeight) t->size.y = baseHeight_ * scale;
    }
  if (growHeight && backing) {
    Vec3 s = backing->localScale();
    s.y = backingHeight_ * scale;
    backing->SetLocalScale(s);
  }
}

}  // namespace sw
