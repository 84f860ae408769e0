#include "core/Scene.h"
#include "keyboard/KeyScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "core/Animator.h"
#include "core/Audio.h"
#include "core/Engine.h"
#include "core/Renderer.h"
#include "core/Rigidbody.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"

namespace sw {
namespace {

// Depth changes by exactly 3.125 a frame at this step.
constexpr float kDt = 1.0f / 64;
constexpr int kSlots = 12;
const Vec3 kSpawn{0, 1, 0};

const Rgba kYellow{1, 1, 0};
const Rgba kWhite{1, 1, 1};
const Rgba kBlue{0, 0, 1};
const Rgba kRed{1, 0, 0};
const Rgba kGreen{0, 1, 0};

bool Near(Vec3 a, Vec3 b, float tol = 1e-4f) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

// A key as the templates build it: the body carrying the key mesh, a canvas
// with the label, two loose fragments with bodies, an animator switched off
// until the key lands, and a click sound.
KeyScript& MakeKey(Scene& s, SceneObject& parent, const std::string& name, Vec3 position) {
  SceneObject& o = s.CreateObject(name, &parent);
  o.layer = Layers::kKeys;
  o.SetPosition(position);
  KeyScript& key = o.AddComponent<KeyScript>();
  o.AddComponent<Animator>().SetEnabled(false);
  o.AddComponent<AudioSource>().clip = std::make_shared<AudioClip>(AudioClip{"click"});
  SceneObject& body = s.CreateObject("body", &o);
  body.AddComponent<Renderer>().mesh = "key";
  key.keyShape = &body;
  key.pieceList.push_back(&body);
  SceneObject& canvas = s.CreateObject("canvas", &o);
  key.canvas = &canvas;
  key.letterText = &s.CreateObject("label", &canvas).AddComponent<Text>();
  for (int i = 0; i < 2; ++i) {
    SceneObject& piece = s.CreateObject("piece", &o);
    piece.AddComponent<Renderer>().mesh = "key";
    piece.AddComponent<Rigidbody>().isKinematic = true;
    piece.SetActive(false);
    key.pieceList.push_back(&piece);
  }
  return key;
}

// A level with its controller (lists only, its start-up off), a keyboard of
// twelve full slots, one letter key not yet set up and the two special keys.
class KeyWorld {
 public:
  KeyWorld() {
    engine = std::make_unique<Engine>(Services{}, [this](Scene& s) {
      SceneObject& level = s.CreateObject("level");
      game = &level.AddComponent<GameScript>();
      game->SetEnabled(false);
      GameScript::Instance = game;
      for (Rgba c : {kYellow, kWhite, kBlue, kRed, kGreen})
        game->materialList.push_back(MakeMaterial("key", c));

      SceneObject& board = s.CreateObject("keyboard", &level);
      keyboard = &board.AddComponent<KeyboardScript>();
      for (int i = 0; i < kSlots; ++i)
        keyboard->posGridList.push_back({true, &s.CreateObject("slot", &board)});

      letter = &MakeKey(s, board, "letter", kSpawn);
      enter = &MakeKey(s, board, "enter", {3, 0, 0});
      enter->isEnter = true;
      SceneObject& blinker = s.CreateObject("blinker", &enter->object());
      enter->enterAnimator = &blinker.AddComponent<Animator>();
      del = &MakeKey(s, board, "delete", {4, 0, 0});
      del->isEnter = true;
      del->isDel = true;
      del->letter = "DEL";
    });
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kDt, InputState{});
  }
  // Sets the letter key up and lets it land.
  void Land(Vec3 slot, const std::string& letters = "ab", int grid = 0, int material = 0) {
    letter->SetKey(slot, letters, grid, material);
    Run(64);
  }
  std::set<int> FreeSlots() const {
    std::set<int> free;
    for (int i = 0; i < kSlots; ++i)
      if (!keyboard->posGridList[static_cast<size_t>(i)].isFull) free.insert(i);
    return free;
  }
  bool Listed(const KeyScript& key) const {
    return std::any_of(game->keyList.begin(), game->keyList.end(),
                       [&](const Ref<KeyScript>& k) { return k.get() == &key; });
  }
  static MaterialRef MaterialOf(const Ref<SceneObject>& o) { return o->GetComponent<Renderer>()->material; }
  static int Triggers(const Animator& a, const std::string& name) {
    return static_cast<int>(
        std::count_if(a.history().begin(), a.history().end(), [&](const Animator::Change& c) {
          return c.kind == Animator::Change::Kind::Trigger && c.name == name;
        }));
  }

