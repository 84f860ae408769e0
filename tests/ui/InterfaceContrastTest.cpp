#include "ui/InterfaceContrast.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"

namespace sw {
namespace {

const Rgba kOrange{0.95f, 0.55f, 0.2f, 1};
const Rgba kCard{0.2f, 0.2f, 0.3f, 0.9f};

// A card holding a label and a button with its own label; the contrast
// component sits on the card.
class InterfaceContrastTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>(Services{}, [this](Scene& s) {
      SceneObject& cardObject = s.CreateObject("card");
      card = &cardObject.AddComponent<Image>();
      card->color = kCard;
      label = &s.CreateObject("label", &cardObject).AddComponent<Text>();
      label->color = {0.8f, 0.8f, 0.9f, 1};
      SceneObject& buttonObject = s.CreateObject("button", &cardObject);
      button = &buttonObject.AddComponent<Image>();
      button->color = kOrange;
      button->size = {300, 80, 0};
      buttonObject.AddComponent<Button>();
      cardObject.AddComponent<InterfaceContrast>();
    });
    engine->Step(1.0f / 60, InputState{});
  }
  const Image* Border() const {
    for (const SceneObject* c : button->object().children())
      if (const auto* ring = c->GetComponent<Image>(); ring && ring->sprite == "outline") return ring;
    return nullptr;
  }

  std::unique_ptr<Engine> engine;
  Ref<Image> card, button;
  Ref<Text> label;
};

// A button stays as bright as it was built, so it still reads as one that
// can be pressed, and gains a dark border that follows its size; the card
// behind the texts darkens and every text turns white with a dark rim. All
// of it comes back when the setting is switched off.
TEST_F(InterfaceContrastTest, ButtonsStayBrightWithADarkBorderWhilePanelsDarken) {
  ASSERT_NE(Border(), nullptr);
  EXPECT_FALSE(Border()->enabled());

  engine->preferences().SetFlag(Preferences::Setting::HighContrast, true);
  button->size = {420, 90, 0};  // the screen changed
  engine->Step(1.0f / 60, InputState{});
  EXPECT_EQ(button->color, kOrange);
  EXPECT_TRUE(Border()->enabled());
  EXPECT_EQ(Border()->color, InterfaceContrast::kBorder);
  EXPECT_EQ(Border()->size, button->size);
  EXPECT_LT(card->color.Luminance(), kCard.Luminance());
  EXPECT_EQ(label->color, Rgba(1, 1, 1, 1));
  EXPECT_EQ(label->outline, InterfaceContrast::kBorder);
  EXPECT_GE(label->outlineWidth, InterfaceContrast::kTextRim);

  engine->preferences().SetFlag(Preferences::Setting::HighContrast, false);
  EXPECT_FALSE(Border()->enabled());
  EXPECT_EQ(card->color, kCard);
  EXPECT_EQ(label->outline, Rgba::Clear());
  EXPECT_EQ(label->outlineWidth, 0);
}

}  // namespace
}  // namespace sw
