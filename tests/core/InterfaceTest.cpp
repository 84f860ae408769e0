/*
 * Checks clicks on buttons, the option list of a dropdown and the line window of a text. The
 * interface tests feed the engine frames of pointer input, and a control that fires calls an
 * operation of the canvas's Recorder, which writes it into calls_. Frame empties that list before
 * it steps, so Clicks answers for the last frame alone; a dropdown test's Tap joins its two frames
 * again. Positions are screen pixels, with y growing upwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/InterfaceSystem.h"
#include "core/Scene.h"
#include "core/Widgets.h"

namespace sw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InterfaceTest : public ::testing::Test {
 protected:
  InterfaceTest() : engine_(MakeEngine(WithFixedStep(100.0f))), scene_(engine_->scene()) {
    canvas_ = &scene_.CreateObject("canvas");
    canvas_->layer = Layers::kInterface;
    handler_ = &canvas_->AddComponent<Recorder>(&calls_, "h");
    // Lets the handler start before a test sends its first input.
    engine_->Step(0.02f, kNoInput);
  }

  Button& MakeButton(const char* name, Vec3 at, const char* op = "Ping", std::optional<int> arg = {}) {
    SceneObject& o = scene_.CreateObject(name, canvas_);
    o.layer = Layers::kInterface;
    // The position is the button's centre: at {200, 300} the size of 100 by 40 covers x 150..250
    // and y 280..320. The tests choose their pointer positions by these edges.
    o.SetPosition(at);
    auto& b = o.AddComponent<Button>();
    b.size = {100, 40, 0};
    b.onClick = {handler_, op, arg};
    return b;
  }
  void Frame(InputState in) {
    calls_.clear();
    engine_->Step(0.02f, in);
  }
  void Down(float x, float y) {
    // A press sets both flags in its first frame; Held then sends pointerHeld alone, and Up sends
    // the release with neither.
    Frame({.pointerHeld = true, .pointerDown = true, .pointerX = x, .pointerY = y});
  }
  void Held(float x, float y) { Frame({.pointerHeld = true, .pointerX = x, .pointerY = y}); }
  void Up(float x, float y) { Frame({.pointerUp = true, .pointerX = x, .pointerY = y}); }
  // The handler calls of the last frame.
  std::vector<std::string> Clicks() const {
    std::vector<std::string> out;
    // The list also holds the handler's lifecycle calls, such as its update in every frame, so
    // only its two operations are let through.
    for (const std::string& c : calls_)
      if (c.starts_with("h:Ping") || c.starts_with("h:Set")) out.push_back(c);
    return out;
  }

  std::vector<std::string> calls_;
  std::unique_ptr<Engine> engine_;
  Scene& scene_;
  SceneObject* canvas_;
  Recorder* handler_;
};

TEST_F(InterfaceTest, PressAndReleaseOnTheButtonClicksItOnce) {
  Button& b = MakeButton("ok", {200, 300, 0}, "Set", 3);
  Down(210, 310);
  EXPECT_TRUE(b.pressed);
  EXPECT_THAT(Clicks(), IsEmpty());
  Held(230, 290);
  EXPECT_THAT(Clicks(), IsEmpty());
  Up(240, 285);  // still inside: 150..250 by 280..320
  EXPECT_THAT(Clicks(), ElementsAre("h:Set3"));
  EXPECT_FALSE(b.pressed);
  // A release with no press before it must not click again.
  Up(240, 285);
  EXPECT_THAT(Clicks(), IsEmpty());
}

TEST_F(InterfaceTest, TapWithinOneFrameClicks) {
  MakeButton("ok", {200, 300, 0});
  // Press and release arrive in one frame, so the press has to be handled before the release for
  // the tap to count.
  Frame({.pointerDown = true, .pointerUp = true, .pointerX = 200, .pointerY = 300});
  EXPECT_THAT(Clicks(), ElementsAre("h:Ping"));
}

// Press and release points; no case may click.
struct MissCase {
  const char* name;
  float downX, downY, upX, upY;
};

// GoogleTest finds this function by its name and uses it to show the case in messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const MissCase& c, std::ostream* os) {
  *os << c.name;
}

class InterfaceMissTest : public InterfaceTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(InterfaceMissTest, NoClick) {
  MakeButton("ok", {200, 300, 0});
  const MissCase& c = GetParam();
  Down(c.downX, c.downY);
  Up(c.upX, c.upY);
  EXPECT_THAT(Clicks(), IsEmpty());
}

// The button's right edge is at 250, so 251 misses it by a single pixel. The case names become
// part of the test names, which allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Points, InterfaceMissTest,
                         ::testing::Values(MissCase{"released_elsewhere", 200, 300, 400, 300},
                                           MissCase{"pressed_elsewhere", 400, 300, 200, 300},
                                           MissCase{"just_outside", 251, 300, 251, 300}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(InterfaceTest, ButtonsThatCannotBeUsedDoNotClick) {
  Button& b = MakeButton("ok", {200, 300, 0});
  b.interactable = false;
  Down(200, 300);
  Up(200, 300);
  EXPECT_THAT(Clicks(), IsEmpty());

  // Turned off between press and release.
  b.interactable = true;
  Down(200, 300);
  b.interactable = false;
  Up(200, 300);
  EXPECT_THAT(Clicks(), IsEmpty());
  // The release ends the press even though it does not click, so the button is not left held down.
  EXPECT_FALSE(b.pressed);

  b.interactable = true;
  b.object().SetActive(false);
  Down(200, 300);
  Up(200, 300);
  EXPECT_THAT(Clicks(), IsEmpty());

  // Active and interactable again, the button now has only its layer to keep it from clicking.
  b.object().SetActive(true);
  b.object().layer = Layers::kDefault;
  Down(200, 300);
  Up(200, 300);
  EXPECT_THAT(Clicks(), IsEmpty());
}

TEST_F(InterfaceTest, TopmostButtonTakesThePress) {
  MakeButton("under", {200, 300, 0}, "Set", 1);
  // The upper button covers x 170..270 and the lower one 150..250: 210 lies on both, 160 only on
  // the lower and 260 only on the upper.
  MakeButton("over", {220, 300, 0}, "Set", 2);
  Down(210, 300);
  Up(210, 300);
  EXPECT_THAT(Clicks(), ElementsAre("h:Set2"));
  // Outside the upper one only the lower one is there.
  Down(160, 300);
  Up(160, 300);
  EXPECT_THAT(Clicks(), ElementsAre("h:Set1"));
  EXPECT_EQ(InterfaceSystem::ButtonAt(scene_, 260, 300)->object().name, "over");
  EXPECT_EQ(InterfaceSystem::ButtonAt(scene_, 500, 500), nullptr);
}

// Drawing follows the hierarchy, depth first, whatever order the buttons
// were made in: the last drawn is on top.
TEST_F(InterfaceTest, TheTopmostButtonIsTheLastDrawnNotTheLastMade) {
  Button& first = MakeButton("first", {200, 300, 0});
  Button& second = MakeButton("second", {200, 300, 0});
  EXPECT_EQ(InterfaceSystem::ButtonAt(scene_, 200, 300), &second);
  // Moved under a holder at the end of the canvas, the first is drawn last.
  SceneObject& holder = scene_.CreateObject("holder", canvas_);
  first.object().SetParent(&holder);
  EXPECT_EQ(InterfaceSystem::ButtonAt(scene_, 200, 300), &first);
  // Made last, but drawn with the second, before the first.
  Button& inner = MakeButton("inner", {200, 300, 0});
  // The move has to leave the button where it is on the screen: taken as local to the second,
  // {200, 300} would land at {400, 600} and miss the point asked about.
  inner.object().SetParent(&second.object());
  EXPECT_EQ(InterfaceSystem::ButtonAt(scene_, 200, 300), &first);
  // Without the first, the second's child is drawn over the second.
  first.object().SetActive(false);
  EXPECT_EQ(InterfaceSystem::ButtonAt(scene_, 200, 300), &inner);
  inner.object().SetActive(false);
  EXPECT_EQ(InterfaceSystem::ButtonAt(scene_, 200, 300), &second);
}

TEST_F(InterfaceTest, RectangleFollowsTheObjectsScale) {
  Button& b = MakeButton("ok", {200, 300, 0});
  float l, bottom, w, h;
  b.Rect(l, bottom, w, h);
  EXPECT_EQ(l, 150);
  EXPECT_EQ(bottom, 280);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 40);
  b.object().SetLocalScale({0, 0, 1});  // a panel not yet popped in
  // A scale of 0 leaves the rectangle no area, so not even its own centre counts as inside.
  EXPECT_FALSE(b.Contains(200, 300));
}

TEST_F(InterfaceTest, BrokenBindingsAreLoggedAndAnEmptyOneIsQuiet) {
  Button& b = MakeButton("ok", {200, 300, 0}, "NoSuchOp");
  Down(200, 300);
  Up(200, 300);
  EXPECT_TRUE(engine_->log().Contains("Control handler NoSuchOp is not an operation of Recorder"));
  engine_->log().Clear();
  // An empty binding is a valid choice: the click does nothing and logs nothing, unlike a name the
  // handler does not know.
  b.onClick = {};
  Down(200, 300);
  Up(200, 300);
  EXPECT_TRUE(engine_->log().lines().empty());
}

class DropdownTest : public InterfaceTest {
 protected:
  DropdownTest() {
    SceneObject& o = scene_.CreateObject("selector", canvas_);
    o.layer = Layers::kInterface;
    o.SetPosition({500, 1000, 0});
    dropdown_ = &o.AddComponent<Dropdown>();
    // Centred on {500, 1000}, the closed control covers x 400..600 and y 975..1025.
    dropdown_->size = {200, 50, 0};
    dropdown_->onValueChanged = {handler_, "Ping", {}};
    dropdown_->AddOptions({"1LEVEL", "2LEVEL", "3LEVEL"});
  }
  // Keeps the handler calls of both frames.
  void Tap(float x, float y) {
    Down(x, y);
    // Up clears the list when it runs its frame, so the calls of the press are copied first and
    // put back in front.
    const std::vector<std::string> pressFrame = calls_;
    Up(x, y);
    calls_.insert(calls_.begin(), pressFrame.begin(), pressFrame.end());
  }
  Dropdown* dropdown_;
};

TEST_F(DropdownTest, TapOpensAndTappingAnOptionChoosesIt) {
  Tap(500, 1000);
  EXPECT_TRUE(dropdown_->expanded);
  // Options are stacked below: option 2 spans y 825..875.
  float l, b, w, h;
  // The rows start at the control's lower edge, 975, and each is 50 high: option 0 spans 925..975,
  // option 1 875..925, and option 2 begins at 975 - 3 * 50 = 825.
  dropdown_->OptionRect(2, l, b, w, h);
  EXPECT_EQ(b, 825);
  EXPECT_EQ(h, 50);
  Tap(500, 850);
  EXPECT_EQ(dropdown_->value, 2);
  EXPECT_FALSE(dropdown_->expanded);
  EXPECT_THAT(Clicks(), ElementsAre("h:Ping"));
}

TEST_F(DropdownTest, PressOutsideTheOpenListClosesItAndPressesNothingElse) {
  MakeButton("below", {500, 600, 0});
  Tap(500, 1000);
  // The open list ends at 825, so this press is outside it but right on the button. It is used up
  // by closing the list.
  Tap(500, 600);
  EXPECT_FALSE(dropdown_->expanded);
  EXPECT_EQ(dropdown_->value, 0);
  EXPECT_THAT(Clicks(), IsEmpty());
}

TEST_F(DropdownTest, ChoosingTheShownOptionStillReportsAndBadIndicesAreIgnored) {
  // Option 0 is already the value, and the handler must be called all the same. Choose calls it
  // directly, with no frame in between.
  dropdown_->Choose(0);
  EXPECT_EQ(handler_->calls->back(), "h:Ping");
  calls_.clear();
  // Three options have the indices 0 to 2, so 3 is the first one past the end.
  dropdown_->Choose(3);
  dropdown_->Choose(-1);
  EXPECT_EQ(dropdown_->value, 0);
  EXPECT_THAT(calls_, IsEmpty());
  dropdown_->ClearOptions();
  EXPECT_TRUE(dropdown_->options.empty());
}

// A text with a line limit shows a window onto its newest lines.
TEST(TextWindowTest, ShowsTheNewestLines) {
  struct Case {
    const char* text;
    int maxLines;
    const char* shown;
  };
  // A limit of 0 means none, and one above the number of lines shows them all. A newline at the
  // end opens an empty last line that counts: "A\nB\n" has three lines, so a limit of 1 shows
  // nothing and a limit of 2 shows "B\n". In the last case the first line is dropped together with
  // its tags.
  const Case cases[] = {
      {"A\nB\nC", 0, "A\nB\nC"},   {"A\nB\nC", 2, "B\nC"},
      {"A\nB\nC", 3, "A\nB\nC"},   {"A\nB\nC", 9, "A\nB\nC"},
      {"A\nB\n", 1, ""},           {"A\nB\n", 2, "B\n"},
      {"\nA", 2, "\nA"},           {"", 3, ""},
      {"<s>X</s>\n\nY", 2, "\nY"},
  };
  for (const Case& c : cases) {
    Text t;
    t.text = c.text;
    t.maxLines = c.maxLines;
    EXPECT_EQ(t.ShownText(), c.shown) << "\"" << c.text << "\" in " << c.maxLines << " lines";
  }
}

}  // namespace
}  // namespace sw::test
