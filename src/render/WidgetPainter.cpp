/*
 * Collects an object's enabled widgets, then adds their quads to a batch in back-to-front order:
 * image or button body, dropdown box, texts. A Placement carries the centre and two axes, so the
 * same painting code serves screen and world. All text ends in the TextStyle form of PaintText,
 * which lays it out and adds rims, glyphs and strike lines. Open dropdowns are only reported by
 * PaintObject; the caller paints their lists afterwards.
 */
#include "render/WidgetPainter.h"

#include <cmath>
#include <string>

#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "render/FontAtlas.h"
#include "render/SpriteShape.h"
#include "render/TextLayout.h"

namespace sw {

namespace {

constexpr float kControlRadius = 12;

Rgba Darken(Rgba c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// Dropping z from the rotated axes keeps a turn about z intact, while a tilt about x or y shows as
// a shortened axis.
Placement WidgetPainter::InterfacePlacement(const SceneObject& object) {
  const Vec3 p = object.position();
  const Vec3 s = object.lossyScale();
  const Quat r = object.rotation();
  Vec3 ax = r * Vec3{s.x, 0, 0};
  Vec3 ay = r * Vec3{0, s.y, 0};
  ax.z = ay.z = 0;
  return {{p.x, p.y, 0}, ax, ay};
}

Placement WidgetPainter::WorldPlacement(const SceneObject& object) {
  const Vec3 s = object.lossyScale();
  const Quat r = object.rotation();
  return {object.position(), r * Vec3{s.x, 0, 0}, r * Vec3{0, s.y, 0}};
}

// The disabled state is tested first, so it wins over a held press. It keeps 35% of the colour and
// mixes in 65% of its grey at 0.8 strength: a channel of 1 with luminance 1 becomes 0.35 + 0.52 =
// 0.87, and alpha drops to 0.6 of its value.
Rgba WidgetPainter::ControlTint(Rgba color, const Button* button) {
  if (!button) return color;
  if (!button->interactable) {
    const float grey = color.Luminance();
    return {0.35f * color.r + 0.65f * grey * 0.8f, 0.35f * color.g + 0.65f * grey * 0.8f,
            0.35f * color.b + 0.65f * grey * 0.8f, color.a * 0.6f};
  }
  if (button->pressed) return Darken(color, 0.82f);
  return color;
}

Rgba WidgetPainter::LabelColorOn(Rgba background) {
  return background.Luminance() > 0.5f ? Rgba::Black() : Rgba::White();
}

// Packs loose arguments into a TextStyle; minSqueeze keeps its default and no outline is drawn.
// The align number is cast unchecked, so it must be a TextAlign value.
void WidgetPainter::PaintText(const Placement& at, std::string_view text, float fontSize, float boxWidth,
                              float boxHeight, int align, Rgba color, bool rich, QuadBatch& out,
                              bool bottomAligned, bool fitHeight) {
  TextStyle style;
  style.bottomAligned = bottomAligned;
  style.fitHeight = fitHeight;
  style.fontSize = fontSize;
  style.align = static_cast<TextAlign>(align);
  style.boxWidth = boxWidth;
  style.boxHeight = boxHeight;
  style.color = color;
  style.richText = rich;
  PaintText(at, text, style, out);
}

void WidgetPainter::PaintText(const Placement& at, std::string_view text, const TextStyle& style,
                              QuadBatch& out, Rgba outline, float outlineWidth) {
  const TextLayoutResult layout = LayoutText(font_, text, style);
  // The outline width is in ems: baseSize() turns it into base pixels and twice the spread into
  // field units. With base size 64 and spread 8, 0.1 em gives 6.4 / 16 = 0.4, while 0.2 em gives
  // 0.8 and is cut to 0.45.
  if (outline.a > 0 && outlineWidth > 0) {
    // The field fades out over spread() base pixels either side of the edge
    // (0.5), so a rim can grow at most that far.
    const float grow = std::fmin(0.45f, outlineWidth * font_.baseSize() / (2.0f * font_.spread()));
    // All rims go in before the first glyph, so that no rim covers a neighbouring letter. The
    // glyph's alpha scales the rim's, so both fade together.
    for (const GlyphQuad& g : layout.glyphs)
      out.AddGlyphRim(at, g, grow, {outline.r, outline.g, outline.b, outline.a * g.color.a});
  }
  for (const GlyphQuad& g : layout.glyphs) out.AddGlyph(at, g);
  for (const StrikeLine& s : layout.strikes)
    out.AddSolid(at, s.x0, s.y - s.thickness * 0.5f, s.x1, s.y + s.thickness * 0.5f, s.color);
}

void WidgetPainter::PaintObject(const SceneObject& object, const Placement& at, QuadBatch& out,
                                std::vector<const Dropdown*>* openLists) {
  const Image* image = nullptr;
  const Button* button = nullptr;
  const Dropdown* dropdown = nullptr;
  std::vector<const Text*> texts;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    const Widget* w = c->AsWidget();
    if (!w) continue;
    // The first enabled widget of each kind is used and later ones are ignored; texts are all
    // kept, in component order.
    if (auto* i = w->As<Image>(); i && !image) image = i;
    if (auto* b = w->As<Button>(); b && !button) button = b;
    if (auto* d = w->As<Dropdown>(); d && !dropdown) dropdown = d;
    if (const Text* t = w->As<Text>()) texts.push_back(t);
  }

  // With an image present, the button supplies only its state and its own colour and size go
  // unused. This holds even when the image is fully transparent or unfilled: no button body
  // appears in its place.
  if (image) {
    const Rgba color = ControlTint(image->color, button);
    if (color.a > 0 && image->fillAmount > 0) {
      const float w = image->size.x, h = image->size.y;
      const float fill = std::fmin(1.0f, image->fillAmount);
      const SpriteShape shape = SpriteShapeFor(image->sprite);
      if (shape == SpriteShape::RoundedRect && image->cornerRadius <= 0 && fill >= 1) {
        // A plain rectangle (a full-screen dim): the shader's cheapest path.
        out.AddSolid(at, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, color);
      } else {
        // The last argument is the x where the fill ends, measured from the centre: a width of 200
        // filled to 0.25 ends at -100 + 50 = -50.
        out.AddShape(at, 0, 0, w, h, color, QuadKind::kShapeBase + static_cast<float>(shape),
                     image->cornerRadius, -w * 0.5f + fill * w);
      }
    }
  } else if (button) {
    const Rgba color = ControlTint(button->color, button);
    // The fill end of 1e9 lies far beyond the control's edge, so the whole shape shows.
    if (color.a > 0)
      out.AddShape(at, 0, 0, button->size.x, button->size.y, color,
                   QuadKind::kShapeBase + static_cast<float>(SpriteShape::RoundedRect), kControlRadius, 1e9f);
  }

  if (dropdown) {
    const float w = dropdown->size.x, h = dropdown->size.y;
    out.AddShape(at, 0, 0, w, h, dropdown->color, QuadKind::kShapeBase, kControlRadius * 0.5f, 1e9f);
    const Rgba label = LabelColorOn(dropdown->color);
    // A value outside the options leaves the box without a label but still with its arrow. For a
    // 200 by 40 box the label is 140 wide and centred at -10, so it spans -80 to 60, clear of the
    // arrow centred at 80.
    if (dropdown->value >= 0 && static_cast<size_t>(dropdown->value) < dropdown->options.size())
      PaintText(Placement{at.At(-h * 0.25f, 0), at.axisX, at.axisY},
                dropdown->options[static_cast<size_t>(dropdown->value)].c_str(), h * 0.5f, w - h * 1.5f, h,
                static_cast<int>(TextAlign::Left), label, false, out);
    // The arrow that says the box opens.
    PaintText(Placement{at.At(w * 0.5f - h * 0.5f, 0), at.axisX, at.axisY},
              dropdown->expanded ? glyphs::kArrowUp : glyphs::kArrowDown, h * 0.4f, 0, 0,
              static_cast<int>(TextAlign::Center), label, false, out);
    // Without a list to append to, the dropdown still shows its up arrow but its options go
    // unreported.
    if (dropdown->expanded && openLists) openLists->push_back(dropdown);
  }

  for (const Text* t : texts) {
    if (t->color.a <= 0 || t->text.empty()) continue;
    TextStyle style;
    style.fontSize = t->fontSize;
    style.align = t->align;
    style.boxWidth = t->size.x;
    style.boxHeight = t->size.y;
    style.color = t->color;
    style.richText = t->richText;
    style.bottomAligned = t->maxLines > 0;
    style.fitHeight = t->fitHeight;
    style.minSqueeze = t->minSqueeze;
    PaintText(at, t->ShownText(), style, out, t->outline, t->outlineWidth);
  }
}

// The label colour comes from the undarkened background, so the chosen row's text matches the
// others. Option rectangles give a left and bottom corner, while shapes and text are placed by
// their centre.
void WidgetPainter::PaintOptionList(const Dropdown& dropdown, QuadBatch& out) {
  const Rgba label = LabelColorOn(dropdown.color);
  const Placement screen;
  for (size_t i = 0; i < dropdown.options.size(); ++i) {
    float l, b, w, h;
    dropdown.OptionRect(i, l, b, w, h);
    const bool chosen = static_cast<int>(i) == dropdown.value;
    const Rgba bg = chosen ? Darken(dropdown.color, 0.85f) : dropdown.color;
    out.AddShape(screen, l + w * 0.5f, b + h * 0.5f, w, h, bg, QuadKind::kShapeBase, 0, 1e9f);
    // For a row 200 by 40 starting at x 0, the text box is 160 wide and centred at 110, which
    // leaves 30 on the left and 10 on the right.
    PaintText(Placement{{l + w * 0.5f + h * 0.25f, b + h * 0.5f, 0}, {1, 0, 0}, {0, 1, 0}},
              dropdown.options[i].c_str(), h * 0.5f, w - h, h, static_cast<int>(TextAlign::Left), label,
              false, out);
  }
}

}  // namespace sw
