/*
 * Launches coins through UIManager2::AddCoin and checks their wait, path, scale, haptic pulse and
 * removal against a curve computed here. The engine is stepped once before UIManager2::Instance is
 * used, then again after the launch before a coin's state is read. CoinProbe records a single coin
 * frame by frame for the tests that need its history; the others read the coins' curve points
 * directly. Coins are held as Refs, which turn false once a coin is removed, so loops can end on
 * them and tests can check that no coin is left.
 */
#include "core/HapticDevice.h"
#include "core/Scene.h"
#include "ui/CoinAnimScript.h"
#include "ui/ScreenAnchor.h"
#include "ui/UIManager2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "support/UiTestScene.h"

namespace sw::test {
namespace {

// What one coin looked like at the end of each frame (after its fixed steps,
// before destroyed objects are removed).
struct CoinFrame {
  double time;
  // The coin's own clock in seconds: negative while it waits hidden, 0 when it appears, 1 at the
  // landing.
  float counter;
  Vec3 position;
  Vec3 scale;
  bool imageEnabled;
  bool active;
  // All pulses the device has recorded up to this frame, not just this frame's.
  size_t pulses;
};

// Records nothing until `coin` is set and stops once the coin is removed, so the last entry shows
// the coin as it ended.
class CoinProbe : public SceneComponent {
  SW_COMPONENT(CoinProbe)
 public:
  Ref<CoinAnimScript> coin;
  std::vector<CoinFrame> frames;

