#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ScriptedGame.h"
#include "core/Camera.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "frontend/SimSession.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "print/PaperRenderTextureScript.h"
#include "print/PaperScript.h"
#include "print/PrintStationDriver.h"
#include "print/ProductLineScript.h"
#include "print/StickerCutAnimation.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"

namespace sw {
namespace {

// One level of ONIONs in the given printer mode: `shelves` shelves of
// `perShelf` each.
std::shared_ptr<GameContent> OnionLevel(bool stickers, int shelves = 2, int perShelf = 3) {
  auto c = std::make_shared<GameContent>();
  c->loopStartingLevel = 0;
  c->keyColors = {{0.9f, 0.3f, 0.3f, 1}};
  c->environments = {EnvironmentDef{}};
  LevelDef l;
  l.environment = c->environments[0].name;
  l.Sticker_Mode = stickers;
  l.totalMoveCount = 100;
  l.comboColors = {{1, 0, 0, 1}};
  for (int s = 0; s < shelves; ++s) {
    ShelfDef shelf;
    for (int i = 0; i < perShelf; ++i) {
      ItemDef item;
      item.name = "ONION";
      item.look.shape = "round";
      item.look.color = {0.8f, 0.5f, 0.2f, 1};
      shelf.items.push_back(item);
    }
    l.shelves.push_back(shelf);
  }
  c->AddLevel(l);
  return c;
}

struct PrintGame {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<SimSession> sim;
  explicit PrintGame(std::shared_ptr<GameContent> content) {
    LaunchOptions o;
    o.memorySettings = true;
    std::vector<std::string> errors;
    Services services;
    services.settings = std::make_unique<MemorySettingsStore>();
    engine = MakeGameEngineWith(o, std::move(content), errors, std::move(services));
    sim = std::make_unique<SimSession>(*engine, o.dt);
    Run("seconds 2.5");
  }
  explicit PrintGame(bool stickers) : PrintGame(OnionLevel(stickers)) {}
  void Run(const std::string& lines) {
    std::ostringstream out;
    std::istringstream in(lines);
    int n = 0;
    for (std::string line; std::getline(in, line);) sim->RunLine(line, ++n, out);
    ASSERT_EQ(out.str().find("error"), std::string::npos) << out.str();
  }
  void Step() { sim->Step({}); }
  // Waits for the keyboard to settle, then taps keys spelling `word` (only
  // its first key when `whole` is false: a failed word) and Enter.
  void Send(const std::string& word, bool whole = true) {
    GameScript& gs = *GameScript::Instance;
    std::vector<KeyScript*> keys;
    for (int i = 0; i < 600 && keys.empty(); ++i) {
      std::vector<KeyScript*> usable;
      bool settled = gs.gameStart;
      for (const auto& ref : gs.keyList) {
        KeyScript* k = ref.get();
        if (!k) continue;
        settled &= !k->created && !k->isBreaking();
        if (!k->isEnter && !k->letter.empty() && !k->created && !k->isBreaking()) usable.push_back(k);
      }
      if (settled) Spell(word, 0, usable, keys);
      if (keys.empty()) Step();
    }
    ASSERT_FALSE(keys.empty()) << "the keyboard cannot spell " << word;
    if (!whole) keys.resize(1);
    for (KeyScript* k : keys) sim->TapKey(*k);
    sim->TapKey(*sim->FindSpecialKey(false));
  }
  static bool Spell(const std::string& word, size_t at, const std::vector<KeyScript*>& usable,
                    std::vector<KeyScript*>& path) {
    if (at == word.size()) return true;
    for (KeyScript* k : usable) {
      if (word.compare(at, k->letter.size(), k->letter) != 0) continue;
      path.push_back(k);
      if (Spell(word, at + k->letter.size(), usable, path)) return true;
      path.pop_back();
    }
    return false;
  }
  Scene& scene() const { return engine->scene(); }
  int BurstsOnItems() const {
    int n = 0;
    for (size_t i = 0; i < scene().componentCount(); ++i)
      if (auto* item = dynamic_cast<ItemScript*>(scene().componentAt(i)))
        for (const SceneObject* child : item->object().children()) n += child->name == "Burst";
    return n;
  }
  std::vector<ItemScript*> Parcels() const {
    std::vector<ItemScript*> out;
    for (SceneObject* o : ProductLineScript::Instance->holder->children())
      if (auto* item = o->GetComponent<ItemScript>()) out.push_back(item);
    return out;
  }
};

TEST(PrintStation, StickerModeCutsGoodWordsToItemsAndFailedOnesToTheTrash) {
  PrintGame game(true);
  PaperScript& paper = *PaperScript::Instance;
  SceneObject& trash = *paper.object().scene().Find("Trash");
  const size_t pile = trash.childCount();

  game.Run("key ON\nenter\nseconds 3");  // a failed word
  EXPECT_EQ(trash.childCount(), pile + 1);
  EXPECT_FLOAT_EQ(paper.adissonOrder, 0.1f);

  game.Run("key ONI\nkey ON\nenter\nseconds 1.3");  // a good word: the sticker goes to an item
  EXPECT_EQ(game.BurstsOnItems(), 1);
  EXPECT_EQ(trash.childCount(), pile + 1);
}

// Failed stickers drop into the bin through its lid, shrunk to pass it, and
// lie inside it: none stands in front of the bin or on top of it.
TEST(PrintStation, FailedStickersFallIntoTheBin) {
  PrintGame game(true);
  const SceneObject& bin = *game.scene().Find("Bin");
  const Vec3 axis = bin.TransformPoint({0, 0, 0});
  const float lid = bin.TransformPoint({0, 0.48f, 0}).y;
  const float opening = 0.26f * bin.lossyScale().x;
  for (int miss = 0; miss < 6; ++miss) game.Run("key ON\nenter\nseconds 3");
  size_t inBin = 0;
  const nlohmann::json stickers = game.sim->Dump()["stickers"];
  for (const auto& sticker : stickers) {
    if (sticker["state"] != "trash") continue;
    ++inBin;
    const Vec3 at{sticker["position"][0], sticker["position"][1], sticker["position"][2]};
    EXPECT_LT(at.y, lid);
    EXPECT_LT(std::hypot(at.x - axis.x, at.z - axis.z), 0.01f);
  }
  EXPECT_EQ(inBin, 6u);
  for (const SceneObject* failed : game.scene().Find("Trash")->children()) {
    if (failed->name.rfind("Sticker", 0) != 0) continue;
    // Its cut piece, the widest part, fits the lid's opening.
    const SceneObject& piece = *failed->child(0)->child(0);
    EXPECT_LT(0.5f * piece.lossyScale().x, opening) << failed->name;
  }
}

// A good word's sticker is cut by the knife, waits for the parcel of the
// product it completed to show on the belt, flies onto it and lands there,
// where the burst plays while the parcel rides on in sight; the label stays
// on the parcel with a picture of its own once the printer has cleared the
// sticker away.
TEST(PrintStation, AGoodStickerLandsOnItsProductWhereItsBurstPlays) {
  PrintGame game(true);
  PaperScript& paper = *PaperScript::Instance;
  PaperRenderTextureScript& texture = *PaperRenderTextureScript::Instamce;
  auto& driver = *paper.object().scene().Find("PrintStation")->GetComponent<PrintStationDriver>();
  const Ref<SceneObject> front = paper.sticker;
  StickerCutAnimation& cut = *front->GetComponentInChildren<StickerCutAnimation>(true);
  const size_t knifeCuts = driver.knife->history().size();

  game.Run("key ONI\nframes 2");
  EXPECT_EQ(texture.wordText->text, "ONI");  // the paper, and so the front sticker, shows the typing
  game.Run("key ON\nenter");
  EXPECT_EQ(driver.knife->lastTrigger(), "cut");
  EXPECT_GT(driver.knife->history().size(), knifeCuts);
  // The sticker goes to the parcel of the first ONION, which is out of sight
  // while the products fly.
  ASSERT_TRUE(cut.destination);
  ItemScript& product = *cut.destination->GetComponent<ItemScript>();
  EXPECT_EQ(product.itemName, "ONION");
  EXPECT_FALSE(product.enabled());  // a copy of the product, not an item of the level
  EXPECT_FALSE(product.object().activeInHierarchy());
  EXPECT_TRUE(game.Parcels().empty());
  // The snapshot of the paper with the whole word is asked for, for the
  // face of the cut sticker.
  EXPECT_EQ(front->child(0)->child(1)->GetComponent<Renderer>()->material->renderTexture, texture.rr2);

  int frames = 0;
  while (!product.object().activeInHierarchy() && frames < 120) {
    game.Step();
    ++frames;
  }
  ASSERT_EQ(game.Parcels().size(), 2u);  // both front ONIONs went onto the belt
  EXPECT_EQ(game.Parcels().front(), &product);
  EXPECT_EQ(cut.phase(), StickerCutAnimation::Phase::Cutting);  // it waited on the strip
  const int shown = frames;
  game.Run("seconds 0.2");
  frames += 12;
  {
    // The dump lists the sticker on its way, with the product it goes to,
    // and the strip's front and next stickers.
    const nlohmann::json stickers = game.sim->Dump()["stickers"];
    std::vector<std::string> states;
    for (const auto& st : stickers) states.push_back(st["state"]);
    EXPECT_EQ(std::count(states.begin(), states.end(), "flying"), 1) << stickers.dump();
    EXPECT_EQ(std::count(states.begin(), states.end(), "front"), 1) << stickers.dump();
    EXPECT_EQ(std::count(states.begin(), states.end(), "next"), 1) << stickers.dump();
    for (const auto& st : stickers)
      if (st["state"] == "flying") {
        EXPECT_EQ(st["product"]["name"], "ONION");
        EXPECT_EQ(st["position"].size(), 3u);
      }
  }
  while (cut.phase() != StickerCutAnimation::Phase::Landed && frames < 180) {
    game.Step();
    ++frames;
  }
  ASSERT_EQ(cut.phase(), StickerCutAnimation::Phase::Landed);
  EXPECT_NEAR(static_cast<float>(frames - shown) / 60.0f, cut.flightTime, 0.05f);
  const SceneObject& label = *cut.object().parent();
  EXPECT_EQ(label.parent(), &product.object());
  EXPECT_LT(
      (label.position() - product.object().TransformPoint(PrintStationDriver::kStickerLanding)).Length(),
      0.02f);
  const Renderer& face = *label.child(1)->GetComponent<Renderer>();
  ASSERT_TRUE(face.material->renderTexture);
  EXPECT_NE(face.material->renderTexture, texture.rr2);  // its own copy of the picture

  game.Run("seconds 0.15");  // the burst plays on the parcel, on the belt and in sight
  EXPECT_EQ(game.BurstsOnItems(), 1);
  Camera& camera = *game.scene().mainCamera();
  const Vec3 seen = camera.WorldToScreenPoint(product.object().position());
  EXPECT_GT(seen.x, 0);
  EXPECT_LT(seen.x, camera.screenWidth());
  EXPECT_EQ(product.object().parent(), ProductLineScript::Instance->holder.get());

  game.Run("seconds 1");  // the printer has cleared the sticker away; the label rides on
  EXPECT_FALSE(front);
  EXPECT_EQ(label.parent(), &product.object());
}

// The products that went onto the belt keep their shape and colour, ride it
// as fast as its ribs and come off its end, falling, then are gone.
TEST(PrintStation, ParcelsRideTheBeltAndDropOffItsEnd) {
  PrintGame game(false);
  GameScript& level = *GameScript::Instance;
  const ItemScript& onion = *level.itemList.front();
  const Renderer& look = *onion.object().GetComponentInChildren<Renderer>();
  game.Run("key ONI\nkey ON\nenter\nseconds 1");
  ASSERT_EQ(game.Parcels().size(), 2u);
  ItemScript& parcel = *game.Parcels().front();
  const Renderer& parcelLook = *parcel.object().GetComponentInChildren<Renderer>();
  EXPECT_EQ(parcelLook.mesh, look.mesh);
  EXPECT_EQ(parcelLook.material, look.material);

  ProductLineScript& line = *ProductLineScript::Instance;
  const Vec3 before = parcel.object().position();
  const float offset = line.lineMat->mainTextureOffset[1];
  game.Run("seconds 1");
  const float moved = parcel.object().position().x - before.x;
  EXPECT_NEAR(moved, ProductLineScript::kBeltSpeed, 0.1f);
  // The ribs move by one repeat of the texture for each texture unit.
  const float ribs = (offset - line.lineMat->mainTextureOffset[1]) / line.lineMat->mainTextureScale[1] *
                     ProductLineScript::kDropDistance;
  EXPECT_NEAR(ribs, moved, 0.1f);

  const Ref<SceneObject> riding = &parcel.object();
  while (riding && riding->parent() == line.holder.get()) game.Step();
  ASSERT_TRUE(riding);
  const float y = riding->position().y;
  game.Run("seconds 0.3");
  ASSERT_TRUE(riding);
  EXPECT_LT(riding->position().y, y - 0.1f);  // it falls instead of hanging at the end
  game.Run("seconds 1");
  EXPECT_FALSE(riding);
}

// A screen rectangle of an object's unit box: left, bottom, right, top.
struct ScreenBox {
  float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
};
ScreenBox Projected(const Camera& camera, const SceneObject& o) {
  ScreenBox box;
  for (int i = 0; i < 8; ++i) {
    const Vec3 s = camera.WorldToScreenPoint(
        o.TransformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f}));
    box = {std::min(box.l, s.x), std::min(box.b, s.y), std::max(box.r, s.x), std::max(box.t, s.y)};
  }
  return box;
}
bool Overlap(const ScreenBox& a, const ScreenBox& c) {
  return a.l < c.r && c.l < a.r && a.b < c.t && c.b < a.t;
}

