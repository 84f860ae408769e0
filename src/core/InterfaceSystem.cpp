#include "core/InterfaceSystem.h"

#include "core/Scene.h"
#include "core/SceneObject.h"

namespace sw {
namespace {

bool Takes(const Widget* w) {
  if (const auto* b = w->As<Button>()) return b->interactable;
  return w->As<Dropdown>() != nullptr;
}

// Depth first in hierarchy order; the last hit is drawn last, so it is on top.
void FindTopmost(const Scene& scene, const SceneObject& o, float x, float y, Widget*& top) {
  if (!o.activeSelf()) return;
  for (const auto& c : o.components()) {
    Widget* w = c->AsWidget();
    if (w && Takes(w) && InterfaceSystem::IsShown(scene, *w) && w->Contains(x, y)) top = w;
  }
  for (const SceneObject* child : o.children()) FindTopmost(scene, *child, x, y, top);
}

Widget* TopmostControl(Scene& scene, float x, float y) {
  Widget* top = nullptr;
  for (const SceneObject* root : scene.roots()) FindTopmost(scene, *root, x, y, top);
  return top;
}

void FindExpanded(const Scene& scene, const SceneObject& o, Dropdown*& open) {
  if (!o.activeSelf()) return;
  for (const auto& c : o.components())
    if (auto* d = c->AsWidget() ? c->AsWidget()->As<Dropdown>() : nullptr; d && d->expanded && InterfaceSystem::IsShown(scene, *d))
      open = d;
  for (const SceneObject* child : o.children()) FindExpanded(scene, *child, open);
}

}  // namespace

bool InterfaceSystem::IsShown(const Scene& scene, const Widget& w) {
  const SceneObject& o = w.object();
  return &o.scene() == &scene && w.isActiveAndEnabled() && o.layer == Layers::kInterface && !o.isTemplate();
}

Button* InterfaceSystem::ButtonAt(Scene& scene, float x, float y) {
  Widget* top = TopmostControl(scene, x, y);
  return top ? top->As<Button>() : nullptr;
}

Dropdown* InterfaceSystem::DropdownAt(Scene& scene, float x, float y) {
  Widget* top = TopmostControl(scene, x, y);
  return top ? top->As<Dropdown>() : nullptr;
}

void InterfaceSystem::Process(Scene& scene, const InputState& input) {
  if (!input.pointerDown && !input.pointerUp) return;
  const float x = input.pointerX, y = input.pointerY;

  if (input.pointerDown) {
    // An open option list lies over everything; a press outside it closes it
    // and goes no further, as the list's backdrop catches it.
    Dropdown* open = nullptr;
    for (const SceneObject* root : scene.roots()) FindExpanded(scene, *root, open);
    if (open) {
      for (size_t i = 0; i < open->options.size(); ++i) {
        float l, b, w, h;
        open->OptionRect(i, l, b, w, h);
        if (x >= l && x < l + w && y >= b && y < b + h) {
          open->Choose(static_cast<int>(i));
          return;
        }
      }
      open->expanded = false;
      return;
    }
    Widget* top = TopmostControl(scene, x, y);
    if (auto* d = top ? top->As<Dropdown>() : nullptr) {
      d->expanded = true;
    } else if (auto* b = top ? top->As<Button>() : nullptr) {
      if (Button* old = pressedButton_.get()) old->pressed = false;
      b->pressed = true;
      pressedButton_ = b;
    }
  }

  if (input.pointerUp) {
    Button* b = pressedButton_.get();
    pressedButton_.Reset();
    if (!b) return;
    b->pressed = false;
    if (ButtonAt(scene, x, y) == b) b->onClick.Invoke();
  }
}

}  // namespace sw
