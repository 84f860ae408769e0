#pragma once

#include <string_view>
#include <vector>

#include "core/Rgba.h"
#include "render/QuadBatch.h"

namespace sw {

class Button;
class Dropdown;
class FontAtlas;
class SceneObject;
class Widget;

// Turns the widgets of scene objects into quads. No GL here: the same quads
// go to the interface pass (pixels) or the world pass (scene units).
class WidgetPainter {
 public:
  explicit WidgetPainter(FontAtlas& font) : font_(font) {}

  // The widgets of one object, backgrounds first (image, then a button or
  // dropdown without an image), its texts on top. Enabled widgets only.
  // Dropdowns whose option list is open are appended to `openLists`: the
  // list lies over everything and is painted last with PaintOptionList.
  void PaintObject(const SceneObject& object, const Placement& at, QuadBatch& out,
                   std::vector<const Dropdown*>* openLists = nullptr);
  // The open option list of a dropdown, at its option rectangles (pixels).
  void PaintOptionList(const Dropdown& dropdown, QuadBatch& out);

  // Interface layer: the object's screen position, rotation about the view
  // and scale, flattened onto the screen plane.
  static Placement InterfacePlacement(const SceneObject& object);
  // World: the object's full world pose and scale.
  static Placement WorldPlacement(const SceneObject& object);

  // How a control's look follows its state: greyed and faded while not
  // interactable, darkened while a press is held on it.
  static Rgba ControlTint(Rgba color, const Button* button);
  // Black or white, whichever reads better on `background`.
  static Rgba LabelColorOn(Rgba background);

 private:
  void PaintText(const Placement& at, std::string_view text, float fontSize, float boxWidth, float boxHeight,
                 int align, Rgba color, bool rich, QuadBatch& out, bool bottomAligned = false,
                 bool fitHeight = false);
  // Lays the text out in its style and paints it, over its rim when
  // `outline` shows (the rim `outlineWidth` ems wide).
  void PaintText(const Placement& at, std::string_view text, const struct TextStyle& style, QuadBatch& out,
                 Rgba outline = Rgba::Clear(), float outlineWidth = 0);

  FontAtlas& font_;
};

}  // namespace sw