 protected:
  void OnLateUpdate() override {
    if (!coin) return;
    SceneObject& o = coin->object();
    frames.push_back({engine().clock().time, coin->counter, o.position(), o.localScale(),
                      o.GetComponent<Image>()->enabled(), o.activeSelf(),
                      engine().haptics().pulses().size()});
  }
};

// The engine owns the probe's scene, so `probe` is valid only while `engine` lives. `coin` turns
// false by itself when the coin is removed.
struct Flight {
  std::unique_ptr<Engine> engine;
  CoinProbe* probe = nullptr;
  Ref<CoinAnimScript> coin;
};

// One coin of an animated gain, watched frame by frame.
Flight LaunchOneCoin(std::map<std::string, int> stored, float fixedStep) {
  EngineConfig config;
  config.fixedStep = fixedStep;
  Flight f;
  f.engine = MakeEngine(
      [](Scene& s) {
        AddUiManager(s);
        s.CreateObject("Probe").AddComponent<CoinProbe>();
      },
      nlohmann::json::object(), stored, config);
  // Runs the scene once so that the probe and UIManager2::Instance can be used below.
  f.engine->Step(fixedStep, InputState{});
  f.probe = f.engine->scene().FindComponent<CoinProbe>();
  // The last argument is the number of coins, so the newest child of the game panel is the one
  // coin launched. The probe gets it only now, which makes its first entry the first step after
  // the launch.
  UIManager2::Instance->AddCoin(5, true, 1);
  f.coin = UIManager2::Instance->gamePanel->children().back()->GetComponent<CoinAnimScript>();
  f.probe->coin = f.coin;
  return f;
}

// A quadratic curve that starts at p0, ends at p2 and is pulled towards p1 without touching it in
// general: at t = 0.5 the weights are 0.25, 0.5 and 0.25.
Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  const float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

// The tolerance is absolute and applies to each axis on its own.
void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CoinAnim, WaitsHiddenThenFliesOneSecondToTheCounterAndIsRemoved) {
  constexpr float kStep = 0.02f;
  Flight f = LaunchOneCoin({}, kStep);
  ASSERT_TRUE(f.coin);
  // 150 steps of 0.02 s are 3 s, more than the longest wait and flight together (0.8 + 1 s). The
  // limit ends the loop even if the coin is never removed.
  for (int i = 0; i < 150 && f.coin; ++i) f.engine->Step(kStep, InputState{});
  EXPECT_FALSE(f.coin);

  const auto& frames = f.probe->frames;
  ASSERT_FALSE(frames.empty());
  const Vec3 p0 = frames.front().position;
  const Vec3 start = kEarningLabelPos - Vec3(CoinAnimScript::kStartLeft, CoinAnimScript::kStartDrop, 0);
  // A coin starts at one of two places, so either is accepted, but the match must be exact.
  EXPECT_TRUE(p0 == start || p0 == start - Vec3(CoinAnimScript::kStartSpread, 0, 0));
  // Without a landing of its own the coin lands on the counter.
  const Vec3 p2 = kCoinPanelPos + Vec3(0, 1, 0);
  // Level with the start, a little left of the landing: sideways first, then up.
  const Vec3 p1{p2.x - CoinAnimScript::kRiseOffset, p0.y, p0.z};

  // The first fixed step already shows the start pose at scale 1, whatever the template's.
  const float wait = kStep - frames.front().counter;
  // The first entry is already one step on, so adding that step back gives the wait: a first
  // counter of -0.58 means 0.02 + 0.58 = 0.6 s. The small margins absorb float rounding.
  EXPECT_GE(wait, 0.5f - 1e-4f);
  EXPECT_LE(wait, 0.8f + 1e-4f);
  EXPECT_EQ(frames.front().scale, Vec3::One());

  // The frame count stands for "never shown"; the loop replaces it once, with the first frame
  // whose image is on.
  size_t shownAt = frames.size();
  for (size_t i = 0; i < frames.size(); ++i) {
    const CoinFrame& fr = frames[i];
    SCOPED_TRACE(fr.counter);
    if (fr.counter < 0) {
      EXPECT_FALSE(fr.imageEnabled);
      EXPECT_EQ(fr.position, p0);
      EXPECT_EQ(fr.scale, Vec3::One());
      EXPECT_EQ(fr.pulses, 0u);
    } else {
      // The last step can carry the clock past 1, while the pose must stay at the end of the
      // curve. Scale grows evenly with t: 1.2 halfway, 1.4 at the landing.
      const float t = std::min(fr.counter, 1.0f);
      ExpectNear(fr.position, Bezier(p0, p1, p2, t), 0.05f);
      EXPECT_NEAR(fr.scale.x, 1 + 0.4f * t, 1e-5f);
    }
    if (fr.imageEnabled && shownAt == frames.size()) shownAt = i;
  }
  // Shown with its pulse when its clock reaches 0, at the end of the wait.
  ASSERT_LT(shownAt, frames.size());
  const double hiddenFor = frames[shownAt].time - frames.front().time;
  EXPECT_GE(hiddenFor, wait - 1e-4);
  EXPECT_LE(hiddenFor, wait + kStep + 1e-4);
  EXPECT_EQ(frames[shownAt].pulses, 1u);
  // No pulse one frame earlier ties the pulse to the very frame in which the coin appears.
  EXPECT_EQ(frames[shownAt - 1].pulses, 0u);
  EXPECT_EQ(f.engine->haptics().pulses(), std::vector<HapticStrength>{HapticStrength::Heavy});

  // Removed on the step that reaches 1: the end pose, then gone.
  const CoinFrame& last = frames.back();
  EXPECT_GE(last.counter, 1.0f);
  EXPECT_FALSE(last.active);
  ExpectNear(last.position, p2, 1e-3f);
  EXPECT_FLOAT_EQ(last.scale.x, 1.4f);
  // Showing and landing both fall on whole steps, so the measured second may be off by up to two
  // of them, 0.04 s.
  const double flight = last.time - frames[shownAt].time;
  EXPECT_NEAR(flight, 1.0, 2 * kStep + 1e-4);
}

// The offsets scale with the interface and no point of any coin's path
// leaves the screen, a small one included.
TEST(CoinAnim, TheWholeFlightStaysOnScreen) {
  for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1080, 1920}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    EngineConfig config;
    config.screenWidth = w;
    config.screenHeight = h;
    auto engine = MakeEngine([](Scene& s) { AddUiManager(s); }, nlohmann::json::object(), {}, config);
    engine->Step(kFrame, InputState{});
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The label high up by the counter, as on a real screen.
    UIManager2::Instance->earrningCoinPanel->SetPosition({fw - 100.0f, fh - 150.0f, 0});
    // The label lies under the panel but is placed explicitly, so both end up at the same point.
    UIManager2::Instance->earrningCoin->object().SetPosition({fw - 100.0f, fh - 150.0f, 0});
    UIManager2::Instance->coinPanel->SetPosition({fw - 120.0f, fh - 60.0f, 0});
    UIManager2::Instance->AddCoin(30, true, 19);
    std::vector<Ref<CoinAnimScript>> coins;
    for (SceneObject* child : UIManager2::Instance->gamePanel->children())
      if (auto* c = child->GetComponent<CoinAnimScript>()) coins.push_back(c);
    engine->Step(kFrame, InputState{});
    // Half a coin's edge at its largest scale, used along the whole path, so the bounds also hold
    // where the coin is still smaller.
    const float half =
        CoinAnimScript::kCoinSize * ScreenAnchor::UiScale(*engine) * CoinAnimScript::kLargestScale / 2;
    // Samples the curve from each coin's own points in steps of 0.05 instead of flying it, and
    // requires the coin's edges, not just its centre, to stay inside the screen.
    for (const Ref<CoinAnimScript>& c : coins)
      for (float t = 0; t <= 1.0f; t += 0.05f) {
        const Vec3 p = Bezier(c->p0, c->p1, c->p2, t);
        EXPECT_GE(p.x - half, -1e-3f);
        EXPECT_LE(p.x + half, fw + 1e-3f);
        EXPECT_GE(p.y - half, -1e-3f);
        EXPECT_LE(p.y + half, fh + 1e-3f);
      }
  }
}