// A parcel shows on the belt only once its product swells and shrinks away
// in the band, and has grown to its size by the time the product is gone:
// the product is never seen twice.
TEST(PrintStation, AParcelGrowsOnTheBeltAsItsProductShrinksAway) {
  PrintGame game(false);
  GameScript& level = *GameScript::Instance;
  const Ref<ItemScript> product = level.itemList.front();
  game.Run("key ONI\nkey ON\nenter");
  ASSERT_TRUE(product->moveCompaleted);
  int frames = 0, leaving = -1, shown = -1;
  for (; product->object().activeInHierarchy() && frames < 120; ++frames) {
    if (leaving < 0 && product->Leaving()) leaving = frames;
    if (shown < 0 && !game.Parcels().empty()) shown = frames;
    if (leaving < 0) {
      EXPECT_TRUE(game.Parcels().empty()) << "frame " << frames;
    }
    if (shown >= 0) {
      ASSERT_EQ(game.Parcels().size(), 2u) << "frame " << frames;
      EXPECT_LT(game.Parcels().front()->object().localScale().x, PrintStationDriver::kParcelScale);
    }
    game.Step();
  }
  EXPECT_LE(shown - leaving, 1);  // the belt's driver may take its step first
  EXPECT_GT(frames, 55);
  ASSERT_EQ(game.Parcels().size(), 2u);
  for (const ItemScript* parcel : game.Parcels()) {
    EXPECT_NEAR(parcel->object().localScale().x, PrintStationDriver::kParcelScale, 0.02f);
    EXPECT_TRUE(parcel->nameTag->activeInHierarchy());
    EXPECT_FALSE(parcel->moveCompaleted);  // a parcel is not a flying product
  }
}

