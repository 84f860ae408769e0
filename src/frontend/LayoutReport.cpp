/*
 * Measures where the running game's objects land on the screen and gathers the rectangles in one
 * JSON object. Meshes and world texts are projected through the camera, widgets give their own
 * rectangles, and interface texts are fitted again from the type metrics. The helpers walk object
 * trees recursively and merge what they find in a Box, which becomes null in the JSON when nothing
 * was added. LayoutReport runs them over the scene and the scripts' shared instances, first for
 * what needs no camera, then for what does. No state is kept between calls.
 */
#include "frontend/LayoutReport.h"

#include <algorithm>
#include <cmath>

#include "core/Camera.h"
#include "core/CameraFit.h"
#include "core/Engine.h"
#include "core/Renderer.h"
#include "core/RichText.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/TextMetrics.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "play/GameScript.h"
#include "presentation/OpeningFlightScript.h"
#include "presentation/ShopSign.h"
#include "presentation/SwipeView.h"
#include "presentation/TutorialHandScript.h"
#include "print/PaperScript.h"
#include "print/ScreenScript.h"
#include "print/StickerCutAnimation.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "ui/CoinAnimScript.h"
#include "ui/PanelCloser.h"
#include "ui/ScreenAnchor.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

using nlohmann::json;

// A rectangle grown point by point. It starts inside out, so the first point added sets all four
// edges, and a box that never got a point counts as empty. A single point makes a box of zero
// size, which is not empty.
struct Box {
  float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
  bool empty() const { return right < left || top < bottom; }
  void Add(float x, float y) {
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  // An empty box must be skipped: its edges are the huge starting values, and adding them as
  // points would stretch this box to 1e30.
  void Add(const Box& b) {
    if (b.empty()) return;
    Add(b.left, b.bottom);
    Add(b.right, b.top);
  }
};

// Rounds to a tenth of a pixel: 12.34 becomes 12.3.
float Round(float v) {
  return std::round(v * 10) / 10;
}

// The size is rounded after the subtraction, not taken from the rounded edges, so left plus width
// can differ from the true right edge by up to a tenth.
json Json(const Box& b) {
  if (b.empty()) return nullptr;
  return json::array({Round(b.left), Round(b.bottom), Round(b.right - b.left), Round(b.top - b.bottom)});
}

// A local box of an object, projected; corners behind the camera are left out.
Box Project(const Camera& camera, const SceneObject& o, Vec3 lo, Vec3 hi) {
  Box b;
  // The three low bits of i pick the corner: i = 5 (binary 101) takes hi.x, lo.y and hi.z. All
  // eight are needed, since after rotation and perspective any of them can be the outermost.
  for (int i = 0; i < 8; ++i) {
    const Vec3 local{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const Vec3 s = camera.WorldToScreenPoint(o.TransformPoint(local));
    // A point behind the camera would project to a meaningless place. If every corner is behind,
    // the box stays empty and is reported as null.
    if (s.z > 0) b.Add(s.x, s.y);
  }
  return b;
}

constexpr Vec3 kUnitLo{-0.5f, -0.5f, -0.5f}, kUnitHi{0.5f, 0.5f, 0.5f};

// Looks at the direct children only: the object counted as a sticker is the parent of the one with
// the cut animation, so leaving it out drops the whole sticker.
bool IsSticker(const SceneObject& o) {
  for (const SceneObject* child : o.children())
    if (child->GetComponent<StickerCutAnimation>()) return true;
  return false;
}

// Every shown mesh of the object and its descendants. A blob shadow is a
// soft patch on the surface below, not part of what casts it: a shadow
// reaching under a neighbour covers nothing.
Box Solids(const Camera& camera, const SceneObject& o, bool withStickers = true) {
  Box b;
  // Returning here drops the descendants too, so nothing below a hidden object, a template or a
  // shadow is measured.
  if (!o.activeInHierarchy() || o.isTemplate() || o.name == "Shadow" || (!withStickers && IsSticker(o)))
    return b;
  // A disabled renderer leaves out only this object's own mesh; its children are still visited
  // below.
  if (const Renderer* r = o.GetComponent<Renderer>(); r && r->enabled())
    b.Add(Project(camera, o, kUnitLo, kUnitHi));
  for (const SceneObject* child : o.children()) b.Add(Solids(camera, *child, withStickers));
  return b;
}

// Turns the widget's left, bottom, width and height into edges, so that it can be merged with
// other boxes.
Box WidgetBox(const Widget& w) {
  float l, b, width, height;
  w.Rect(l, b, width, height);
  Box box;
  box.Add(l, b);
  box.Add(l + width, b + height);
  return box;
}

// The shown widgets of an interface subtree, without full-screen dims and
// invisible controls.
Box Interface(const SceneObject& o) {
  Box b;
  if (!o.activeInHierarchy()) return b;
  const ScreenAnchor* anchor = o.GetComponent<ScreenAnchor>();
  // Only the widgets of the full-screen object itself are skipped. Its children are still visited,
  // so a card inside a dim is measured without the dim stretching the box to the whole screen.
  if (!anchor || !anchor->fillScreen)
    for (const auto& c : o.components())
      if (const auto* w = dynamic_cast<const Widget*>(c.get()); w && w->enabled() && w->color.a > 0)
        b.Add(WidgetBox(*w));
  for (const SceneObject* child : o.children()) b.Add(Interface(*child));
  return b;
}

// One line of world text as the renderer draws it: centred on its object,
// narrowed and shrunk to its box, its capitals from the baseline up.
struct Ink {
  Box box;
  float fontPx = 0;
};
// Repeats the text fitting in the object's local units and projects the result. An empty, hidden
// or fully transparent text gives an empty box and a fontPx of 0.
Ink WorldTextInk(const Camera& camera, const Text& t) {
  Ink ink;
  // Markup is stripped first, since its tags take no room in the drawn line.
  const std::string plain = t.richText ? StripRichText(t.text) : t.text;
  if (plain.empty() || !t.object().activeInHierarchy() || t.color.a <= 0) return ink;
  const float natural = TextMetrics::Width(plain) * t.fontSize;
  // The fit gives two factors: squeeze narrows the line only, shrink scales the whole type. The
  // width below therefore takes both, the font size only shrink.
  const TextFit fit = t.fitHeight ? FitTextLine(natural, t.fontSize, t.size.x, t.size.y, t.minSqueeze)
                                  : FitTextWidth(natural, t.size.x, t.minSqueeze);
  const float size = t.fontSize * fit.shrink;
  const float half = natural * fit.squeeze * fit.shrink / 2;
  // The line's full height is centred on the object's origin, so its top lies half of that height
  // up and the baseline one ascent below the top. With an ascent of 0.9, a descent of -0.2 and a
  // size of 10, that is 5.5 - 9 = -3.5.
  const float baseline =
      (TextMetrics::kAscent - TextMetrics::kDescent) * size / 2 - TextMetrics::kAscent * size;
  ink.box =
      Project(camera, t.object(), {-half, baseline, 0}, {half, baseline + TextMetrics::kCapHeight * size, 0});
  // Two points one font size apart are projected and their distance is measured, so fontPx takes
  // in perspective, scale and tilt.
  const Vec3 a = camera.WorldToScreenPoint(t.object().TransformPoint({0, -size / 2, 0}));
  const Vec3 b = camera.WorldToScreenPoint(t.object().TransformPoint({0, size / 2, 0}));
  ink.fontPx = Round(std::hypot(a.x - b.x, a.y - b.y));
  return ink;
}

// A line or lines of interface text as the renderer fits them to their box:
// narrowed and shrunk to its width and, asked, to its height, scaled with
// its object (a card popping in).
Box TextInk(const Text& t) {
  Box ink;
  const std::string plain = t.richText ? StripRichText(t.ShownText()) : std::string(t.ShownText());
  if (plain.empty() || !t.isActiveAndEnabled() || t.color.a <= 0) return ink;
  float widest = 0;
  int lines = 0;
  // Finds the widest line, since one fit applies to the whole block. The counter rises once for
  // each line break and the last line leaves by the break, hence the extra increment after the
  // loop: "a\nb" counts 1, then 2.
  for (size_t from = 0;; ++lines) {
    const size_t to = plain.find('\n', from);
    widest = std::max(widest, TextMetrics::Width(std::string_view(plain).substr(from, to - from)));
    if (to == std::string::npos) break;
    from = to + 1;
  }
  ++lines;
  widest *= t.fontSize;
  const float block = (TextMetrics::kAscent - TextMetrics::kDescent) * t.fontSize * static_cast<float>(lines);
  TextFit fit = FitTextWidth(widest, t.size.x, t.minSqueeze);
  // When the height forces a smaller type, the lines get shorter too and need less narrowing, so
  // squeeze is worked out again. For a box of 100 by 40 and a block 200 wide and 80 high, shrink
  // becomes 0.5, the width 100, and squeeze goes back to 1. A box without a width leaves the lines
  // unsqueezed.
  if (t.fitHeight && t.size.y > 0 && block * fit.shrink > t.size.y) {
    fit.shrink = t.size.y / block;
    fit.squeeze = t.size.x > 0 ? std::min(1.0f, std::max(fit.squeeze, t.size.x / (widest * fit.shrink))) : 1;
  }
  // The object's scale is applied after the fit, because the font size and the box are both in
  // unscaled units.
  const Vec3 k = t.object().lossyScale(), at = t.object().position();
  const float width = widest * fit.squeeze * fit.shrink * k.x, height = block * fit.shrink * k.y;
  const float box = t.size.x * k.x;
  // The box is centred on the object's position, so left and right alignment start from its edges,
  // half a box width away. The height is centred whatever the alignment.
  const float left = t.align == TextAlign::Left    ? at.x - box / 2
                     : t.align == TextAlign::Right ? at.x + box / 2 - width
                                                   : at.x - width / 2;
  ink.Add(left, at.y - height / 2);
  ink.Add(left + width, at.y + height / 2);
  return ink;
}

// Merges the ink of the texts in a subtree. Disabled and transparent texts are dropped by TextInk,
// which returns an empty box for them.
Box Labels(const SceneObject& o) {
  Box b;
  if (!o.activeInHierarchy()) return b;
  for (const auto& c : o.components())
    if (const auto* w = dynamic_cast<const Widget*>(c.get()))
      if (const Text* t = w->As<Text>()) b.Add(TextInk(*t));
  for (const SceneObject* child : o.children()) b.Add(Labels(*child));
  return b;
}

// The controls of a shown card, each with its label; the dim's catch of
// taps outside the card is not one of them.
void Controls(const SceneObject& o, json& out) {
  if (!o.activeInHierarchy()) return;
  const ScreenAnchor* anchor = o.GetComponent<ScreenAnchor>();
  if (!anchor || !anchor->fillScreen)
    for (const auto& c : o.components()) {
      const auto* w = dynamic_cast<const Widget*>(c.get());
      // Transparency is not tested here, unlike in Interface: an enabled button with no visible
      // colour still takes taps and is listed.
      if (!w || !w->enabled() || (!w->As<Button>() && !w->As<Dropdown>())) continue;
      out.push_back({{"name", o.name}, {"rect", Json(WidgetBox(*w))}, {"label", Json(Labels(o))}});
      // One entry an object is enough, since the rectangle's label already covers the texts of the
      // whole subtree.
      break;
    }
  for (const SceneObject* child : o.children()) Controls(*child, out);
}

// Every shown card and menu, by the name its closer gives it: its box, all
// that shows of it and its controls.
json Cards(Scene& scene) {
  json cards = json::object();
  for (size_t i = 0; i < scene.componentCount(); ++i) {
    const auto* closer = dynamic_cast<const PanelCloser*>(scene.componentAt(i));
    // A closer counts only while the panel it closes is shown; the closer's own object is tested
    // just for being a template.
    if (!closer || !closer->panel || !closer->panel->activeInHierarchy() || closer->object().isTemplate())
      continue;
    json controls = json::array();
    Controls(*closer->panel, controls);
    // The name is the key, so of two shown panels with the same name the later one in the scene's
    // order replaces the earlier. A closer without a card still reports its content and buttons,
    // with a null rect.
    cards[closer->name] = {{"rect", closer->card ? Json(WidgetBox(*closer->card)) : json(nullptr)},
                           {"content", Json(Interface(*closer->panel))},
                           {"buttons", controls}};
  }
  return cards;
}

// The order of the tests decides: a key that is breaking says so even if it was also created. The
// enter key needs no letter to be resting; another key without one is unset.
const char* KeyState(const KeyScript& k) {
  return k.isBreaking()                     ? "breaking"
         : k.created                        ? "flying"
         : (!k.isEnter && k.letter.empty()) ? "unset"
                                            : "resting";
}

// Lists the shown keys and, on the way, grows `keyboard` to cover all of their solids.
json Keys(const Camera& camera, const GameScript& gs, Box& keyboard) {
  json keys = json::array();
  for (const auto& ref : gs.keyList) {
    const KeyScript* k = ref.get();
    if (!k || !k->object().activeInHierarchy() || !k->keyShape || !k->keyShape->activeInHierarchy()) continue;
    // The face is the flat rectangle at the shape's local y = 0.5, narrowed to kFaceShare of the
    // cube: a share of 0.8 would run from -0.4 to 0.4 in x and z.
    const float f = KeyScript::kFaceShare * 0.5f;
    const Box face = Project(camera, *k->keyShape, {-f, 0.5f, -f}, {f, 0.5f, f});
    keyboard.Add(Solids(camera, *k->keyShape));
    const Ink label = k->letterText ? WorldTextInk(camera, *k->letterText) : Ink{};
    keys.push_back({{"letter", k->letter},
                    {"state", KeyState(*k)},
                    {"face", Json(face)},
                    {"label", Json(label.box)},
                    {"fontPx", label.fontPx}});
  }
  return keys;
}

// The text is measured only while the tag is shown; otherwise rect and text are null and fontPx is
// 0, but the item is still listed with its name.
json Tag(const Camera& camera, const ItemScript& item) {
  const bool shown = item.nameTag && item.nameTag->activeInHierarchy();
  const Ink text = item.nameText && shown ? WorldTextInk(camera, *item.nameText) : Ink{};
  return {{"name", item.itemName},  {"front", item.IsFrontOfShelf()},
          {"shown", shown},         {"rect", shown ? Json(Solids(camera, *item.nameTag)) : json(nullptr)},
          {"text", Json(text.box)}, {"fontPx", text.fontPx}};
}

// The fingertip is used as screen pixels as it comes, while the key's spot is a world point and
// must be projected. Both then share one space, so a reader can compare them. Without a key, key
// and target stay null.
json Hand(const Camera& camera, const UIManager2& ui) {
  if (!ui.HandShown()) return nullptr;
  const Vec3 tip = ui.HandFingertip();
  json target = nullptr, key = nullptr;
  if (const KeyScript* k = ui.handKey()) {
    const Vec3 spot = camera.WorldToScreenPoint(k->PointerSpot());
    target = {Round(spot.x), Round(spot.y)};
    key = k->letter;
  }
  return {{"shown", true},
          {"fingertip", {Round(tip.x), Round(tip.y)}},
          {"rect", Json(WidgetBox(*ui.tutorialHand))},
          {"key", key},
          {"target", target}};
}

// The lesson hand shown, if any: its flat hand's rectangle and fingertip.
json LessonHand() {
  const TutorialHandScript* hand = TutorialHandScript::activeInstance.get();
  if (!hand || !hand->object().activeInHierarchy() || !hand->image) return nullptr;
  const Vec3 tip = hand->Fingertip();
  return {{"fingertip", {Round(tip.x), Round(tip.y)}}, {"rect", Json(WidgetBox(*hand->image))}};
}

}  // namespace

json LayoutReport(Engine& engine) {
  json j;
  const float w = static_cast<float>(engine.screenWidth()), h = static_cast<float>(engine.screenHeight());
  j["screen"] = {w, h};
  j["scale"] = ScreenAnchor::UiScale(engine);
  Scene& scene = engine.scene();
  // The camera and the interface manager can both be absent, so each use below tests for them.
  const Camera* camera = scene.mainCamera();
  const UIManager2* ui = UIManager2::Instance.get();

  // Null stays in place when there is no camera or it has no CameraFit. The band goes out as left,
  // bottom, width and height.
  j["wallBand"] = nullptr;
  if (const CameraFit* fit = camera ? camera->object().GetComponent<CameraFit>() : nullptr) {
    const CameraFit::Band& b = fit->wallBand();
    j["wallBand"] =
        json::array({Round(b.left), Round(b.bottom), Round(b.right - b.left), Round(b.top - b.bottom)});
  }
  j["topBar"] = ui && ui->topBar ? Json(Interface(*ui->topBar)) : json(nullptr);
  j["banner"] =
      ui && ui->messagePanelAnimator ? Json(Interface(ui->messagePanelAnimator->object())) : json(nullptr);
  j["cards"] = Cards(scene);
  // What the coins fly past and the combo's coins label beside the banner.
  j["levelText"] = ui && ui->levelText ? Json(Labels(ui->levelText->object())) : json(nullptr);
  j["hintButton"] = ui && ui->HintBt ? Json(Interface(*ui->HintBt)) : json(nullptr);
  j["earning"] = ui && ui->earrningCoin ? Json(Labels(ui->earrningCoin->object())) : json(nullptr);

  // A coin is listed only while its image is enabled, so one that exists but does not show adds no
  // rectangle.
  json coins = json::array();
  for (size_t i = 0; i < scene.componentCount(); ++i) {
    const auto* coin = dynamic_cast<const CoinAnimScript*>(scene.componentAt(i));
    if (!coin || !coin->object().activeInHierarchy() || coin->object().isTemplate()) continue;
    if (const Image* image = coin->object().GetComponent<Image>(); image && image->enabled())
      coins.push_back(Json(WidgetBox(*image)));
  }
  j["coins"] = coins;

  // Everything below is projected or hangs on the camera's object. Without a camera those keys are
  // missing from the report altogether, not null.
  if (!camera) return j;
  j["hand"] = ui ? Hand(*camera, *ui) : json(nullptr);
  j["lessonHand"] = LessonHand();
  // The receipt's window is the printer and the paper or backing standing
  // out of its slot. Stickers are left out: the front one lies on the
  // backing, the next waits inside the printer, a cut one is on its way to
  // its product.
  j["receipt"] =
      PaperScript::Instance ? Json(Solids(*camera, PaperScript::Instance->object(), false)) : json(nullptr);
  // This is the text's whole box, not its ink, so it does not change with what is typed.
  j["typingScreen"] = nullptr;
  if (ScreenScript* screen = ScreenScript::Instance.get())
    if (const Text* t = screen->object().GetComponent<Text>())
      j["typingScreen"] = Json(Project(*camera, screen->object(), {-t->size.x / 2, -t->size.y / 2, 0},
                                       {t->size.x / 2, t->size.y / 2, 0}));

  const GameScript* gs = GameScript::Instance.get();
  // While the opening flight is away the camera shows the shelves, not the
  // shop's frame; a wide shop has shelves beyond the screen until swiped to.
  const auto* flight = gs ? gs->object().GetComponent<OpeningFlightScript>() : nullptr;
  j["cameraFlying"] = flight && flight->pending();
  const auto* swipe = camera->object().GetComponent<SwipeView>();
  j["wideShop"] = swipe && swipe->enabled();
  json shelves = json::array(), tags = json::array(), flying = json::array();
  Box keyboard;
  // Keys must run before the keyboard is written: it fills the box that the next line reports.
  j["keys"] = gs ? Keys(*camera, *gs, keyboard) : json::array();
  j["keyboard"] = Json(keyboard);
  if (gs)
    for (const auto& ref : gs->shelfScripts) {
      const ShelfScript* shelf = ref.get();
      if (!shelf || !shelf->object().activeInHierarchy()) continue;
      shelves.push_back(Json(Solids(*camera, shelf->object())));
      for (const auto& item : shelf->itemList)
        if (item && item->object().activeInHierarchy()) tags.push_back(Tag(*camera, *item));
    }
  // Searches the whole scene instead of the shelves' lists, and picks items by their
  // moveCompaleted flag. A missing model, tag or text gives an empty box and so null.
  for (size_t i = 0; i < scene.componentCount(); ++i) {
    const auto* item = dynamic_cast<const ItemScript*>(scene.componentAt(i));
    if (!item || !item->moveCompaleted || !item->object().activeInHierarchy()) continue;
    const Ink text = item->nameText ? WorldTextInk(*camera, *item->nameText) : Ink{};
    flying.push_back({{"name", item->itemName},
                      {"rect", Json(item->model ? Solids(*camera, *item->model) : Box{})},
                      {"tag", Json(item->nameTag ? Solids(*camera, *item->nameTag) : Box{})},
                      {"text", Json(text.box)}});
  }
  j["shelves"] = shelves;
  j["sign"] = nullptr;
  if (const auto* sign = camera->object().GetComponent<ShopSign>(); sign && sign->board) {
    const Text* text = nullptr;
    // The name is the first Text found among the board's direct children; later ones are ignored.
    for (const SceneObject* child : sign->board->children())
      if (!text) text = child->GetComponent<Text>();
    j["sign"] = {{"rect", Json(Solids(*camera, *sign->board))},
                 {"text", text ? Json(WorldTextInk(*camera, *text).box) : json(nullptr)},
                 {"drawnUp", sign->drawnUp()}};
  }
  j["tags"] = tags;
  j["flyingItems"] = flying;
  return j;
}

}  // namespace sw
