#include "core/Widgets.h"

#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"

namespace sw {

// A binding that was never set up is a control without a handler and stays
// quiet; a half-set or broken one is logged.
bool Binding::Invoke() const {
  SceneComponent* t = target.get();
  if (!t) {
    if (target.IsGone() || !handler.empty())
      Log::Current().Line("Control handler " + handler + ": the target is missing or destroyed");
    return false;
  }
  if (handler.empty()) {
    t->engine().log().Line("Control of " + std::string(t->TypeName()) + " has no handler name");
    return false;
  }
  if (t->CallOperation(handler, arg.value_or(0))) return true;
  t->engine().log().Line("Control handler " + handler + " is not an operation of " +
                         std::string(t->TypeName()));
  return false;
}

std::string_view Text::ShownText() const {
  const std::string_view all = text;
  if (maxLines <= 0) return all;
  size_t start = all.size();
  for (int breaks = 0; breaks < maxLines; ++breaks) {
    const size_t at = start == 0 ? std::string_view::npos : all.rfind('\n', start - 1);
    if (at == std::string_view::npos) return all;
    start = at;
  }
  return all.substr(start + 1);
}

// The object's scale applies as it does to drawing, so an element shrunk to
// nothing (a panel popping in) cannot be hit.
void Widget::Rect(float& left, float& bottom, float& width, float& height) const {
  const Vec3 p = object().position();
  const Vec3 s = object().lossyScale();
  width = std::fabs(size.x * s.x);
  height = std::fabs(size.y * s.y);
  left = p.x - width * 0.5f;
  bottom = p.y - height * 0.5f;
}

// Half-open, so neighbouring elements never share a pixel and an element of
// no size contains nothing.
bool Widget::Contains(float x, float y) const {
  float l, b, w, h;
  Rect(l, b, w, h);
  return x >= l && x < l + w && y >= b && y < b + h;
}

void Dropdown::OptionRect(size_t i, float& left, float& bottom, float& width, float& height) const {
  float dropBottom;
  Rect(left, dropBottom, width, height);
  bottom = dropBottom - height * static_cast<float>(i + 1);
}

// The handler runs even when the chosen option is the one already shown: the
// level selector must react to "choose the first level" right after its
// options were rebuilt with value 0.
void Dropdown::Choose(int index) {
  if (index < 0 || static_cast<size_t>(index) >= options.size()) {
    engine().log().Line("Dropdown: no option " + std::to_string(index));
    return;
  }
  value = index;
  expanded = false;
  if (onValueChanged.bound()) onValueChanged.Invoke();
}

}  // namespace sw