// Two words typed back to back at the largest text size, each sending its
// products off two shelves: on a portrait and a landscape screen no two
// parcels' labels on the belt ever meet, and none is behind the typing
// screen.
TEST(PrintStation, ParcelLabelsNeverMeetNorHideBehindTheTypingScreen) {
  const std::vector<std::string> tissues(3, "TISSUES"), towels(3, "TOWELS");
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    testing::ScriptedGame game(testing::OneLevel({tissues, towels, tissues, towels}), {{"s_text", 150}}, w,
                               h);
    game.Run("seconds 2.5\ntype TISSUES\npress Enter\ntype TOWELS\npress Enter");
    Scene& scene = game.engine().scene();
    const Camera& camera = *scene.mainCamera();
    const ScreenBox screen = Projected(camera, *scene.Find("ScreenBody"));
    size_t most = 0;
    for (int frame = 0; frame < 300; ++frame) {
      std::vector<ScreenBox> labels;
      for (const SceneObject* parcel : ProductLineScript::Instance->holder->children()) {
        const auto* item = parcel->GetComponent<ItemScript>();
        if (item && item->nameTag && item->nameTag->activeInHierarchy())
          labels.push_back(Projected(camera, *item->nameTag));
      }
      most = std::max(most, labels.size());
      for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_FALSE(Overlap(labels[i], screen)) << "frame " << frame << ": label " << i;
        for (size_t j = i + 1; j < labels.size(); ++j)
          EXPECT_FALSE(Overlap(labels[i], labels[j])) << "frame " << frame << ": labels " << i << ", " << j;
      }
      game.Run("frames 1");
    }
    EXPECT_EQ(GameScript::Instance->moveCount, 2);
    EXPECT_EQ(most, 4u);
  }
}

