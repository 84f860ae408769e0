#include "core/Scene.h"
#include "print/PaperScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "core/Engine.h"
#include "core/Renderer.h"
#include "play/GameScript.h"
#include "shelves/ItemScript.h"

namespace sw {
namespace {

constexpr float kDt = 1.0f / 60;
// Phase ends fall on a frame boundary give or take float rounding.
constexpr float kFrameSlack = 2.5f * kDt;

// Relies on the order in which MakeSticker adds children to the holder: the cut piece is child 0
// and the face is child 1.
Renderer* FaceOf(const Ref<SceneObject>& s) {
  return s->child(0)->child(1)->GetComponent<Renderer>();
}
Animator* CutPieceOf(const Ref<SceneObject>& s) {
  return s->child(0)->child(0)->GetComponent<Animator>();
}

// A printer with a receipt and a two-sticker strip, a play controller that
// only supplies its fields (its own work stays off), one item, a trash bin
// whose first child marks the pile, and a burst template.
class PaperScriptTest : public testing::Test {
 protected:
  // Ends with one step, so time is already one frame when a test begins. Tests therefore measure
  // from a saved start. A later call replaces the whole engine, and Refs taken before it must not
  // be used again.
  void Build(bool stickerMode) {
    time = 0;
    engine = std::make_unique<Engine>(Services{}, [this, stickerMode](Scene& s) {
      SceneObject& level = s.CreateObject("level");
      game = &level.AddComponent<GameScript>();
      game->SetEnabled(false);
      GameScript::Instance = game;
      game->Sticker_Mode = stickerMode;
      game->gameStart = true;

      SceneObject& trash = s.CreateObject("trash");
      trash.SetLocalPosition({10, 0, 0});
      s.CreateObject("pile spot", &trash).SetLocalPosition({0, 0.5f, 0});
      game->trash = &trash;

      SceneObject& itemObject = s.CreateObject("item");
      itemObject.SetLocalPosition({-5, 2, 0});
      item = &itemObject.AddComponent<ItemScript>();
      // Disabled so that the item's own behaviour cannot disturb the bursts attached to it.
      item->SetEnabled(false);
      game->itemList.push_back(item);

      // The burst is a template, so what BurstsOnItem finds under the item are copies made from
      // it.
      SceneObject& burst = s.CreateTemplate("burst");
      SceneObject& printer = s.CreateObject("printer");
      paper = &printer.AddComponent<PaperScript>();
      paper->particle = &burst.AddComponent<ParticleSystem>();
      paper->mat = plain;
      paper->rndTextureMat = random;
      paper->goStickerRRmat = cut;

      SceneObject& receipt = s.CreateObject("receipt", &printer);
      paper->receiptPaper = &receipt;
      paper->paperAnim = &receipt.AddComponent<Animator>();
      SceneObject& strip = s.CreateObject("strip", &printer);
      strip.SetLocalPosition({0, 1, 0});
      paper->stickerPaper = &strip;
      paper->sticker = &MakeSticker(s, strip, {0, 0, 0});
      paper->sticker2 = &MakeSticker(s, strip, {1, 0, 0});
    });
    Step();
  }

  SceneObject& MakeSticker(Scene& s, SceneObject& strip, Vec3 local) {
    SceneObject& sticker = s.CreateObject("sticker", &strip);
    sticker.SetLocalPosition(local);
    sticker.SetLocalScale({2, 2, 2});
    SceneObject& holder = s.CreateObject("holder", &sticker);
    // The animator starts disabled so that a test can see the cut enable it on the cut sticker
    // alone.
    s.CreateObject("cut piece", &holder).AddComponent<Animator>().SetEnabled(false);
    s.CreateObject("face", &holder).AddComponent<Renderer>().material = plain;
    return sticker;
  }

