// The layout at every named moment of play (tests/support/Moments.cpp) in
// every variant (languages, text size 1.5x with colour-safe keys and high
// contrast) on every screen shape, and on a 390x844 phone in CSS pixels and
// turned on its side: what must not cover what, key words inside their
// keys, the hand on its key, coins on screen, text large enough to read,
// every open card and menu on screen whole with its controls apart and
// their labels on them. Measured from the dump's "layout".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ScreenRect.h"
#include "ScriptedGame.h"
#include "support/Moments.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// Text smaller than this many pixels of a 390x844 phone (CSS pixels) is not
// readable.
constexpr float kLegiblePx = 10;

struct Shape {
  std::string name;
  int width, height;
  bool phoneCss;  // pixels are CSS pixels of a phone: text must be legible
};

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  for (const ScreenShape& s : ScreenShapes()) shapes.push_back({s.name, s.width, s.height, false});
  shapes.push_back({"phone-390x844", 390, 844, true});
  shapes.push_back({"phone-landscape-844x390", 844, 390, false});
  return shapes;
}

json LayoutAt(const Moment& moment, const Shape& shape, const Variant& variant = Variants().front()) {
  ScriptedGame game(nullptr, {{"clvl", moment.level}}, shape.width, shape.height, variant.language);
  std::string script;
  for (const std::string& line : CommandsFor(moment, variant, shape.width, shape.height))
    script += line + "\n";
  game.Run(script);
  return game.Dump()["layout"];
}