// The receipt prints the paper text, the letters being typed on its bottom
// line; every sent word feeds it by one line. After 40 words it shows a
// window of its newest lines that stays inside the paper.
TEST(PrintStation, TheReceiptShowsItsNewestLinesInsideItsPaper) {
  PrintGame game(OnionLevel(false, 1, 24));
  PaperRenderTextureScript& word = *PaperRenderTextureScript::Instamce;
  PaperScript& paper = *PaperScript::Instance;
  const Text& receipt = *KeyboardScript::Instance->keyboardText;
  const Vec3 rest = word.wordText->object().localPosition();
  EXPECT_TRUE(receipt.object().activeInHierarchy());
  EXPECT_EQ(word.wordText->text, "");  // no word floats over the lines

  game.Run("key ONI\nframes 1");
  EXPECT_EQ(receipt.ShownText(), "ONI");
  game.Run("key ON\nenter");
  // The lines start a line lower, where they stood, and rise by one line.
  EXPECT_NEAR(word.wordText->object().localPosition().y, rest.y - PaperRenderTextureScript::kSlideRise, 3);
  game.Run("seconds 0.5");
  EXPECT_NEAR(word.wordText->object().localPosition().y, rest.y, 5);
  EXPECT_EQ(receipt.ShownText(), "ONION\n");
  EXPECT_FLOAT_EQ(paper.paperAnimVal, 0.05f);

  for (int sent = 1; sent < 40; ++sent) game.Send("ONION", sent % 3 == 0);  // every third a good one
  game.Run("seconds 0.5");
  ASSERT_EQ(GameScript::Instance->moveCount, 40);
  // The newest lines of the paper text, struck failures among them.
  const std::string& paperText = KeyboardScript::Instance->paperString;
  size_t start = paperText.size();
  for (int i = 0; i < receipt.maxLines; ++i) start = paperText.rfind('\n', start - 1);
  const std::string_view shown = receipt.ShownText();
  EXPECT_EQ(shown, std::string_view(paperText).substr(start + 1));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), receipt.maxLines - 1);
  EXPECT_NE(shown.find("<s>"), std::string_view::npos);
  const nlohmann::json dumped = game.sim->Dump()["receipt"];
  EXPECT_TRUE(dumped["shown"]);
  ASSERT_EQ(dumped["lines"].size(), static_cast<size_t>(receipt.maxLines));
  std::string joined;
  for (size_t i = 0; i < dumped["lines"].size(); ++i)
    joined += (i ? "\n" : "") + dumped["lines"][i].get<std::string>();
  EXPECT_EQ(joined, shown);

  // The window is laid out inside the text's box, and the box's bottom and
  // sides lie in the paper camera's picture: no line leaves the paper there
  // (lines rising past its top go under its top edge).
  Camera* paperCamera = nullptr;
  for (size_t i = 0; i < game.scene().componentCount(); ++i)
    if (auto* c = dynamic_cast<Camera*>(game.scene().componentAt(i)); c && c->targetTexture == word.rr)
      paperCamera = c;
  ASSERT_NE(paperCamera, nullptr);
  const SceneObject& box = receipt.object();
  const Vec3 scale = box.lossyScale();
  for (Vec3 corner : {Vec3{-0.5f, -0.5f, 0}, Vec3{0.5f, -0.5f, 0}}) {
    const Vec3 world =
        box.position() + Vec3{corner.x * receipt.size.x * scale.x, corner.y * receipt.size.y * scale.y, 0};
    const Vec3 p = paperCamera->WorldToScreenPoint(world);
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, word.rr->width);
    EXPECT_GE(p.y, 0);
  }
  EXPECT_GE(receipt.size.y, static_cast<float>(receipt.maxLines) * PaperRenderTextureScript::kSlideRise);
}