  void Step() {
    engine->Step(kDt, InputState{});
    time += kDt;
  }
  // Stops half a frame early so that rounding in the summed time cannot add or drop a step: 0.6 s
  // is 36 steps.
  void Run(float seconds) {
    const float end = time + seconds;
    while (time < end - kDt / 2) Step();
  }
  // Adds up the plays of all particle systems directly under the item, and checks on the way that
  // each one sits just in front of it at z = -1.
  int BurstsOnItem() const {
    int plays = 0;
    for (SceneObject* c : item->object().children())
      if (auto* ps = c->GetComponent<ParticleSystem>()) {
        EXPECT_EQ(c->localPosition(), Vec3(0, 0, -1));
        plays += ps->playCount;
      }
    return plays;
  }

  MaterialRef plain = MakeMaterial("plain", Rgba::White());
  MaterialRef random = MakeMaterial("random", Rgba::Red());
  MaterialRef cut = MakeMaterial("cut", Rgba::Black());
  std::unique_ptr<Engine> engine;
  Ref<GameScript> game;
  Ref<ItemScript> item;
  Ref<PaperScript> paper;
  float time = 0;
};

TEST_F(PaperScriptTest, StartShowsTheRecordOfTheMode) {
  for (bool stickers : {false, true}) {
    SCOPED_TRACE(stickers ? "sticker mode" : "receipt mode");
    Build(stickers);
    EXPECT_EQ(paper->receiptPaper->activeSelf(), !stickers);
    EXPECT_EQ(paper->stickerPaper->activeSelf(), stickers);
  }
}

TEST_F(PaperScriptTest, ModeOfALaterLevelIsShownToo) {
  Build(false);
  // The next level's controller is in sticker mode.
  SceneObject& next = engine->scene().CreateObject("next level");
  GameScript& nextGame = next.AddComponent<GameScript>();
  nextGame.SetEnabled(false);
  nextGame.Sticker_Mode = true;
  // Only Instance changes here, while the first controller stays in the scene, so the printer has
  // to look it up again while running.
  GameScript::Instance = &nextGame;
  Step();
  EXPECT_FALSE(paper->receiptPaper->activeSelf());
  EXPECT_TRUE(paper->stickerPaper->activeSelf());
  GameScript::Instance = game;
  Step();
  EXPECT_TRUE(paper->receiptPaper->activeSelf());
  EXPECT_FALSE(paper->stickerPaper->activeSelf());
}

TEST_F(PaperScriptTest, CutSwapsTheStripAndClonesASticker) {
  Build(true);
  const Ref<SceneObject> front = paper->sticker;
  const Ref<SceneObject> behind = paper->sticker2;
  const Vec3 behindPos = behind->position();
  paper->StickerGoItem(item.get());

  // No step has run since the call, so the swap, the clone and the change of materials all happen
  // within StickerGoItem itself.
  EXPECT_EQ(paper->sticker, behind);
  ASSERT_TRUE(paper->sticker2);
  EXPECT_NE(paper->sticker2, behind);
  EXPECT_NE(paper->sticker2, front);
  EXPECT_EQ(paper->sticker2->parent(), paper->stickerPaper.get());
  EXPECT_EQ(paper->sticker2->position(), behindPos);
  EXPECT_EQ(FaceOf(paper->sticker2)->material, plain);
  EXPECT_EQ(FaceOf(behind)->material, plain);
  EXPECT_EQ(FaceOf(front)->material, cut);
  EXPECT_TRUE(CutPieceOf(front)->enabled());
  // The clone has to start uncut, or the next cut would have nothing left to play.
  EXPECT_FALSE(CutPieceOf(paper->sticker2)->enabled());
}

// The good cut's timeline at a steady 60 frames per second: the cut (0.5 s),
// the shrink in the first 0.2 s of the motion, the burst and the slide's start
// 0.25 s into it, the sticker's end at 1.5 s and the strip at rest at 1.75 s.
TEST_F(PaperScriptTest, GoodCutTimeline) {
  Build(true);
  const Ref<SceneObject> front = paper->sticker;
  const Vec3 frontPos = front->position();
  const Vec3 frontScale = front->localScale();
  const float start = time;
  paper->StickerGoItem(item.get());

  // Each moment is recorded once, at the first frame that shows it, except slideTo, which keeps
  // moving to the last frame the slide wrote.
  std::optional<float> burstAt, goneAt, slideFrom, slideTo, halfScaleAt;
  while (time - start < 2.5f) {
    Renderer* face = FaceOf(paper->sticker);
    face->material = nullptr;  // shows whether the slide wrote the face this frame
    Step();
    const float t = time - start;
    if (!burstAt && BurstsOnItem() > 0) burstAt = t;
    // A Ref tests false once its object has been destroyed, which is how the sticker's end is
    // noticed.
    if (!goneAt && !front) goneAt = t;
    if (face->material == random) {
      if (!slideFrom) slideFrom = t;
      slideTo = t;
    } else {
      // Puts the face back as it was on frames the slide did not touch.
      face->material = plain;
    }
    // The exact comparison works because the shrink ends on half the scale, here from 2 to 1. That
    // falls at 0.5 + 0.2 = 0.7 s.
    if (!halfScaleAt && front && front->localScale() == frontScale * 0.5f) halfScaleAt = t;
  }
  ASSERT_TRUE(burstAt && goneAt && slideFrom && halfScaleAt);
  EXPECT_NEAR(*halfScaleAt, 0.7f, kFrameSlack);
  EXPECT_NEAR(*burstAt, 0.75f, kFrameSlack);
  EXPECT_NEAR(*slideFrom, 0.75f, kFrameSlack);
  EXPECT_NEAR(*goneAt, 1.5f, kFrameSlack);
  EXPECT_NEAR(*slideTo, 1.75f, kFrameSlack);
  EXPECT_EQ(BurstsOnItem(), 1);
  // The strip has moved on by one sticker.
  EXPECT_NEAR(Distance(paper->sticker->position(), frontPos), 0, 1e-4);
}

TEST_F(PaperScriptTest, StickerGoItemNeedsARunningLevelButFailStickerAlwaysCuts) {
  // StickerGoItem cuts only when the level has started and is not yet won, which is the last row
  // alone.
  struct Case {
    bool gameStart;
    bool success;
    bool cuts;
  } cases[] = {{false, false, false}, {true, true, false}, {false, true, false}, {true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gameStart " << c.gameStart << " success " << c.success);
    Build(true);
    game->gameStart = c.gameStart;
    game->success = c.success;
    const Ref<SceneObject> front = paper->sticker;
    paper->StickerGoItem(item.get());
    EXPECT_EQ(paper->sticker != front, c.cuts);
    Run(2);
    // Two seconds are past the 1.5 s at which a good cut's sticker is destroyed, so it is gone
    // exactly when a cut was made.
    EXPECT_EQ(!front, c.cuts);
  }
  Build(true);
  game->gameStart = false;
  const Ref<SceneObject> front = paper->sticker;
  paper->FailSticker();
  EXPECT_NE(paper->sticker, front);
  Run(3);
  EXPECT_EQ(front->parent(), game->trash.get());
}

// The pile lies inside the bin, at its pile spot, and stops growing at its
// top; a sticker in it is shrunk to have passed the bin's lid.
TEST_F(PaperScriptTest, FailedStickersSettleOnAGrowingPile) {
  Build(true);
  const SceneObject& spot = *game->trash->child(0);
  const Vec3 size = paper->sticker->localScale();
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(testing::Message() << "failed sticker " << n);
    const Ref<SceneObject> failed = paper->sticker;
    const float start = time;
    std::optional<float> settledAt;
    paper->FailSticker();
    while (time - start < 3.2f) {
      const float before = paper->adissonOrder;
      Step();
      if (!settledAt && paper->adissonOrder != before) settledAt = time - start;
    }
    ASSERT_TRUE(settledAt);
    EXPECT_NEAR(*settledAt, 2.75f, kFrameSlack);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->parent(), game->trash.get());
    const float height = std::min(PaperScript::kPileStep * static_cast<float>(n), PaperScript::kPileTop);
    const Vec3 expected = spot.localPosition() + Vec3{0, height, 0};
    EXPECT_NEAR(Distance(failed->localPosition(), expected), 0, 1e-3);
    EXPECT_NEAR(Distance(failed->localScale(), size * PaperScript::kInBinScale), 0, 1e-3);
    EXPECT_LT(AngleBetween(failed->rotation(), Quat::Euler(90, 0, 0)), 1.0f);
    EXPECT_NEAR(paper->adissonOrder, 0.1f * static_cast<float>(n + 1), 1e-5);
  }
  EXPECT_EQ(BurstsOnItem(), 0);
}

TEST_F(PaperScriptTest, GameOverPausesTheCutSticker) {
  Build(true);
  const Ref<SceneObject> front = paper->sticker;
  paper->StickerGoItem(item.get());
  // The pause falls inside the 0.2 s shrink, so a sticker that kept moving would show a changed
  // scale.
  Run(0.6f);  // about 0.1 s into the motion, before the strip starts to slide
  game->gameOver = true;
  const Vec3 scale = front->localScale();
  Run(2);
  ASSERT_TRUE(front);
  EXPECT_EQ(front->localScale(), scale);
  game->gameOver = false;
  // At the pause 0.6 s of the 1.5 s had passed, leaving 0.9 s. The sticker is still there after
  // 0.85 s and gone after 0.95 s, so the paused time did not count.
  Run(0.85f);
  EXPECT_TRUE(front);
  Run(0.1f);
  EXPECT_FALSE(front);
}

// A cut that takes over leaves the earlier sticker where it is and keeps the
// shared clock, so the new sticker's end follows from the clock's value.
TEST_F(PaperScriptTest, NewCutTakesOverAndLeavesTheEarlierStickerWhereItIs) {
  struct Case {
    const char* name;
    float takeOverAt;
    // Counted from the second cut: 1.2 s in the first case and 1.85 s in the second.
    float secondGoneAfter;
  } cases[] = {
      // The clock runs on from 0.3 to the end of the cut at 0.5, then 1 s of motion.
      {"during the cut", 0.3f, 0.5f + 1 - 0.3f},
      // The first cut's slide ends at 1.75 and restarts the clock: 1 s of motion from there.
      {"while the first sticker moves", 0.9f, 1.75f + 1 - 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(true);
    const Ref<SceneObject> first = paper->sticker;
    paper->StickerGoItem(item.get());
    Run(c.takeOverAt);
    const Vec3 firstPos = first->position();
    const Vec3 firstScale = first->localScale();
    // The first cut has already moved the next sticker to the front, so this is the one the second
    // call cuts.
    const Ref<SceneObject> second = paper->sticker;
    const float start = time;
    paper->StickerGoItem(item.get());
    std::optional<float> secondGoneAt;
    while (time - start < 3) {
      Step();
      if (!secondGoneAt && !second) secondGoneAt = time - start;
    }
    // The earlier sticker is neither moved, shrunk nor destroyed after the takeover, even though
    // the loop runs well past its normal end.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->position(), firstPos);
    EXPECT_EQ(first->localScale(), firstScale);
    ASSERT_TRUE(secondGoneAt);
    EXPECT_NEAR(*secondGoneAt, c.secondGoneAfter, kFrameSlack);
  }
}

TEST_F(PaperScriptTest, GoodCutTakingOverAFailedOneGoesToTheItem) {
  Build(true);
  const Ref<SceneObject> failed = paper->sticker;
  paper->FailSticker();
  // The failed sticker is 0.4 s into its motion here, long before it would settle at 2.75 s.
  Run(0.9f);
  const Ref<SceneObject> good = paper->sticker;
  paper->StickerGoItem(item.get());
  Run(3);
  EXPECT_FALSE(good);
  EXPECT_EQ(BurstsOnItem(), 1);
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->parent(), game->trash.get());
  // The abandoned sticker never reached the pile, so the offset for the next one has not grown.
  EXPECT_EQ(paper->adissonOrder, 0.0f);
}

TEST_F(PaperScriptTest, WithNoItemsLeftTheStripSlidesWithItsPlainFace) {
  Build(true);
  const Vec3 frontPos = paper->sticker->position();
  paper->StickerGoItem(item.get());
  // Emptied after the cut but before the slide begins at 0.75 s, so the slide finds no item to
  // take a face from.
  game->itemList.clear();
  while (time < 2.5f) {
    Step();
    ASSERT_EQ(FaceOf(paper->sticker)->material, plain);
  }
  EXPECT_NEAR(Distance(paper->sticker->position(), frontPos), 0, 1e-4);
}

TEST_F(PaperScriptTest, GoneCutStickerSkipsTheSlideAndThePile) {
  Build(true);
  paper->FailSticker();
  Run(1.6f);  // the failed sticker settles on the pile while the strip slides
  const Ref<SceneObject> second = paper->sticker;
  paper->FailSticker();
  // Destroyed straight after its cut, while the printer is still busy with it.
  engine->scene().Destroy(second);
  Step();
  ASSERT_FALSE(second);
  // Sets a known face, so the check two seconds later shows whether any slide step wrote it.
  FaceOf(paper->sticker)->material = plain;
  Run(2);
  EXPECT_EQ(FaceOf(paper->sticker)->material, plain);  // no slide step wrote it
  EXPECT_EQ(paper->adissonOrder, 0.0f);                // the settling never ended
  // The next cut takes the printer up again.
  const Ref<SceneObject> next = paper->sticker;
  paper->StickerGoItem(item.get());
  Run(2);
  EXPECT_FALSE(next);
}

TEST_F(PaperScriptTest, ReceiptFollowsItsValueOnlyUpToPointThree) {
  // One frame eases the value by 3 / 60 = 0.05 of the gap: from 0 towards 0.3 gives 0.015, and
  // from 0.2 towards 0.1 gives 0.195.
  struct Case {
    float target;
    float start;
    float expected;
  } cases[] = {
      {0.3f, 0.0f, 0.3f * 3 * kDt},  // eased by min(1, 3 dt)
      {0.1f, 0.2f, 0.2f - 0.1f * 3 * kDt},
      {0.31f, 0.2f, 0.2f},  // above 0.3 the float stays
      {0.9f, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "paperAnimVal " << c.target);
    Build(false);
    paper->paperAnimVal = c.target;
    paper->paperAnim->SetFloat("paperWrite", c.start);
    Step();
    EXPECT_NEAR(paper->paperAnim->GetFloat("paperWrite"), c.expected, 1e-6);
  }
  paper->paperAnimVal = 0.25f;
  // Clears both the animator's float and the target at once, with no step between. Were the target
  // left at 0.25, the next frame would start writing again.
  paper->ResetPaper();
  EXPECT_EQ(paper->paperAnim->GetFloat("paperWrite"), 0.0f);
  EXPECT_EQ(paper->paperAnimVal, 0.0f);
  EXPECT_TRUE(paper->CallOperation("ResetPaper", 0));
}

TEST_F(PaperScriptTest, StickerModeLeavesTheReceiptAlone) {
  Build(true);
  paper->paperAnimVal = 0.2f;
  // In receipt mode a target of 0.2 would move the float on the very first of these frames.
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(paper->paperAnim->GetFloat("paperWrite"), 0.0f);
}

}  // namespace
}  // namespace sw
