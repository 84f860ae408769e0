#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "core/Rgba.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// A control's handler: an operation of a component with at most one integer
// argument (see SceneComponent::CallOperation).
struct Binding {
  Ref<SceneComponent> target;
  std::string handler;
  std::optional<int> arg;

  bool bound() const { return static_cast<bool>(target) && !handler.empty(); }
  // Runs the handler; answers false when the target is missing or has no
  // operation of that name.
  bool Invoke() const;
};

// Base of drawable interface elements. On the interface layer the object's
// world position is a screen point in pixels (origin bottom-left) and `size`
// is in pixels; elsewhere the widget is drawn in the world, `size` in scene
// units. The element is centred on its object's position.
class Widget : public SceneComponent {
 public:
  // Which of the four widgets this is: the interface's per-frame layout,
  // hit tests and painting ask it of every widget, far cheaper than a
  // dynamic_cast.
  enum class Kind { Text, Image, Button, Dropdown };
  const Kind kind;
  explicit Widget(Kind k) : kind(k) {}

  // This widget as a T (Text, Image, Button or Dropdown), or null.
  template <class T>
  T* As() {
    return kind == T::kKind ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* As() const {
    return kind == T::kKind ? static_cast<const T*>(this) : nullptr;
  }

  Vec3 size{100, 40, 0};
  Rgba color = Rgba::White();

  // The element's rectangle: left, bottom, width, height (interface layer),
  // `size` scaled by the object's scale as drawn. Contains is half-open.
  void Rect(float& left, float& bottom, float& width, float& height) const;
  bool Contains(float x, float y) const;

  Widget* AsWidget() override { return this; }
};

enum class TextAlign { Left, Center, Right };

// Text with rich-text markup: <color=#RRGGBB>..</color> and <s>..</s>.
class Text : public Widget {
  SW_COMPONENT(Text)
 public:
  static constexpr Kind kKind = Kind::Text;
  Text() : Widget(kKind) {}
  std::string text;
  float fontSize = 32;  // pixels on the interface layer, scene units elsewhere
  TextAlign align = TextAlign::Center;
  bool richText = true;
  // Above 0 the text is a window onto its newest lines: only the last
  // `maxLines` lines (split at line breaks) show, the last of them at the
  // bottom of the box, and all of them inside it. Markup should not run
  // across a line break then.
  int maxLines = 0;

  // What shows: the whole text, or its newest lines.
  std::string_view ShownText() const;

  // The text shrinks to fit the height of its box as well as its width (a
  // label on a key or a button, whatever the player's text size).
  bool fitHeight = false;
  // A line too wide for `size.x` is first narrowed down to this share of its
  // width, then shrunk as a whole (1: only shrunk).
  float minSqueeze = 1;
  // A rim of this colour around every letter, `outlineWidth` ems wide, keeps
  // the text readable on any background (no rim while clear).
  Rgba outline = Rgba::Clear();
  float outlineWidth = 0;
};

// An image: a named sprite ("coin", "hand", "panel", "bar", ...) tinted by
// `color`, cut horizontally from the left to `fillAmount`.
class Image : public Widget {
  SW_COMPONENT(Image)
 public:
  static constexpr Kind kKind = Kind::Image;
  Image() : Widget(kKind) {}
  std::string sprite = "panel";
  float fillAmount = 1;
  float cornerRadius = 12;
};

// A button: a press that starts and ends on it runs `onClick`.
class Button : public Widget {
  SW_COMPONENT(Button)
 public:
  static constexpr Kind kKind = Kind::Button;
  Button() : Widget(kKind) {}
  bool interactable = true;
  Binding onClick;
  bool pressed = false;  // a press began on it and has not ended
};

// A dropdown: a tap opens its option list below it; tapping an option sets
// `value` and runs `onValueChanged`.
class Dropdown : public Widget {
  SW_COMPONENT(Dropdown)
 public:
  static constexpr Kind kKind = Kind::Dropdown;
  Dropdown() : Widget(kKind) {}
  std::vector<std::string> options;
  int value = 0;
  bool expanded = false;
  Binding onValueChanged;

  void ClearOptions() {
    options.clear();
    value = 0;
  }
  void AddOptions(const std::vector<std::string>& labels) {
    options.insert(options.end(), labels.begin(), labels.end());
  }
  // Rectangle of option i in the open list.
  void OptionRect(size_t i, float& left, float& bottom, float& width, float& height) const;
  // Chooses an option as a tap on it would.
  void Choose(int index);
};

}  // namespace sw