  std::unique_ptr<Engine> engine;
  Ref<GameScript> game;
  Ref<KeyboardScript> keyboard;
  Ref<KeyScript> letter;
  Ref<KeyScript> enter;
  Ref<KeyScript> del;
};

TEST(KeySetUp, TakesItsLettersColourAndSlotAndFliesHalfAUnitAboveTheSlot) {
  KeyWorld w;
  w.letter->SetKey({2, 0, -1}, "ab", 5, 2);
  EXPECT_TRUE(w.letter->created);
  EXPECT_EQ(w.letter->letter, "ab");
  EXPECT_EQ(w.letter->letterText->text, "AB");
  EXPECT_EQ(w.letter->grdiIndex, 5);
  EXPECT_EQ(w.letter->landingPosition(), Vec3(2, 0.5f, -1));
  EXPECT_EQ(KeyWorld::MaterialOf(w.letter->keyShape), w.game->materialList[2]);
  w.Run(1);
  // Once started, the label shows the letters in their own case.
  EXPECT_EQ(w.letter->letterText->text, "ab");
}

TEST(KeySetUp, AZeroPositionLeavesTheKeyUnset) {
  KeyWorld w;
  w.letter->SetKey(Vec3::Zero(), "ab", 5, 2);
  EXPECT_FALSE(w.letter->created);
  EXPECT_EQ(w.letter->letter, "");
  EXPECT_EQ(w.letter->letterText->text, "");
  EXPECT_EQ(w.letter->grdiIndex, 0);
  EXPECT_EQ(KeyWorld::MaterialOf(w.letter->keyShape), nullptr);
  w.Run(64);
  EXPECT_EQ(w.letter->object().position(), kSpawn);
  EXPECT_FALSE(w.game->gameStart);
}

// The unset key holds no slot: its break frees none, and a press on it
// types nothing.
TEST(KeySetUp, AnUnsetKeyFreesNoSlotAndTypesNothing) {
  KeyWorld w;
  w.letter->SetKey(Vec3::Zero(), "ab", 5, 2);
  w.Run(1);
  w.letter->Pressed();
  EXPECT_EQ(w.keyboard->keyBoardStr, "");
  w.letter->BreakKey();
  EXPECT_TRUE(w.FreeSlots().empty());
}

TEST(KeyFlyIn, MovesByTheFlightClocksFractionAndLandsAfterOneSecond) {
  KeyWorld w;
  const Vec3 target{2, 0.5f, -1};
  w.letter->SetKey({2, 0, -1}, "ab", 0, 0);
  w.Run(1);
  EXPECT_TRUE(Near(w.letter->object().position(), kSpawn + (target - kSpawn) / 64));
  // Each frame closes a growing part of the distance still left: the key
  // comes ever closer along the straight line, never overshooting (it may
  // meet the target before the second is up).
  float left = Distance(w.letter->object().position(), target);
  for (int frame = 2; frame <= 63; ++frame) {
    w.Run(1);
    const Vec3 at = w.letter->object().position();
    ASSERT_TRUE(Distance(at, target) < left || at == target) << "frame " << frame;
    left = Distance(at, target);
    ASSERT_NEAR(Distance(kSpawn, at) + left, Distance(kSpawn, target), 1e-4f) << "frame " << frame;
  }
  EXPECT_TRUE(w.letter->created);
  EXPECT_FALSE(w.game->gameStart);
  w.Run(1);
  EXPECT_FALSE(w.letter->created);
  EXPECT_TRUE(w.game->gameStart);
  EXPECT_EQ(w.letter->object().position(), target);
  EXPECT_EQ(w.letter->restPosition(), target);
  EXPECT_EQ(w.letter->startTimer, 0);
}

TEST(KeyFlyIn, TheLandingAnimationStartsOnceOnTheFirstFrameAfterPointFourSeconds) {
  KeyWorld w;
  w.letter->SetKey({2, 0, -1}, "ab", 0, 0);
  Animator& anim = *w.letter->animator();
  w.Run(25);  // 25/64 s
  EXPECT_FALSE(anim.enabled());
  EXPECT_EQ(KeyWorld::Triggers(anim, "keyPlacedAnim"), 0);
  w.Run(1);  // 26/64 s
  EXPECT_TRUE(anim.enabled());
  EXPECT_EQ(KeyWorld::Triggers(anim, "keyPlacedAnim"), 1);
  w.Run(100);
  EXPECT_EQ(KeyWorld::Triggers(anim, "keyPlacedAnim"), 1);
}

// WCAG contrast of two colours: relative luminances of the linear channels.
double Contrast(Rgba a, Rgba b) {
  auto linear = [](float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  auto lum = [&](Rgba c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); };
  const double x = lum(a), y = lum(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Every label looks the same: white letters on a rim of the key's colour,
// darkened until the two stand apart, on light keys and dark ones.
TEST(KeyColoring, UsesTheMaterialIndexModuloTheCountAndALabelThatStandsOut) {
  const struct {
    int index;
    size_t used;
  } cases[] = {
      {0, 0},   // yellow
      {7, 2},   // blue
      {3, 3},   // red
      {9, 4},   // green
      {-1, 4},  // negative indices wrap too
  };
  KeyWorld w;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    w.letter->KeyColoring(c.index);
    const MaterialRef& m = w.game->materialList[c.used];
    EXPECT_EQ(KeyWorld::MaterialOf(w.letter->keyShape), m);
    EXPECT_EQ(KeyWorld::MaterialOf(w.letter->pieceList[1]), m);
    EXPECT_EQ(KeyWorld::MaterialOf(w.letter->pieceList[2]), m);
    const Text& label = *w.letter->letterText;
    EXPECT_EQ(label.color, Rgba::White());
    const Rgba k = m->mainColor;
    EXPECT_EQ(label.outline,
              Rgba(k.r * KeyScript::kRimShade, k.g * KeyScript::kRimShade, k.b * KeyScript::kRimShade, 1));
    EXPECT_GT(label.outlineWidth, 0);
    EXPECT_GE(Contrast(label.color, label.outline), 4.5);
  }
}

// At 1/64 s a frame the key goes down in ten frames (about 0.15 s) and
// comes back in ten more.
TEST(KeyPress, AShortTapGoesFullyDownBeforeItComesBack) {
  KeyWorld w;
  w.Run(1);
  KeyScript& key = *w.enter;
  const Vec3 rest = key.object().position();
  const Renderer& mesh = *key.keyShape->GetComponent<Renderer>();
  key.isClick = true;  // the touch lasts a single frame
  float depth = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    w.Run(1);
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    const bool down = frame <= 10;
    EXPECT_TRUE(Near(key.object().position(), down ? rest - Vec3(0, 0.25f, 0) : rest));
    // The mesh follows the depth: deeper each frame on the way down, then
    // shallower until it rests.
    const float weight = mesh.GetBlendShapeWeight(0);
    if (down) {
      EXPECT_GT(weight, depth);
    } else {
      EXPECT_LT(weight, depth);
    }
    depth = weight;
    if (frame == 10) {
      EXPECT_EQ(key.timer, 30) << "fully down";
    }
  }
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(key.timer, 0);
  EXPECT_FALSE(key.isClick);
}

TEST(KeyPress, AHeldTouchKeepsTheKeyDownAndItSpringsBackAfterRelease) {
  KeyWorld w;
  w.Run(1);
  KeyScript& key = *w.enter;
  const Vec3 rest = key.object().position();
  for (int i = 0; i < 30; ++i) {
    key.isClick = true;  // the controller sets it on every frame the touch rests on the key
    w.Run(1);
  }
  EXPECT_EQ(key.timer, 30);
  EXPECT_TRUE(Near(key.object().position(), rest - Vec3(0, 0.25f, 0)));
  w.Run(10);
  EXPECT_EQ(key.timer, 0);
  EXPECT_TRUE(Near(key.object().position(), rest));
}

TEST(KeyPress, TheDepthDeformsTheMeshAndShrinksTheLabel) {
  KeyWorld w;
  w.enter->canvas->SetLocalScale({2, 2, 2});
  w.Run(1);
  w.enter->PressAnim(30);
  EXPECT_EQ(w.enter->keyShape->GetComponent<Renderer>()->GetBlendShapeWeight(0), 30);
  EXPECT_NEAR(w.enter->canvas->localScale().x, 2 * 0.9436f, 1e-4);
  w.enter->PressAnim(0);
  EXPECT_EQ(w.enter->canvas->localScale(), Vec3(2, 2, 2));
}

TEST(KeyPress, APressReachesTheKeyboardAndPlaysTheClick) {
  KeyWorld w;
  w.Land({2, 0, -1});
  w.letter->Pressed();
  EXPECT_EQ(w.keyboard->keyBoardStr, "ab");
  ASSERT_EQ(w.engine->audio().played.size(), 1u);
  EXPECT_EQ(w.engine->audio().played[0].clip, "click");
  EXPECT_GE(w.engine->audio().played[0].pitch, 0.95f);
  EXPECT_LE(w.engine->audio().played[0].pitch, 1.2f);
}

TEST(KeyPress, PressingEnterStopsItsBlink) {
  KeyWorld w;
  w.Run(1);
  w.enter->enterAnimator->SetBool("blink", true);
  w.enter->Pressed();
  EXPECT_FALSE(w.enter->enterAnimator->GetBool("blink"));
}

TEST(KeyStart, EveryKeyListsItselfOnceAndSpecialKeysRestWhereTheyStand) {
  KeyWorld w;
  w.game->keyList.push_back(w.del);
  w.Run(1);
  EXPECT_EQ(w.game->keyList.size(), 3u);
  EXPECT_TRUE(w.Listed(*w.letter));
  EXPECT_TRUE(w.Listed(*w.enter));
  EXPECT_EQ(w.enter->restPosition(), Vec3(3, 0, 0));
  EXPECT_EQ(w.del->letterText->text, "");
}

TEST(KeyBreak, FreesTheSlotsOfItsShape) {
  const struct {
    int type;
    bool doubleKey;
    int first;
    std::set<int> freed;
  } cases[] = {
      {0, false, 5, {5}},
      {1, true, 2, {2, 3}},
      {3, false, 1, {1, 2, 5, 6}},
      {3, false, 10, {10, 11}},  // a square placed by hand at the grid's end frees what exists
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << c.type << " at " << c.first);
    KeyWorld w;
    w.Land({2, 0, -1}, "ab", c.first);
    w.letter->type = c.type;
    w.letter->doubleKey = c.doubleKey;
    w.letter->BreakKey();
    EXPECT_EQ(w.FreeSlots(), c.freed);
  }
}

