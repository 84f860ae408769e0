#include "core/Scene.h"
#include "core/SceneObject.h"
#include "print/ScreenScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Animator.h"
#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/TextMetrics.h"
#include "core/Widgets.h"

namespace sw {
namespace {

// Game times below are whole multiples of this step, exact in binary.
constexpr float kDt = 1.0f / 64;
const std::string kBright = "|";
const std::string kDark = "<color=#241F33>|</color>";
const Rgba kGreen{0.1f, 0.8f, 0.3f};
const Rgba kRed{0.9f, 0.1f, 0.1f};

class ScreenScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>(Services{}, [this](Scene& s) {
      SceneObject& o = s.CreateObject("screen");
      text = &o.AddComponent<Text>();
      screen = &o.AddComponent<ScreenScript>();
      screen->green = kGreen;
      screen->red = kRed;
    });
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kDt, InputState{});
  }

  std::unique_ptr<Engine> engine;
  Ref<Text> text;
  Ref<ScreenScript> screen;
};

TEST_F(ScreenScriptTest, TheCursorBlinksWithTheGameClockBrightAroundEachWholeSecond) {
  // Frames since the game started (time = frames / 64) and the cursor then.
  const struct {
    int frame;
    const std::string& cursor;
  } cases[] = {{1, kBright}, {15, kBright}, {16, kDark},   {32, kDark},   {47, kDark},
               {48, kDark},  {49, kBright}, {64, kBright}, {79, kBright}, {80, kDark}};
  screen->SetText("AB");
  int frame = 0;
  for (const auto& c : cases) {
    Run(c.frame - frame);
    frame = c.frame;
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    EXPECT_EQ(text->text, "AB" + c.cursor);
  }
}

TEST_F(ScreenScriptTest, TheCursorPhaseIgnoresWhenTypingBegan) {
  Run(40);
  screen->SetText("A");
  Run(1);  // 41/64 s: in the dark half although typing has only just begun
  EXPECT_EQ(text->text, "A" + kDark);
}

TEST_F(ScreenScriptTest, WithNothingTypedOnlyTheCursorShows) {
  Run(1);
  EXPECT_EQ(text->text, kBright);
  EXPECT_EQ(ScreenScript::CursorAt(1000.5), kDark);
  EXPECT_EQ(ScreenScript::CursorAt(1000.9), kBright);
}

TEST_F(ScreenScriptTest, ASentWordStandsStillForHalfASecondThenTheScreenClears) {
  screen->SetText("CAT");
  Run(1);
  screen->ShowSuccess("CAT");
  EXPECT_EQ(text->color, kGreen);
  EXPECT_EQ(text->text, "CAT");
  EXPECT_EQ(screen->heldText(), "");
  Run(31);
  EXPECT_EQ(text->text, "CAT");
  Run(1);  // 0.5 s after the send
  EXPECT_EQ(text->text, "");
  EXPECT_FALSE(screen->showingSentWord());
  Run(1);  // 34/64 s
  EXPECT_EQ(text->text, kDark);
}

TEST_F(ScreenScriptTest, AFailedWordIsRedUntilTheClearAndTheNextTextIsGreen) {
  screen->SetText("DGO");
  Run(1);
  screen->ShowFail("DGO");
  EXPECT_EQ(text->color, kRed);
  EXPECT_EQ(text->text, "DGO");
  Run(32);
  EXPECT_EQ(text->color, kGreen);
}

TEST_F(ScreenScriptTest, TypingDuringTheShowEndsItAtOnceAndCancelsThePendingClear) {
  screen->SetText("DGO");
  Run(1);
  screen->ShowFail("DGO");
  Run(10);
  screen->SetText("D");
  EXPECT_EQ(text->color, kGreen);
  EXPECT_FALSE(screen->showingSentWord());
  EXPECT_FALSE(screen->IsInvoking("ClearScreen"));
  Run(1);  // 12/64 s
  EXPECT_EQ(text->text, "D" + kBright);
  Run(30);  // past the moment the cancelled clear was due
  EXPECT_EQ(text->text, "D" + kDark);
}