TEST(CoinAnim, WithHapticsOffTheCoinFliesTheSameWithoutAPulse) {
  Flight f = LaunchOneCoin({{"s_haptic", 0}}, 0.02f);
  for (int i = 0; i < 150 && f.coin; ++i) f.engine->Step(0.02f, InputState{});
  EXPECT_FALSE(f.coin);
  // The coin did appear, so the missing pulse comes from the setting and not from a coin that
  // stayed hidden.
  EXPECT_TRUE(f.probe->frames.back().imageEnabled);
  EXPECT_FLOAT_EQ(f.probe->frames.back().scale.x, 1.4f);
  EXPECT_TRUE(f.engine->haptics().pulses().empty());
}

TEST(CoinAnim, AClockThatJumpsPastOneStillEndsAtTheCounter) {
  constexpr float kFrameStep = 1.0f / 3.0f;
  // One fixed step of 2 s takes the clock from between -0.8 and -0.5 to between 1.2 and 1.5,
  // skipping the whole flight. The 12 frames below add up to 4 s, enough for such a step.
  Flight f = LaunchOneCoin({}, 2.0f);
  for (int i = 0; i < 12 && f.coin; ++i) f.engine->Step(kFrameStep, InputState{});
  EXPECT_FALSE(f.coin);
  const CoinFrame& last = f.probe->frames.back();
  EXPECT_GT(last.counter, 1.0f);
  ExpectNear(last.position, kCoinPanelPos + Vec3(0, 1, 0), 1e-3f);
  EXPECT_FLOAT_EQ(last.scale.x, 1.4f);
  EXPECT_FALSE(last.active);
}