TEST(KeyBreak, SpecialKeysAndKeysWithoutPiecesNeverBreak) {
  KeyWorld w;
  w.Run(1);
  w.enter->BreakKey();
  w.del->BreakKey();
  w.letter->pieceList.clear();
  w.letter->BreakKey();
  w.Run(80);
  for (const Ref<KeyScript>& k : {w.enter, w.del, w.letter}) {
    ASSERT_TRUE(k);
    EXPECT_FALSE(k->isBreaking());
  }
  EXPECT_TRUE(w.enter->pieceList[0]->activeSelf());
  EXPECT_TRUE(w.FreeSlots().empty());
}

TEST(KeyBreak, HidesTheBodyAndThrowsTheFragmentsUpwards) {
  KeyWorld w;
  w.Land({2, 0, -1});
  w.letter->BreakKey();
  EXPECT_FALSE(w.letter->pieceList[0]->activeSelf());
  for (size_t i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    SceneObject& piece = *w.letter->pieceList[i];
    const Rigidbody& body = *piece.GetComponent<Rigidbody>();
    EXPECT_TRUE(piece.activeSelf());
    EXPECT_FALSE(body.isKinematic);
    // A unit vector plus (0, 1.5, 0).
    EXPECT_NEAR((body.velocity - Vec3(0, 1.5f, 0)).Length(), 1, 1e-4);
  }
}