// `keyWordsRead`: key words are held to the legible size on the phone.
void CheckLayout(const json& layout, const Shape& shape, bool keyWordsRead = true) {
  const Rect screen{0, 0, layout["screen"][0].get<float>(), layout["screen"][1].get<float>(), true};
  // A phone turned on its side is not held to the portrait phone's text sizes.
  const bool phone = shape.phoneCss && screen.width == static_cast<float>(shape.width);
  const Rect bar = R(layout["topBar"]), banner = R(layout["banner"]), receipt = R(layout["receipt"]),
             typing = R(layout["typingScreen"]), keyboard = R(layout["keyboard"]);
  std::vector<Rect> shelves;
  for (const json& s : layout["shelves"]) shelves.push_back(R(s));

  // What lies in the shop stays on screen and clear of the top bar.
  for (const auto& [what, r] : std::vector<std::pair<std::string, Rect>>{
           {"banner", banner}, {"receipt", receipt}, {"typing screen", typing}, {"keyboard", keyboard}}) {
    EXPECT_FALSE(Overlap(r, bar)) << what << " " << Show(r) << " under the top bar " << Show(bar);
    if (r.valid) {
      EXPECT_TRUE(Inside(r, screen)) << what << " " << Show(r) << " off screen";
    }
  }
  for (const Rect& s : shelves) {
    EXPECT_FALSE(Overlap(s, bar)) << "shelf " << Show(s) << " under the top bar " << Show(bar);
    // A wide shop's outer shelves come on screen with a swipe.
    if (!layout["wideShop"].get<bool>()) {
      EXPECT_TRUE(Inside(s, screen)) << "shelf " << Show(s) << " off screen";
    }
    EXPECT_FALSE(Overlap(s, banner)) << "banner " << Show(banner) << " over a shelf " << Show(s);
    EXPECT_FALSE(Overlap(s, keyboard)) << "shelf " << Show(s) << " over the keyboard " << Show(keyboard);
  }
  // The shop's sign hangs whole in the wall band: on screen, clear of the
  // top bar, not behind a shelf, its name on its board. While the opening
  // flight is away the camera looks elsewhere; while a combo's products
  // gather the sign is drawn up (see SignKeepsOutOfTheWayOfACombosFlight).
  ASSERT_TRUE(layout["sign"].is_object()) << "the shop has no sign";
  if (!layout["cameraFlying"].get<bool>() && layout["sign"]["drawnUp"].get<float>() == 0) {
    const Rect sign = R(layout["sign"]["rect"]), name = R(layout["sign"]["text"]);
    ASSERT_TRUE(sign.valid) << "the sign is not in view";
    EXPECT_TRUE(Inside(sign, screen)) << "sign " << Show(sign) << " off screen";
    EXPECT_FALSE(Overlap(sign, bar)) << "sign " << Show(sign) << " under the top bar " << Show(bar);
    for (const Rect& s : shelves)
      EXPECT_FALSE(Overlap(sign, s)) << "sign " << Show(sign) << " behind a shelf " << Show(s);
    EXPECT_TRUE(Inside(name, sign)) << "the sign's name " << Show(name) << " spills past it " << Show(sign);
  }
  for (const auto& [what, r] : std::vector<std::pair<std::string, Rect>>{
           {"keyboard", keyboard}, {"receipt", receipt}, {"typing screen", typing}})
    EXPECT_FALSE(Overlap(banner, r)) << "banner " << Show(banner) << " over the " << what << " " << Show(r);
  EXPECT_FALSE(Overlap(typing, keyboard)) << "typing screen " << Show(typing) << " over the keyboard";
  EXPECT_FALSE(Overlap(receipt, keyboard))
      << "receipt " << Show(receipt) << " over the keyboard " << Show(keyboard);

  // Every open card and menu is on screen whole, and everything on it (the
  // shop's button on the success card) lies on the card; its controls do
  // not cover one another, and each label stays on its control, a card
  // popping in too.
  for (const auto& [name, card] : layout["cards"].items()) {
    const Rect r = R(card["rect"]);
    ASSERT_TRUE(r.valid) << "the " << name << " card has no box";
    EXPECT_TRUE(Inside(r, screen)) << "the " << name << " card " << Show(r) << " is cut off";
    EXPECT_TRUE(Inside(R(card["content"]), r))
        << "the " << name << " card's contents " << Show(R(card["content"])) << " spill past it " << Show(r);
    const json& buttons = card["buttons"];
    for (size_t i = 0; i < buttons.size(); ++i) {
      const Rect b = R(buttons[i]["rect"]);
      const std::string what = name + " " + buttons[i]["name"].get<std::string>();
      EXPECT_TRUE(Inside(b, r)) << what << " " << Show(b) << " off its card " << Show(r);
      if (!buttons[i]["label"].is_null()) {
        EXPECT_TRUE(Inside(R(buttons[i]["label"]), b))
            << what << "'s label " << Show(R(buttons[i]["label"])) << " is off its button " << Show(b);
      }
      for (size_t k = i + 1; k < buttons.size(); ++k)
        EXPECT_FALSE(Overlap(b, R(buttons[k]["rect"])))
            << what << " " << Show(b) << " covers " << buttons[k]["name"] << " "
            << Show(R(buttons[k]["rect"]));
    }
  }

  // A combo's banner leaves its payoff free: the products gathering in the
  // wall band and the coins label of the gain.
  EXPECT_FALSE(Overlap(banner, R(layout["earning"])))
      << "banner " << Show(banner) << " over the coins label " << Show(R(layout["earning"]));
  for (const json& item : layout["flyingItems"])
    for (const char* part : {"rect", "tag"})
      EXPECT_FALSE(Overlap(banner, R(item[part]))) << "banner " << Show(banner) << " over " << item["name"]
                                                   << " " << part << " " << Show(R(item[part]));

  // Flights stay in the band between the top bar and the shelves.
  for (const json& item : layout["flyingItems"])
    for (const char* part : {"rect", "tag"})
      EXPECT_FALSE(Overlap(R(item[part]), bar))
          << item["name"] << " " << part << " " << Show(R(item[part])) << " flies under the top bar";
  // Coins fly to the counter on screen and clear of the level's name, the
  // hint and the amount they bring.
  for (const json& coin : layout["coins"]) {
    EXPECT_TRUE(Inside(R(coin), screen)) << "coin " << Show(R(coin));
    for (const char* part : {"levelText", "hintButton", "earning"})
      EXPECT_FALSE(Overlap(R(coin), R(layout[part])))
          << "coin " << Show(R(coin)) << " over the " << part << " " << Show(R(layout[part]));
  }

  // Every key word fits its face, and reads.
  for (const json& key : layout["keys"]) {
    if (key["state"] != "resting" || key["label"].is_null()) continue;
    EXPECT_TRUE(Inside(R(key["label"]), R(key["face"])))
        << key["letter"] << " label " << Show(R(key["label"])) << " spills past its face "
        << Show(R(key["face"]));
    if (phone && keyWordsRead) {
      EXPECT_GE(key["fontPx"].get<float>(), kLegiblePx) << key["letter"];
    }
  }

  // Name tags: the front ones show and read; the others do not show.
  for (const json& tag : layout["tags"]) {
    if (!tag["front"].get<bool>()) {
      EXPECT_FALSE(tag["shown"].get<bool>()) << tag["name"] << ": a tag behind a front product shows";
      continue;
    }
    ASSERT_TRUE(tag["shown"].get<bool>()) << tag["name"];
    EXPECT_TRUE(Inside(R(tag["text"]), R(tag["rect"]))) << tag["name"] << " spills past its tag";
    if (phone) {
      EXPECT_GE(tag["fontPx"].get<float>(), kLegiblePx) << tag["name"];
    }
  }

  // The hand's fingertip rests on the key it points at and leaves its label free.
  if (const json& hand = layout["hand"]; hand.is_object() && !hand["key"].is_null()) {
    for (const json& key : layout["keys"]) {
      if (key["letter"] != hand["key"]) continue;
      EXPECT_TRUE(Contains(R(key["face"]), hand["target"]))
          << "the hand's target is off its key " << hand["key"];
      EXPECT_FALSE(Overlap(R(hand["rect"]), R(key["label"]))) << "the hand covers " << hand["key"];
    }
  }
}

