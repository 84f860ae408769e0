#include "core/InterfaceSystem.h"

#include "core/Scene.h"
#include "core/SceneObject.h"

namespace sw {
namespace {

bool Takes(const Widget* w) {
  if (const auto* b = w->As<Button>()) return b->interactable;
  return w->As<Dropdown>() != nullptr;
}

// What a press meets: the topmost shown control under the point and the
// last shown open option list, found in one walk (a press walks the whole
// scene, so once). Depth first in hierarchy order; the last hit is drawn
// last, so it is on top.
struct Hit {
  Widget* top = nullptr;
  Dropdown* open = nullptr;
};

void FindHit(const Scene& scene, const SceneObject& o, float x, float y, Hit& hit) {
  if (!o.activeSelf()) return;
  for (const auto& c : o.components()) {
    Widget* w = c->AsWidget();
    if (!w || !Takes(w) || !InterfaceSystem::IsShown(scene, *w)) continue;
    if (w->Contains(x, y)) hit.top = w;
    if (auto* d = w->As<Dropdown>(); d && d->expanded) hit.open = d;
  }
  for (const SceneObject* child : o.children()) FindHit(scene, *child, x, y, hit);
}

Hit HitAt(Scene& scene, float x, float y) {
  Hit hit;
  for (const SceneObject* root : scene.roots()) FindHit(scene, *root, x, y, hit);
  return hit;
}

}  // namespace

bool InterfaceSystem::IsShown(const Scene& scene, const Widget& w) {
  const SceneObject& o = w.object();
  return &o.scene() == &scene && w.isActiveAndEnabled() && o.layer == Layers::kInterface && !o.isTemplate();
}

Button* InterfaceSystem::ButtonAt(Scene& scene, float x, float y) {
  Widget* top = HitAt(scene, x, y).top;
  return top ? top->As<Button>() : nullptr;
}

Dropdown* InterfaceSystem::DropdownAt(Scene& scene, float x, float y) {
  Widget* top = HitAt(scene, x, y).top;
  return top ? top->As<Dropdown>() : nullptr;
}

void InterfaceSystem::Process(Scene& scene, const InputState& input) {
  if (!input.pointerDown && !input.pointerUp) return;
  const float x = input.pointerX, y = input.pointerY;

  if (input.pointerDown) {
    // An open option list lies over everything; a press outside it closes it
    // and goes no further, as the list's backdrop catches it.
    const Hit hit = HitAt(scene, x, y);
    if (Dropdown* open = hit.open) {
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
    Widget* top = hit.top;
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