// The interface gives the coins the counter's icon to land on.
TEST(CoinAnim, ACoinWithALandingFliesThereFromBelowIt) {
  auto engine = MakeEngine([](Scene& s) { AddUiManager(s); });
  engine->Step(kFrame, InputState{});
  SceneObject& icon = engine->scene().CreateObject("CoinIcon", UIManager2::Instance->coinPanel.get());
  // Set 100 to the left of the counter, so a coin that ignored its target and flew to the counter
  // would fail the check on p2.
  icon.SetPosition(kCoinPanelPos - Vec3(100, 0, 0));
  // The target goes on the template before AddCoin, because the launched coins take it from there.
  UIManager2::Instance->coinPrefab->GetComponent<CoinAnimScript>()->target = &icon;
  UIManager2::Instance->AddCoin(30, true, 4);
  engine->Step(kFrame, InputState{});
  size_t seen = 0;
  for (SceneObject* child : UIManager2::Instance->gamePanel->children())
    if (auto* c = child->GetComponent<CoinAnimScript>(); c && !child->isTemplate()) {
      ++seen;
      EXPECT_EQ(c->p2, icon.position() + Vec3(0, 1, 0));
      EXPECT_EQ(c->p1.y, c->p0.y);
      EXPECT_LT(c->p1.x, c->p2.x);
    }
  // Without this count the loop would also pass if it found no coin at all.
  EXPECT_EQ(seen, 4u);
}

TEST(CoinAnim, EveryCoinOfAGainStartsBelowTheLabelOrBesideThatAndPulsesWithinTheWindow) {
  auto engine = MakeEngine([](Scene& s) { AddUiManager(s); });
  engine->Step(kFrame, InputState{});
  // With -1 the manager picks the number of coins itself; the checks below allow 10 to 19.
  UIManager2::Instance->AddCoin(30, true, -1);
  std::vector<Ref<CoinAnimScript>> coins;
  for (SceneObject* child : UIManager2::Instance->gamePanel->children())
    if (auto* c = child->GetComponent<CoinAnimScript>()) coins.push_back(c);
  ASSERT_GE(coins.size(), 10u);
  ASSERT_LE(coins.size(), 19u);
  // Taken before the next step, so the pulse times below count from the launch.
  const double launched = engine->clock().time;
  engine->Step(kFrame, InputState{});

  bool besideSeen = false;
  bool atLabelSeen = false;
  for (const Ref<CoinAnimScript>& c : coins) {
    const Vec3 start = kEarningLabelPos - Vec3(CoinAnimScript::kStartLeft, CoinAnimScript::kStartDrop, 0);
    EXPECT_TRUE(c->p0 == start || c->p0 == start - Vec3(CoinAnimScript::kStartSpread, 0, 0));
    besideSeen = besideSeen || c->p0.x < start.x;
    atLabelSeen = atLabelSeen || c->p0.x == start.x;
    EXPECT_EQ(c->p2, kCoinPanelPos + Vec3(0, 1, 0));
  }
  // Each coin may use either start, but the gain as a whole has to use both.
  EXPECT_TRUE(besideSeen && atLabelSeen);

  // A negative time means no pulse has come yet; the first one sets it and later ones move only
  // `lastPulse`.
  double firstPulse = -1;
  double lastPulse = -1;
  size_t pulses = 0;
  // 2 s outlast the longest wait and flight, 1.8 s, so every coin should be gone afterwards.
  while (engine->clock().time - launched < 2.0) {
    engine->Step(kFrame, InputState{});
    if (engine->haptics().pulses().size() > pulses) {
      // Takes the new total rather than adding one, since several coins can pulse in the same
      // frame.
      pulses = engine->haptics().pulses().size();
      if (firstPulse < 0) firstPulse = engine->clock().time - launched;
      lastPulse = engine->clock().time - launched;
    }
  }
  EXPECT_EQ(pulses, coins.size());
  EXPECT_GE(firstPulse, 0.5 - 1e-6);
  // Two frames of slack allow for steps that overshoot the end of the wait: 0.8 + 0.033 s.
  EXPECT_LE(lastPulse, 0.8 + 2 * kFrame);
  for (const Ref<CoinAnimScript>& c : coins) {
    EXPECT_FALSE(c);
  }
}

}  // namespace
}  // namespace sw::test
