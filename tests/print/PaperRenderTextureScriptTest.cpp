/*
 * Tests the word that slides up on the paper and the copying of the live texture into two
 * snapshots. The fixture builds a fresh engine for each test, with a disabled GameScript that only
 * provides Sticker_Mode, and steps it once. SlideSet then starts a slide whose clock advances by
 * 1/16 per frame, so Run counts map directly to clock values: 8 frames are half a slide.
 */
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "print/PaperRenderTextureScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Engine.h"
#include "play/GameScript.h"

namespace sw {
namespace {

constexpr float kDt = 1.0f / 48;  // the slide clock grows by exactly 1/16 a frame

RenderTextureRef MakeTexture(int w, int h, uint32_t fill) {
  auto t = std::make_shared<RenderTexture>();
  t->width = w;
  t->height = h;
  t->pixels.assign(static_cast<size_t>(w * h), fill);
  return t;
}

class PaperRenderTextureScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>(Services{}, [this](Scene& s) {
      // The controller only supplies the mode here; its own work stays off.
      SceneObject& level = s.CreateObject("level");
      game = &level.AddComponent<GameScript>();
      game->SetEnabled(false);
      // Instance is static and outlives an engine, so each SetUp has to point it at its own
      // controller.
      GameScript::Instance = game;

      SceneObject& paper = s.CreateObject("paper");
      script = &paper.AddComponent<PaperRenderTextureScript>();
      SceneObject& word = s.CreateObject("word", &paper);
      word.SetLocalPosition({4, 10, -15});
      script->wordText = &word.AddComponent<Text>();
    });
    engine->Step(kDt, InputState{});
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kDt, InputState{});
  }
  Vec3 Word() const { return script->wordText->object().localPosition(); }

  std::unique_ptr<Engine> engine;
  Ref<GameScript> game;
  Ref<PaperRenderTextureScript> script;
};

TEST_F(PaperRenderTextureScriptTest, FillTextShowsTheWord) {
  script->FillText("milk");
  EXPECT_EQ(script->wordText->text, "milk");
}

TEST_F(PaperRenderTextureScriptTest, SlideRisesAlmostFiftyInAThirdOfASecondAtFixedDepth) {
  // Starts at another depth, so the check for z = -15 proves that the slide sets the depth itself.
  script->wordText->object().SetLocalPosition({4, 10, -2});
  script->SlideSet();
  Run(8);  // the clock reaches 0.5
  EXPECT_NEAR(Word().y, 10 + 25, 1e-3);
  EXPECT_FLOAT_EQ(Word().x, 4);
  EXPECT_FLOAT_EQ(Word().z, -15);
  Run(8);  // at 1 the slide ends where the step before left it
  // The 16th frame brings the clock to 1 and no longer moves the word. The last movement was at
  // 15/16, so it rests at 10 + 46.875 = 56.875.
  EXPECT_NEAR(Word().y, 10 + 50 * 15.0f / 16, 1e-3);
  const Vec3 rest = Word();
  Run(30);
  EXPECT_EQ(Word(), rest);
}

TEST_F(PaperRenderTextureScriptTest, SuccessiveSlidesAddUp) {
  script->SlideSet();
  Run(20);
  const float first = Word().y;
  script->SlideSet();
  Run(20);
  EXPECT_NEAR(Word().y - first, first - 10, 1e-3);
  // Two slides of 46.875 each end at 103.75.
  EXPECT_GT(Word().y, 10 + 90);
}

TEST_F(PaperRenderTextureScriptTest, StickerModeSlideSetOnlyTakesThePosition) {
  game->Sticker_Mode = true;
  script->SlideSet();
  Run(30);
  EXPECT_EQ(Word(), Vec3(4, 10, -15));
  // The position taken is the start of a later receipt-mode slide.
  game->Sticker_Mode = false;
  script->wordText->object().SetLocalPosition({4, 200, -15});
  // This call takes the position afresh, so half a slide ends at 200 + 25 and not at 10 + 25.
  script->SlideSet();
  Run(8);
  EXPECT_NEAR(Word().y, 225, 1e-3);
}

TEST_F(PaperRenderTextureScriptTest, StickerModePausesARunningSlide) {
  script->SlideSet();
  // Four frames bring the clock to 0.25, which has to survive the 30 frames in sticker mode.
  Run(4);
  const Vec3 paused = Word();
  game->Sticker_Mode = true;
  Run(30);
  EXPECT_EQ(Word(), paused);
  game->Sticker_Mode = false;
  Run(4);  // the clock goes on from 0.25 to 0.5
  EXPECT_NEAR(Word().y, 10 + 25, 1e-3);
}

TEST_F(PaperRenderTextureScriptTest, SlideSetDuringASlideKeepsTheClock) {
  script->SlideSet();
  Run(8);  // clock 0.5, word at +25
  script->SlideSet();
  Run(7);  // clock 0.9375: 46.875 above the new start
  EXPECT_NEAR(Word().y, 35 + 46.875f, 1e-3);
  Run(1);  // clock 1: the slide is over, short of 50 from the new start
  Run(20);
  EXPECT_NEAR(Word().y, 35 + 46.875f, 1e-3);
}

TEST_F(PaperRenderTextureScriptTest, CopyTextureSnapshotsIntoBothCopies) {
  script->rr = MakeTexture(4, 4, 0xff0000ffu);
  script->rr2 = MakeTexture(4, 4, 0);
  script->rr3 = MakeTexture(4, 4, 0);
  script->CopyTexture();
  EXPECT_EQ(script->rr2->pixels, script->rr->pixels);
  EXPECT_EQ(script->rr3->pixels, script->rr->pixels);
  // Later changes of the live texture leave the snapshots as they were.
  script->rr->pixels.assign(16, 0x00ff00ffu);
  EXPECT_EQ(script->rr2->pixels[0], 0xff0000ffu);
}

TEST_F(PaperRenderTextureScriptTest, MismatchedCopyIsRefusedAndTheOtherStillCopied) {
  script->rr = MakeTexture(4, 4, 7);
  script->rr2 = MakeTexture(8, 8, 1);
  script->rr3 = MakeTexture(4, 4, 1);
  script->CopyTexture();
  // The refused target keeps its size and its old fill, and the failure does not stop the copy
  // into rr3.
  EXPECT_EQ(script->rr2->pixels, std::vector<uint32_t>(64, 1));
  EXPECT_EQ(script->rr3->pixels, script->rr->pixels);
}

TEST_F(PaperRenderTextureScriptTest, CopyAndSlideCanBeBound) {
  script->rr = MakeTexture(2, 2, 3);
  script->rr2 = MakeTexture(2, 2, 0);
  script->rr3 = MakeTexture(2, 2, 0);
  EXPECT_TRUE(script->CallOperation("CopyTexture", 0));
  EXPECT_EQ(script->rr3->pixels, script->rr->pixels);
  EXPECT_TRUE(script->CallOperation("SlideSet", 0));
  Run(8);
  // Half a slide puts the word at 10 + 25 = 35.
  EXPECT_GT(Word().y, 30);
}

}  // namespace
}  // namespace sw