// The word handed in is what shows, also when it was not typed first.
TEST_F(ScreenScriptTest, TheSentWordShowsEvenWithoutTypedText) {
  Run(1);
  screen->ShowSuccess("EGG");
  EXPECT_EQ(text->text, "EGG");
  Run(5);
  EXPECT_EQ(text->text, "EGG");
}

// While the typed text begins no front name the screen turns amber and says
// so, nudging once as it turns; a failed word shakes it; sending or typing a
// name again brings the plain screen back.
TEST_F(ScreenScriptTest, ANoMatchStateWhileTypingAndAShakeForAFailedWord) {
  Animator& motion = text->object().AddComponent<Animator>();
  SceneObject& captionObject = engine->scene().CreateObject("caption", &text->object());
  screen->caption = &captionObject.AddComponent<Text>();
  Run(1);
  screen->SetText("TE");
  screen->SetMatching(true);
  Run(1);
  EXPECT_EQ(text->color, kGreen);
  EXPECT_EQ(screen->caption->text, "");

  screen->SetText("TEGS");
  screen->SetMatching(false);
  Run(1);
  EXPECT_EQ(text->color, screen->amber);
  EXPECT_EQ(screen->caption->text, "NO SUCH ITEM");
  EXPECT_EQ(motion.lastTrigger(), "nudge");
  screen->SetMatching(false);  // still no match: no second nudge
  EXPECT_EQ(motion.history().size(), 1u);

  screen->ShowFail("TEGS");
  EXPECT_EQ(motion.lastTrigger(), "fail");
  Run(1);
  EXPECT_EQ(text->color, kRed);
  EXPECT_EQ(screen->caption->text, "");
  Run(40);  // the flash clears
  screen->SetText("E");
  Run(1);
  EXPECT_EQ(text->color, kGreen);
  EXPECT_TRUE(screen->matching());
}

// With shape cues the mark and the word stand on one line inside the
// screen: a long word makes both smaller rather than wrapping the word onto
// a second line, and the next text has the screen's own size again.
TEST_F(ScreenScriptTest, TheShapeCueMarkKeepsTheSentWordOnItsLine) {
  engine->preferences().SetFlag(Preferences::Setting::ShapeCues, true);
  text->size = {3.5f, 0.9f, 0};
  text->fontSize = 0.62f;
  Run(1);
  for (const std::string word : {"EGG", "WATERMELON", "MARSHMALLOWS"}) {
    SCOPED_TRACE(word);
    screen->ShowSuccess(word);
    EXPECT_EQ(text->text, std::string(ScreenScript::kSuccessMark) + word);
    EXPECT_LE(TextMetrics::Width(text->text) * text->fontSize, text->size.x + 1e-4f);
    EXPECT_LE(text->fontSize, 0.62f);
    if (word == "EGG") {
      EXPECT_FLOAT_EQ(text->fontSize, 0.62f);
    }
    Run(40);  // the word clears
    EXPECT_FLOAT_EQ(text->fontSize, 0.62f);
  }
}

// The typed word follows the text size as far as the screen's width holds
// it, typed or sent, and never shrinks below its size at 1x.
TEST_F(ScreenScriptTest, TheTextSizeGrowsTheTypedWordWithinTheScreen) {
  text->size = {3.5f, 0.9f, 0};
  text->fontSize = 0.62f;
  engine->preferences().SetTextSizePercent(150);
  Run(1);
  const struct {
    std::string word;
    bool grows;  // by the whole text size
  } cases[] = {{"EGG", true}, {"WATERMELON", false}, {"MARSHMALLOWSANDMORE", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    screen->SetText(c.word);
    Run(1);
    if (c.grows) {
      EXPECT_FLOAT_EQ(text->fontSize, 0.62f * 1.5f);
    } else {
      EXPECT_GE(text->fontSize, 0.62f);
      EXPECT_LT(text->fontSize, 0.62f * 1.5f);
    }
    if (text->fontSize > 0.62f) {
      EXPECT_LE(TextMetrics::Width(text->text) * text->fontSize, text->size.x + 1e-4f);
    }
    screen->ShowSuccess(c.word);
    EXPECT_LE(TextMetrics::Width(text->text) * text->fontSize, text->size.x + 1e-4f);
    EXPECT_LE(text->fontSize, 0.62f * 1.5f);
    Run(40);
  }
}

}  // namespace
}  // namespace sw