// After a receipt level a sticker level starts on a fresh paper that shows
// only the word being typed, not the receipt's lines.
TEST(PrintStation, AStickerLevelAfterAReceiptLevelShowsOnlyTheTypedWord) {
  auto content = OnionLevel(false, 2, 1);
  content->AddLevel(*OnionLevel(true, 2, 1)->Level(0));
  PrintGame game(content);
  game.Send("ONION");
  game.Run("seconds 3");
  ASSERT_TRUE(GameScript::Instance->success);
  EXPECT_EQ(KeyboardScript::Instance->keyboardText->ShownText(), "ONION\n");
  game.Run("ui SuccessBtClick\nseconds 2.5");
  ASSERT_TRUE(GameScript::Instance->Sticker_Mode);
  const Text& receipt = *KeyboardScript::Instance->keyboardText;
  EXPECT_EQ(receipt.text, "");
  EXPECT_FALSE(receipt.object().activeInHierarchy());
  EXPECT_TRUE(PaperScript::Instance->stickerPaper->activeInHierarchy());
  game.Send("ONION", false);
  EXPECT_EQ(PaperRenderTextureScript::Instamce->wordText->text,
            "");  // the sent word was snapshot, then cleared
}

// Where the receipt stands it hides none of the shelves or the products on
// them, on the level with the most shelves, on a short and a tall phone.
TEST(PrintStation, TheReceiptStaysClearOfTheShelves) {
  std::vector<std::string> errors;
  LaunchOptions o;
  const auto content = LoadContent(o, errors);
  ASSERT_TRUE(content) << errors.front();
  size_t fullest = 0;
  for (size_t i = 0; i < content->LevelCount(); ++i)
    if (!content->Level(i)->Sticker_Mode &&
        content->Level(i)->shelves.size() >= content->Level(fullest)->shelves.size())
      fullest = i;
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto level = std::make_shared<GameContent>(*content);
    level->SetLevels({*content->Level(fullest)});
    level->loopStartingLevel = 0;
    LaunchOptions sized;
    sized.memorySettings = true;
    sized.screenWidth = w;
    sized.screenHeight = h;
    Services services;
    services.settings = std::make_unique<MemorySettingsStore>();
    auto engine = MakeGameEngineWith(sized, level, errors, std::move(services));
    ASSERT_TRUE(engine);
    SimSession sim(*engine, sized.dt);
    for (int i = 0; i < 150; ++i) sim.Step({});
    Camera& camera = *engine->scene().mainCamera();
    // The screen height of the receipt's top edge, and the lowest of the
    // shelves and their products (their shadows on the floor may pass under
    // the paper).
    const SceneObject& q = PaperScript::Instance->receiptPaper->GetComponentInChildren<Renderer>()->object();
    float receiptTop = -1e9f;
    for (float x : {-0.5f, 0.5f})
      receiptTop = std::max(receiptTop, camera.WorldToScreenPoint(q.TransformPoint({x, 0.5f, 0})).y);
    float shelvesBottom = 1e9f;
    for (const auto& shelf : GameScript::Instance->shelfScripts)
      for (size_t i = 0; i < engine->scene().componentCount(); ++i) {
        auto* r = dynamic_cast<Renderer*>(engine->scene().componentAt(i));
        if (!r || !r->object().activeInHierarchy() || r->object().name == "Shadow") continue;
        bool under = false;
        for (const SceneObject* p = &r->object(); p; p = p->parent()) under |= p == &shelf->object();
        if (!under) continue;
        for (float x : {-0.5f, 0.5f})
          for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
              shelvesBottom =
                  std::min(shelvesBottom, camera.WorldToScreenPoint(r->object().TransformPoint({x, y, z})).y);
      }
    EXPECT_LT(receiptTop, shelvesBottom);
  }
}

}  // namespace
}  // namespace sw
