/*
 * Drives a whole engine by hand, one Step at a time, and checks when delayed calls, fixed steps
 * and the clock take effect. Recorder components write their calls as "name:call" into one shared
 * vector, so the order of its entries is the order in which the engine ran them. Delayed calls are
 * scheduled with Invoke and show up there only after a later Step. The fixed step tests feed lists
 * of frame lengths to a fresh engine and count the steps per frame, and the clock tests read the
 * clock directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Scene.h"

namespace sw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The constructor runs one frame and drops its calls, so a test starts with r already started,
// frame count 1 and 0.1 s on the clock.
class DelayedCallTest : public ::testing::Test {
 protected:
  // No fixed steps get in the way of these frames.
  DelayedCallTest() : engine_(MakeEngine(WithFixedStep(100.0f))), scene_(engine_->scene()) {
    rec_ = &AddRecorder(scene_.CreateObject("r"), calls_, "r");
    Step();
    calls_.clear();
  }
  // Hands over what was recorded and leaves the vector empty, so each check sees just the calls
  // since the last one.
  std::vector<std::string> Take() { return std::exchange(calls_, {}); }
  // Only the operations that ran, without the lifecycle calls.
  std::vector<std::string> TakeOps() {
    std::vector<std::string> ops;
    for (const std::string& c : Take()) {
      // "r:Ping" is judged as "Ping". An entry without a colon is judged whole, since npos + 1
      // wraps to 0.
      const std::string call = c.substr(c.find(':') + 1);
      if (call != "update" && call != "late" && call != "start" && call != "create" && call != "enable" &&
          call != "disable")
        ops.push_back(c);
    }
    return ops;
  }
  void Step(float dt = 0.1f) { engine_->Step(dt, kNoInput); }

  // Declared before engine_ and so destroyed after it: the recorders in the engine's scene were
  // given this vector to write to. scene_ must follow engine_, which it is initialised from.
  std::vector<std::string> calls_;
  std::unique_ptr<Engine> engine_;
  Scene& scene_;
  Recorder* rec_;
};

TEST_F(DelayedCallTest, ZeroDelayRunsAfterTheFrameCallsNeverInsideTheCaller) {
  auto& hook = scene_.CreateObject("h").AddComponent<Hook>();
  hook.onUpdate = [&](Hook&) {
    // The constructor ran frame 1 and the first Step below runs frame 2, so the hook acts just
    // once, in the second Step. The expected list then places delayed calls between the update and
    // late calls of the same frame.
    if (engine_->clock().frameCount != 3) return;
    rec_->Invoke("Ping", 0);
    calls_.push_back("after Invoke");
  };
  Step();
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("r:update", "after Invoke", "r:Ping", "r:late"));
}

TEST_F(DelayedCallTest, ZeroDelayScheduledByADelayedCallWaitsForTheNextFrame) {
  struct Chain : Recorder {
    using Recorder::Recorder;
    // With run false this answers that First exists and does nothing else, so a mere lookup
    // neither leaves a note nor schedules Ping.
    bool LookUpOperation(std::string_view name, int arg, bool run) override {
      if (name != "First") return Recorder::LookUpOperation(name, arg, run);
      if (run) {
        Note("First");
        Invoke("Ping", 0);
      }
      return true;
    }
  };
  auto& chain = scene_.CreateObject("c").AddComponent<Chain>(&calls_, "c");
  chain.Invoke("First", 0);
  // First runs in this frame and schedules Ping while delayed calls are being run. Ping has to
  // wait, or a call that keeps rescheduling itself with no delay would never let the frame end.
  Step();
  EXPECT_THAT(TakeOps(), ElementsAre("c:First"));
  Step();
  EXPECT_THAT(TakeOps(), ElementsAre("c:Ping"));
}

TEST_F(DelayedCallTest, CallsRunByDueTimeThenBySchedulingOrder) {
  auto& a = scene_.CreateObject("a").AddComponent<Recorder>(&calls_, "a");
  auto& b = scene_.CreateObject("b").AddComponent<Recorder>(&calls_, "b");
  b.Invoke("Ping", 0.5f);
  a.Invoke("Ping", 0.3f);
  b.Invoke("Set", 0.3f);  // same due time as a's Ping, scheduled later
  // At 0.25 s nothing is due. The next step reaches 0.55 s, past all three calls, so one frame
  // must sort them: both 0.3 s calls in scheduling order, then b's Ping at 0.5 s, although it was
  // scheduled first.
  Step(0.25f);
  EXPECT_THAT(TakeOps(), IsEmpty());
  Step(0.3f);
  EXPECT_THAT(TakeOps(), ElementsAre("a:Ping", "b:Set0", "b:Ping"));
  EXPECT_EQ(scene_.delayedCalls().size(), 0u);
}

TEST_F(DelayedCallTest, DueTimeCountsFromTheSchedulingMoment) {
  // The clock already stands at 0.1 s, so the call is due at 0.35 s. Counted from the start of the
  // game it would be due at 0.25 s and would run in the second step, which ends at 0.3 s.
  rec_->Invoke("Ping", 0.25f);
  Step(0.1f);
  Step(0.1f);
  EXPECT_THAT(Take(), ElementsAre("r:update", "r:late", "r:update", "r:late"));
  Step(0.05f);
  EXPECT_THAT(Take(), ElementsAre("r:update", "r:Ping", "r:late"));
}

TEST_F(DelayedCallTest, CancelRemovesEveryPendingCallOfThatNameOnly) {
  auto& other = scene_.CreateObject("o").AddComponent<Recorder>(&calls_, "o");
  auto& mine = scene_.CreateObject("m").AddComponent<Recorder>(&calls_, "m");
  mine.Invoke("Ping", 0.1f);
  mine.Invoke("Ping", 0.2f);
  mine.Invoke("Set", 0.1f);
  other.Invoke("Ping", 0.1f);
  EXPECT_TRUE(mine.IsInvoking("Ping"));
  mine.CancelInvoke("Ping");
  EXPECT_FALSE(mine.IsInvoking("Ping"));
  EXPECT_TRUE(mine.IsInvoking("Set"));
  EXPECT_TRUE(other.IsInvoking("Ping"));
  // The clock cuts this step to a third of a second, which is still past the longest delay of 0.2
  // s, so a Ping that survived the cancel would show up here.
  Step(0.5f);
  EXPECT_THAT(TakeOps(), ElementsAre("m:Set0", "o:Ping"));
}

TEST_F(DelayedCallTest, CallToADestroyedComponentIsDroppedAndAnInactiveOneStillRuns) {
  auto& doomed = scene_.CreateObject("d").AddComponent<Recorder>(&calls_, "d");
  SceneObject& sleeper = scene_.CreateObject("s");
  auto& asleep = sleeper.AddComponent<Recorder>(&calls_, "s");
  doomed.Invoke("Ping", 0.2f);
  asleep.Invoke("Ping", 0.2f);
  scene_.Destroy(&doomed.object());
  // Ends before the calls are due at 0.2 s. The object is destroyed and the other one switched off
  // while both calls still wait; the next step reaches 0.3 s.
  Step(0.1f);
  sleeper.SetActive(false);
  EXPECT_THAT(TakeOps(), IsEmpty());
  Step(0.2f);
  EXPECT_THAT(TakeOps(), ElementsAre("s:Ping"));
}

TEST_F(DelayedCallTest, UnknownOperationIsRefusedWhereItIsScheduled) {
  rec_->Invoke("Nope", 0);
  EXPECT_TRUE(engine_->log().Contains("Invoke: Nope is not an operation of Recorder"));
  EXPECT_FALSE(rec_->IsInvoking("Nope"));
  Step();
  EXPECT_THAT(TakeOps(), IsEmpty());
}

// Fixed steps a frame runs, frame by frame.
struct FixedCase {
  const char* name;
  float fixedStep;
  // Frame lengths in seconds. The test reads expected at the same index, so both lists need the
  // same length.
  std::vector<float> frames;
  std::vector<int> expected;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const FixedCase& c, std::ostream* os) {
  *os << c.name;
}

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, AccumulatorRunsWholeStepsBeforeTheFrameCalls) {
  const FixedCase& c = GetParam();
  std::vector<std::string> calls;
  Engine engine(
      Services{}, [&](Scene& s) { AddRecorder(s.CreateObject("r"), calls, "r"); },
      WithFixedStep(c.fixedStep));
  for (size_t i = 0; i < c.frames.size(); ++i) {
    // Cleared per frame, so the count is of this frame's fixed steps alone.
    calls.clear();
    engine.Step(c.frames[i], kNoInput);
    const auto fixed = std::count(calls.begin(), calls.end(), "r:fixed");
    EXPECT_EQ(fixed, c.expected[i]) << "frame " << i;
    // Every fixed step comes before the frame call.
    const auto update = std::find(calls.begin(), calls.end(), "r:update");
    EXPECT_EQ(std::count(update, calls.end(), "r:fixed"), 0);
  }
}

// What is left of a frame carries over: 0.05 s holds two steps of 0.02 s and leaves 0.01 s, so the
// next 0.05 s makes 0.06 s and three steps. At sixty frames a second the first 0.0167 s is too
// short for a step, and the sixth frame uses up the remainder. Several sums land right on a step,
// so float rounding can change these counts.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(FixedCase{"one_step_a_frame", 0.02f, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
                      FixedCase{"half_a_step_a_frame", 0.02f, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
                      FixedCase{"two_and_a_half_steps_a_frame", 0.02f, {0.05f, 0.05f}, {2, 3}},
                      FixedCase{"sixty_frames_a_second",
                                0.02f,
                                {1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60},
                                {0, 1, 1, 1, 1, 1}},
                      // A stall is cut to a third of a second: 16 steps, not 250.
                      FixedCase{"a_stall", 0.02f, {5.0f}, {16}},
                      FixedCase{"the_remainder_carries_over", 0.05f, {0.12f, 0.03f}, {2, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ClockTest, FrameStepIsCappedAndTimesAdvance) {
  auto engine = MakeEngine();
  EXPECT_FLOAT_EQ(engine->clock().fixedDeltaTime, 0.02f);
  engine->Step(0.1f, kNoInput);
  engine->Step(2.0f, kNoInput);
  EXPECT_FLOAT_EQ(engine->clock().deltaTime, Clock::kMaxFrameStep);
  EXPECT_NEAR(engine->clock().timeSinceStart(), 0.1f + 1.0f / 3.0f, 1e-6f);
  // A negative step still counts as a frame but has zero length, so time does not run backwards.
  engine->Step(-1.0f, kNoInput);
  EXPECT_FLOAT_EQ(engine->clock().deltaTime, 0.0f);
  EXPECT_EQ(engine->clock().frameCount, 3u);
}

TEST(ClockTest, SceneTimeRestartsWithAReloadAndGameTimeGoesOn) {
  int builds = 0;
  Engine engine(Services{}, [&](Scene&) { ++builds; });
  engine.Step(0.25f, kNoInput);
  engine.RequestSceneReload();
  EXPECT_EQ(builds, 1);  // a request alone rebuilds nothing
  engine.Step(0.25f, kNoInput);
  EXPECT_EQ(builds, 2);
  // The reload happened inside the second step, and scene time counts from after that step: only
  // this 0.1 s is in it, while game time adds up to 0.25 + 0.25 + 0.1 = 0.6 s.
  engine.Step(0.1f, kNoInput);
  EXPECT_NEAR(engine.clock().timeSinceStart(), 0.6f, 1e-6f);
  EXPECT_NEAR(engine.clock().timeSinceSceneLoad(), 0.1f, 1e-6f);
}

}  // namespace
}  // namespace sw::test
