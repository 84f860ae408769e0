#include "core/InterfaceSystem.h"

#include <algorithm>
#include <vector>

#include "core/Scene.h"
#include "core/SceneObject.h"

namespace sw {
namespace {

bool Takes(const Widget* w) {
  if (const auto* b = w->As<Button>()) return b->interactable;
  return w->As<Dropdown>() != nullptr;
}

// Where an object stands in the hierarchy: the sibling index of it and of
// each of its ancestors, from its root down.
std::vector<int> HierarchyPath(const SceneObject& o) {
  std::vector<int> path;
  for (const SceneObject* at = &o; at; at = at->parent()) path.push_back(at->siblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

int ComponentIndex(const Widget& w) {
  const auto& list = w.object().components();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &w) return static_cast<int>(i);
  return -1;
}

// Whether `a` is drawn after `b`, so over it: later in the hierarchy's
// depth-first order (an object before its descendants), or later among the
// components of one object.
bool DrawnAfter(const Widget& a, const Widget& b) {
  if (&a.object() == &b.object()) return ComponentIndex(a) > ComponentIndex(b);
  return HierarchyPath(a.object()) > HierarchyPath(b.object());
}

// What a press meets: the topmost shown control under the point and the
// last shown open option list. Only the scene's controls are looked at, not
// the whole hierarchy.
struct Hit {
  Widget* top = nullptr;
  Dropdown* open = nullptr;
};

Hit HitAt(Scene& scene, float x, float y) {
  Hit hit;
  for (Widget* w : scene.controls()) {
    if (!Takes(w) || !InterfaceSystem::IsShown(scene, *w)) continue;
    if (w->Contains(x, y) && (!hit.top || DrawnAfter(*w, *hit.top))) hit.top = w;
    if (auto* d = w->As<Dropdown>(); d && d->expanded && (!hit.open || DrawnAfter(*d, *hit.open)))
      hit.open = d;
  }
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