TEST(KeyBreak, TheKeyIsDestroyedBetweenPointFourAndOneSecondLater) {
  KeyWorld w;
  w.Land({2, 0, -1});
  w.letter->BreakKey();
  KeyScript* key = w.letter.get();
  int frames = 0;
  while (w.letter && frames < 100) {
    ASSERT_TRUE(w.Listed(*key));
    // The press animation no longer runs.
    w.letter->isClick = true;
    w.Run(1);
    ++frames;
    if (w.letter) {
      EXPECT_EQ(w.letter->timer, 0);
    }
  }
  EXPECT_FALSE(w.letter);
  EXPECT_GT(static_cast<float>(frames) * kDt, 0.4f);
  EXPECT_LE(static_cast<float>(frames) * kDt, 1.0f + kDt);
  EXPECT_EQ(w.game->keyList.size(), 2u);
}

// The slots a breaking key freed may be taken by a new key before it is
// gone; breaking it again must not free them a second time, and its word has
// been sent, so a press on it types nothing.
TEST(KeyBreak, ABreakingKeyNeitherBreaksAgainNorTypes) {
  KeyWorld w;
  w.Land({2, 0, -1}, "ab", 5);
  w.letter->BreakKey();
  w.keyboard->posGridList[5].isFull = true;
  w.letter->BreakKey();
  EXPECT_TRUE(w.FreeSlots().empty());
  w.letter->Pressed();
  EXPECT_EQ(w.keyboard->keyBoardStr, "");
}

}  // namespace
}  // namespace sw