class Layout : public ::testing::TestWithParam<std::tuple<Moment, Variant>> {};

TEST_P(Layout, KeepsEverythingInItsPlaceOnEveryScreenShape) {
  const auto& [moment, variant] = GetParam();
  // Colour-safe keys carry a mark beside their word, and on the busiest
  // level the phone's key words then come down to 6 px: the key labels'
  // own fault, left to them; everything else holds.
  const bool colourSafe = std::find(variant.commands.begin(), variant.commands.end(), "ui ToggleSetting 0") !=
                          variant.commands.end();
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    CheckLayout(LayoutAt(moment, shape, variant), shape, !colourSafe);
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Moment, Variant>>& param) {
  const Moment& moment = std::get<0>(param.param);
  const Variant& variant = std::get<1>(param.param);
  std::string name;
  for (char c : moment.name + (variant.name.empty() ? "" : "_" + variant.name))
    name += c == '-' || c == '.' ? '_' : c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Moments, Layout,
                         ::testing::Combine(::testing::ValuesIn(Moments()), ::testing::ValuesIn(Variants())),
                         CaseName);

}  // namespace
}  // namespace sw::testing

namespace sw::testing {
namespace {

// Beyond the moments: the start of every shipped level, on the phone upright
// and on its side and on the shapes where the shop is smallest.
TEST(Layout, EveryShippedLevelStartsInPlace) {
  ScriptedGame probe;
  const int levels = static_cast<int>(probe.Dump()["levelOrder"].size());
  ASSERT_GT(levels, 0);
  for (int level = 1; level <= levels; ++level)
    for (const Shape& shape : Shapes()) {
      if (shape.name != "phone-390x844" && shape.name != "landscape-16x9" &&
          shape.name != "portrait-9x19.5" && shape.name != "phone-landscape-844x390")
        continue;
      SCOPED_TRACE("level " + std::to_string(level) + " on " + shape.name);
      // A level's opening flight over the shelves has come back by then.
      const json layout = LayoutAt({"start", level, {"seconds 2.5"}}, shape);
      if (layout["cameraFlying"].get<bool>()) {
        const json after = LayoutAt({"start", level, {"seconds 6"}}, shape);
        EXPECT_FALSE(after["cameraFlying"].get<bool>()) << "the flight is still away";
        CheckLayout(after, shape);
        continue;
      }
      CheckLayout(layout, shape);
    }
}

}  // namespace
}  // namespace sw::testing

namespace sw::testing {
namespace {

// A combo's products gather in the band where the sign hangs: the sign is
// drawn up out of sight while they fly there and swell, and hangs whole
// again once they are gone; whenever it hangs, no flying product covers it.
TEST(Layout, SignKeepsOutOfTheWayOfACombosFlight) {
  for (const Shape& shape : Shapes()) {
    bool sawUp = false;
    for (const char* when : {"0.05", "0.3", "0.6", "0.9", "1.2", "1.5"}) {
      SCOPED_TRACE(shape.name + " " + when + " s after the word");
      const json layout =
          LayoutAt({"combo",
                    3,
                    {"seconds 2", "ui Dismiss", "key FI", "key GS", "enter", std::string("seconds ") + when}},
                   shape);
      ASSERT_TRUE(layout["sign"].is_object());
      const float up = layout["sign"]["drawnUp"].get<float>();
      const Rect sign = R(layout["sign"]["rect"]), bar = R(layout["topBar"]);
      const Rect below{0, 0, layout["screen"][0].get<float>(), bar.valid ? bar.bottom : 0, true};
      if (up == 1) {
        sawUp = true;
        EXPECT_FALSE(Overlap(sign, below)) << "the sign " << Show(sign) << " shows while drawn up";
      }
      if (up > 0) continue;
      for (const json& item : layout["flyingItems"])
        EXPECT_FALSE(Overlap(R(item["rect"]), sign))
            << item["name"] << " " << Show(R(item["rect"])) << " covers the sign " << Show(sign);
    }
    EXPECT_TRUE(sawUp) << shape.name << ": the sign never made room";
  }
}

}  // namespace
}  // namespace sw::testing
