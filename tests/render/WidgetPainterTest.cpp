/*
 * Checks the quads the widget painter emits for interface objects, by reading the vertices of a
 * batch instead of a rendered image. The painting tests build objects in a bare scene, paint one
 * into a new batch and look at its quads, four vertices apiece. Expanded dropdowns take a second
 * path: painting their object also records them in a list, and a separate call paints their
 * options.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "render/FontAtlas.h"
#include "render/QuadBatch.h"
#include "render/SpriteShape.h"
#include "render/WidgetPainter.h"

namespace sw {
namespace {

class WidgetPainterTest : public ::testing::Test {
 protected:
  WidgetPainterTest() : engine_(std::make_unique<Engine>(Services{}, SceneFactory{}, EngineConfig{})) {
    std::string error;
    fontLoaded_ = font_.Load(SW_FONT_ATLAS, error);
  }
  SceneObject& Ui(Vec3 position, Vec3 scale = Vec3::One()) {
    SceneObject& o = engine_->scene().CreateObject("ui");
    o.layer = Layers::kInterface;
    o.SetPosition(position);
    o.SetLocalScale(scale);
    return o;
  }
  // The batch is new on each call, but open_ is handed on as it stands and is not cleared here.
  QuadBatch Paint(const SceneObject& o) {
    QuadBatch batch;
    WidgetPainter(font_).PaintObject(o, WidgetPainter::InterfacePlacement(o), batch, &open_);
    return batch;
  }
  // The four corners of quad q.
  static const QuadVertex* Quad(const QuadBatch& b, size_t q) { return &b.vertices()[q * 4]; }

  std::unique_ptr<Engine> engine_;
  FontAtlas font_;
  bool fontLoaded_ = false;
  std::vector<const Dropdown*> open_;
};

TEST_F(WidgetPainterTest, ImageIsAShapeAtItsScaledRectWithTheFillCut) {
  SceneObject& o = Ui({300, 200, 0}, {2, 1, 1});
  auto& image = o.AddComponent<Image>();
  image.size = {100, 40, 0};
  image.sprite = "coin";
  // The edge is measured from the centre in unscaled units: -50 + 0.25 * 100 = -25, although the
  // object is drawn at twice that width.
  image.fillAmount = 0.25f;
  const QuadBatch b = Paint(o);
  ASSERT_EQ(b.quadCount(), 1u);
  const QuadVertex* q = Quad(b, 0);
  EXPECT_EQ(q[0].kind, QuadKind::kShapeBase + static_cast<float>(SpriteShape::Coin));
  // Scale 2 across: 200 pixels wide, as Widget::Rect (and so hit tests) sees it.
  EXPECT_FLOAT_EQ(q[0].x, 200);
  EXPECT_FLOAT_EQ(q[1].x, 400);
  EXPECT_FLOAT_EQ(q[0].y, 180);
  EXPECT_FLOAT_EQ(q[2].y, 220);
  // The fill edge is a quarter of the way across, in the shape's own units.
  EXPECT_FLOAT_EQ(q[0].fillEdge, -25);
}

TEST_F(WidgetPainterTest, EmptyOrInvisibleImagesDrawNothing) {
  SceneObject& o = Ui({10, 10, 0});
  auto& image = o.AddComponent<Image>();
  image.fillAmount = 0;
  EXPECT_TRUE(Paint(o).empty());
  // Each cause is undone before the next is tried, so fill, alpha and the enabled flag are tested
  // one at a time.
  image.fillAmount = 1;
  image.color.a = 0;
  EXPECT_TRUE(Paint(o).empty());
  image.color.a = 1;
  image.SetEnabled(false);
  EXPECT_TRUE(Paint(o).empty());
}

TEST_F(WidgetPainterTest, TextIsDrawnOverItsBackground) {
  ASSERT_TRUE(fontLoaded_) << "the baked atlas cannot be read";
  SceneObject& o = Ui({100, 100, 0});
  // The text is added first, so the background coming out first shows that paint order does not
  // follow component order. One image quad and two letters make three.
  o.AddComponent<Text>().text = "GO";
  o.AddComponent<Image>();
  const QuadBatch b = Paint(o);
  ASSERT_EQ(b.quadCount(), 3u);
  EXPECT_GE(Quad(b, 0)[0].kind, QuadKind::kShapeBase);
  EXPECT_EQ(Quad(b, 1)[0].kind, QuadKind::kText);
  EXPECT_EQ(Quad(b, 2)[0].kind, QuadKind::kText);
}

TEST_F(WidgetPainterTest, ControlLookFollowsItsState) {
  const Rgba orange{1, 0.6f, 0.2f, 1};
  Button b;
  EXPECT_EQ(WidgetPainter::ControlTint(orange, nullptr), orange);
  EXPECT_EQ(WidgetPainter::ControlTint(orange, &b), orange);
  b.pressed = true;
  EXPECT_LT(WidgetPainter::ControlTint(orange, &b).Luminance(), orange.Luminance());
  b.pressed = false;
  b.interactable = false;
  const Rgba greyed = WidgetPainter::ControlTint(orange, &b);
  EXPECT_LT(greyed.a, orange.a);
  // The gap between red and blue, 0.8 for the orange, serves as the measure of colourfulness.
  EXPECT_LT(greyed.r - greyed.b, orange.r - orange.b) << "greyed means less colourful";
}

TEST_F(WidgetPainterTest, AButtonWithoutAnImageDrawsItselfGreyedWhenOff) {
  SceneObject& o = Ui({50, 50, 0});
  auto& button = o.AddComponent<Button>();
  button.color = {0.2f, 0.8f, 0.3f, 1};
  button.interactable = false;
  const QuadBatch b = Paint(o);
  ASSERT_EQ(b.quadCount(), 1u);
  EXPECT_LT(Quad(b, 0)[0].a, 1.0f);

  // With an image present the button adds no quad of its own; its off state must reach the image's
  // alpha instead.
  SceneObject& withImage = Ui({50, 50, 0});
  withImage.AddComponent<Image>();
  withImage.AddComponent<Button>().interactable = false;
  const QuadBatch c = Paint(withImage);
  ASSERT_EQ(c.quadCount(), 1u) << "the image is the button's look";
  EXPECT_LT(Quad(c, 0)[0].a, 1.0f);
}

TEST_F(WidgetPainterTest, OpenDropdownListsArePaintedSeparately) {
  ASSERT_TRUE(fontLoaded_) << "the baked atlas cannot be read";
  SceneObject& o = Ui({200, 400, 0});
  auto& d = o.AddComponent<Dropdown>();
  d.size = {200, 50, 0};
  d.AddOptions({"1LEVEL", "2LEVEL"});
  // Painted for its effect on open_; the returned quads are ignored.
  Paint(o);
  EXPECT_TRUE(open_.empty());
  d.expanded = true;
  Paint(o);
  ASSERT_EQ(open_.size(), 1u);
  QuadBatch list;
  WidgetPainter(font_).PaintOptionList(d, list);
  // One box per option at its option rectangle, the first right below the box.
  float l, bottom, w, h;
  // OptionRect hands back its results through the reference arguments, which hold nothing usable
  // before the call.
  d.OptionRect(0, l, bottom, w, h);
  const QuadVertex* first = Quad(list, 0);
  EXPECT_FLOAT_EQ(first[0].x, l);
  EXPECT_FLOAT_EQ(first[0].y, bottom);
  EXPECT_FLOAT_EQ(first[2].y, bottom + h);
}

TEST(LabelColorOn, PicksTheReadableOne) {
  // Yellow is bright to the eye and pure blue is dark, although both are fully saturated.
  EXPECT_EQ(WidgetPainter::LabelColorOn({1, 1, 0, 1}), Rgba::Black());
  EXPECT_EQ(WidgetPainter::LabelColorOn({0, 0, 1, 1}), Rgba::White());
}

}  // namespace
}  // namespace sw
