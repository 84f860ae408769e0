/*
 * Exercises the engine's animation, sound, trail, particle, texture and haptic pieces through the
 * state they leave behind. The component tests put a component on one object of a fresh engine,
 * call it and step frames of fixed length, so their results follow from the number of frames and
 * not from real time. The other tests build audio, haptic, log or texture objects directly,
 * without an engine. Several pieces keep a record of what they were told to do, and two tests
 * check that such records stay bounded over a long run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "CoreTestSupport.h"
#include "core/Animator.h"
#include "core/Audio.h"
#include "core/AudioSystem.h"
#include "core/HapticDevice.h"
#include "core/Log.h"
#include "core/ParticleSystem.h"
#include "core/RenderTexture.h"
#include "core/Scene.h"
#include "core/TrailRenderer.h"

namespace sw::test {
namespace {

using ::testing::ElementsAre;

class ComponentTest : public ::testing::Test {
 protected:
  ComponentTest() : engine_(MakeEngine()), object_(&engine_->scene().CreateObject("o")) {}
  // Ten frames at the default step make half a second, the full length of each one-shot motion
  // used below.
  void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) engine_->Step(dt, kNoInput);
  }
  // Must stay ahead of object_, which the constructor takes from this engine's scene and which is
  // only a plain pointer into it.
  std::unique_ptr<Engine> engine_;
  SceneObject* object_;
};

class AnimatorTest : public ComponentTest {
 protected:
  AnimatorTest() {
    anim_ = &object_->AddComponent<Animator>();
    // Each entry gives the trigger that starts the motion, the trigger that stops it, its kind,
    // its seconds and its amount. Keep the order: a later test reaches the hint motion as
    // motions[2].
    anim_->motions = {
        {"punch", "", Animator::MotionKind::Punch, 0.5f, {0.5f, 0.5f, 0.5f}, {}},
        {"hop", "", Animator::MotionKind::Bounce, 0.5f, {0, 1, 0}, {}},
        {"hint", "stophint", Animator::MotionKind::Pulse, 0.4f, {0.2f, 0.2f, 0.2f}, {}},
        {"slide", "", Animator::MotionKind::SlideTo, 0.5f, {4, 0, 0}, {}},
    };
    // A resting place away from the origin exposes a motion that settles at zero instead of where
    // the object was.
    object_->SetLocalPosition({1, 2, 3});
    // This frame also moves the clock to 0.05 s, the time the history test expects.
    Frames(1);
  }
  Animator* anim_;
};

TEST_F(AnimatorTest, OneShotMotionsRunTheirCourseAndSettleAtRest) {
  anim_->SetTrigger("punch");
  EXPECT_EQ(anim_->activeMotion(), "punch");
  Frames(5);  // half way
  // A punch is at its peak half way through: 1 + 0.5 = 1.5.
  EXPECT_NEAR(object_->localScale().x, 1.5f, 1e-4f);
  Frames(5);
  // Compared exactly, since a motion must end on the resting value itself; small leftovers would
  // add up over many punches.
  EXPECT_EQ(object_->localScale(), Vec3::One());
  EXPECT_EQ(anim_->activeMotion(), "");

  anim_->SetTrigger("hop");
  Frames(5);
  // The peak of the hop is its height of 1 above the resting y of 2.
  EXPECT_NEAR(object_->localPosition().y, 3, 1e-4f);
  Frames(5);
  EXPECT_EQ(object_->localPosition(), Vec3(1, 2, 3));
}

TEST_F(AnimatorTest, HopAddsToWhereOtherCodeMovesTheObject) {
  anim_->SetTrigger("hop");
  Frames(2);
  // A hop that wrote its own remembered place each frame would undo this move and pull x back from
  // 6 to 1.
  object_->SetLocalPosition(object_->localPosition() + Vec3{5, 0, 0});  // e.g. a key still flying in
  Frames(3);  // half way: the hop's full height on top of the moved place
  EXPECT_NEAR(object_->localPosition().x, 6, 1e-4f);
  EXPECT_NEAR(object_->localPosition().y, 3, 1e-4f);
  Frames(5);
  EXPECT_NEAR(object_->localPosition().x, 6, 1e-4f);
  EXPECT_NEAR(object_->localPosition().y, 2, 1e-4f);
}

TEST_F(AnimatorTest, LoopingMotionRunsUntilItsStopTrigger) {
  anim_->SetTrigger("hint");
  // Two seconds are five full periods of 0.4 s, so the motion has had every chance to end by
  // itself.
  Frames(40);
  EXPECT_EQ(anim_->activeMotion(), "hint");
  Frames(2);  // 0.1 s into a 0.4 s period: half swollen
  // Half of the 0.2 swelling on top of 1 gives 1.1.
  EXPECT_NEAR(object_->localScale().x, 1.1f, 1e-3f);
  anim_->SetTrigger("stophint");
  EXPECT_EQ(anim_->activeMotion(), "");
  // The stop trigger restores the scale at once, before another frame runs; the frames after it
  // must not start the pulse again.
  EXPECT_EQ(object_->localScale(), Vec3::One());
  Frames(3);
  EXPECT_EQ(object_->localScale(), Vec3::One());
}

TEST_F(AnimatorTest, NewMotionSettlesTheRunningOneFirstAndSlidesStay) {
  anim_->SetTrigger("punch");
  Frames(3);
  anim_->SetTrigger("slide");
  // The punch was cut short at 0.15 s. Its swelling must be removed when the slide starts, or it
  // would stay with the object for good.
  EXPECT_EQ(object_->localScale(), Vec3::One());
  Frames(10);
  // For a slide the amount is the destination itself and is not added to the start: (1, 2, 3) ends
  // at (4, 0, 0) and stays there.
  EXPECT_EQ(object_->localPosition(), Vec3(4, 0, 0));
  Frames(3);
  EXPECT_EQ(object_->localPosition(), Vec3(4, 0, 0));
}

// A pop-in starts small at once, overshoots and rests at full size; a shake
// swings about the rest and ends there; a motion's visual shows while it runs.
TEST_F(AnimatorTest, PopInShakeAndAVisualWhileAMotionRuns) {
  SceneObject& glow = engine_->scene().CreateObject("glow", object_);
  glow.SetActive(false);
  // For a pop-in the first number is the scale it starts from.
  anim_->motions.push_back({"pop", "", Animator::MotionKind::PopIn, 0.5f, {0.6f, 0, 0}, {}});
  anim_->motions.push_back({"shake", "", Animator::MotionKind::Shake, 0.5f, {0.3f, 0, 0}, {}});
  anim_->motions[2].visual = &glow;

  anim_->SetTrigger("pop");
  // Checked before any frame has run: the trigger itself must shrink the object, or it would show
  // at full size for a moment.
  EXPECT_NEAR(object_->localScale().x, 0.6f, 1e-4f);
  float largest = 0;
  // Nine frames reach 0.45 s, still inside the motion; the two that follow carry it past its end
  // at 0.5 s.
  for (int i = 0; i < 9; ++i) {
    Frames(1);
    largest = std::max(largest, object_->localScale().x);
  }
  EXPECT_GT(largest, 1.0f);
  Frames(2);
  EXPECT_EQ(object_->localScale(), Vec3::One());

  anim_->SetTrigger("shake");
  float left = 0, right = 0;
  for (int i = 0; i < 9; ++i) {
    Frames(1);
    // The resting x of 1 is subtracted, so left and right measure the swing to either side of it.
    left = std::min(left, object_->localPosition().x - 1);
    right = std::max(right, object_->localPosition().x - 1);
  }
  EXPECT_LT(left, -0.05f);
  EXPECT_GT(right, 0.05f);
  Frames(2);
  EXPECT_NEAR(object_->localPosition().x, 1, 1e-5f);

  anim_->SetTrigger("hint");
  // The visual appears with the trigger and goes with the stop trigger, without waiting for a
  // frame.
  EXPECT_TRUE(glow.activeSelf());
  Frames(3);
  anim_->SetTrigger("stophint");
  EXPECT_FALSE(glow.activeSelf());
}

TEST_F(AnimatorTest, ParametersAreRecordedAndFloatBindingsPlaceTheObject) {
  // A binding names a float and the places for its values 0 and 1; values between them are
  // interpolated.
  anim_->floatBindings = {{"open", {0, 0, 0}, {0, 10, 0}}};
  anim_->SetBool("blink", true);
  anim_->SetFloat("open", 0.25f);
  // No motion has this trigger, but it must still be recorded.
  anim_->SetTrigger("nothing attached");
  EXPECT_TRUE(anim_->GetBool("blink"));
  EXPECT_FALSE(anim_->GetBool("never set"));
  EXPECT_EQ(anim_->GetFloat("open"), 0.25f);
  EXPECT_EQ(anim_->GetFloat("never set"), 0);
  EXPECT_TRUE(anim_->WasTriggered("nothing attached"));
  EXPECT_FALSE(anim_->WasTriggered("blink"));
  EXPECT_EQ(anim_->lastTrigger(), "nothing attached");
  // Only the three calls that set something are recorded. Asking for a name that was never set
  // adds no entry.
  ASSERT_EQ(anim_->history().size(), 3u);
  EXPECT_EQ(anim_->history()[0].kind, Animator::Change::Kind::Bool);
  EXPECT_EQ(anim_->history()[1].value, 0.25f);
  EXPECT_NEAR(anim_->history()[2].time, 0.05, 1e-6);

  Frames(1);
  // A quarter of the way to y = 10 is 2.5. The binding places the object outright, so nothing of
  // the old (1, 2, 3) remains.
  EXPECT_EQ(object_->localPosition(), Vec3(0, 2.5f, 0));
  anim_->SetFloat("open", 3);  // clamped to the far point
  Frames(1);
  EXPECT_EQ(object_->localPosition(), Vec3(0, 10, 0));
  // A switched-off animator holds still.
  anim_->SetEnabled(false);
  anim_->SetFloat("open", 0);
  Frames(1);
  EXPECT_EQ(object_->localPosition(), Vec3(0, 10, 0));
}

TEST_F(ComponentTest, AudioSourcePlaysNowOrLaterWithItsVolumeAndPitch) {
  auto& src = object_->AddComponent<AudioSource>();
  src.clip = std::make_shared<AudioClip>(AudioClip{"tap", 0.1f});
  src.volume = 0.5f;
  src.pitch = 1.25f;
  // Two frames bring the clock to 0.1 s, so the immediate sound is stamped 0.1 and the delayed one
  // 0.1 + 0.3 = 0.4.
  Frames(2);
  src.Play();
  src.PlayDelayed(0.3f);
  // A reference, so the last size check below sees the live list and not a copy made here.
  const auto& played = engine_->audio().played;
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "tap");
  EXPECT_EQ(played[0].volume, 0.5f);
  EXPECT_EQ(played[0].pitch, 1.25f);
  EXPECT_NEAR(played[0].time, 0.1, 1e-6);
  EXPECT_NEAR(played[1].time, 0.4, 1e-6);

  // Neither a source without a clip nor one on an inactive object adds a sound, so the count stays
  // at two; the second case leaves a line in the log.
  src.clip = nullptr;
  src.Play();
  object_->SetActive(false);
  src.clip = std::make_shared<AudioClip>(AudioClip{"tap", 0.1f});
  src.Play();
  EXPECT_EQ(played.size(), 2u);
  EXPECT_TRUE(engine_->log().Contains("AudioSource: cannot play a disabled audio source"));
}

TEST(AudioSystemTest, TakeDueAnswersTheHeardSoundsWhoseTimeHasComeAndKeepsTheRest) {
  AudioSystem audio;
  audio.listenerVolume = 0.5f;
  // Each event is clip, volume, pitch and time. The loud one is due at exactly 0.2, so it also
  // checks that the limit itself counts as due.
  audio.played = {{"tap", 1, 1, 0.1}, {"later", 1, 1, 0.5}, {"silent", 0, 1, 0.1}, {"loud", 3, 9, 0.2}};
  const std::vector<SoundEvent> due = audio.TakeDue(0.2);
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].clip, "tap");
  EXPECT_EQ(due[0].volume, 0.5f);
  EXPECT_EQ(due[1].clip, "loud");
  EXPECT_EQ(due[1].volume, 0.5f);  // clamped to full volume, then the listener's half
  EXPECT_EQ(due[1].pitch, 4.0f);
  // The silent sound is neither returned nor kept: its time had come, and leaving it would let
  // such entries pile up.
  ASSERT_EQ(audio.played.size(), 1u);
  EXPECT_EQ(audio.played[0].clip, "later");

  audio.listenerVolume = 0;  // sound switched off: nothing is heard, nothing piles up
  EXPECT_TRUE(audio.TakeDue(1.0).empty());
  EXPECT_TRUE(audio.played.empty());
}

TEST_F(ComponentTest, TrailKeepsRecentPositionsAndClears) {
  auto& trail = object_->AddComponent<TrailRenderer>();
  // Lies between four frames (0.20 s) and five (0.25 s), so rounding in the clock cannot tip a
  // point over the limit.
  trail.time = 0.22f;
  for (int i = 0; i < 10; ++i) {
    object_->SetPosition({static_cast<float>(i), 0, 0});
    Frames(1);
  }
  // Points older than 0.22 s are gone: the newest and four frames of 0.05 s before it.
  ASSERT_EQ(trail.points.size(), 5u);
  EXPECT_EQ(trail.points.back().position, Vec3(9, 0, 0));
  Frames(2);  // at rest: no new points
  EXPECT_EQ(trail.points.back().position, Vec3(9, 0, 0));
  // Two more frames age the five points without adding any: they are now 0.10 to 0.30 s old, and
  // the two past 0.22 s are gone.
  EXPECT_EQ(trail.points.size(), 3u);
  trail.Clear();
  EXPECT_TRUE(trail.points.empty());
  EXPECT_EQ(trail.clearCount, 1);
}

TEST_F(ComponentTest, ParticleBurstPlaysForItsDurationWithoutTouchingTheSharedGenerator) {
  auto& ps = object_->AddComponent<ParticleSystem>();
  ps.duration = 0.2f;
  // The count of draws shows whether anything used the engine's shared generator. Effects that
  // drew from it would change every random result after them.
  const uint64_t draws = engine_->random().draws();
  ps.Play();
  const unsigned first = ps.seed;
  EXPECT_TRUE(ps.playing);
  // Three frames make 0.15 s of the 0.2 s duration; the fourth completes it.
  Frames(3);
  EXPECT_TRUE(ps.playing);
  Frames(1);
  EXPECT_FALSE(ps.playing);
  ps.Play();
  EXPECT_NE(ps.seed, first);
  EXPECT_EQ(ps.playCount, 2);
  EXPECT_EQ(engine_->random().draws(), draws);

  auto& starter = engine_->scene().CreateObject("auto").AddComponent<ParticleSystem>();
  // This can be set after the component is added, because it is acted on in the next frame and not
  // on creation.
  starter.playOnStart = true;
  EXPECT_FALSE(starter.playing);
  Frames(1);
  EXPECT_EQ(starter.playCount, 1);
}

TEST(RenderTextureTest, WholeCopyNeedsTheSameSizeAndFormat) {
  RenderTexture a{"a", 2, 2, "rgba8", {1, 2, 3, 4}, 0, {}};
  RenderTexture b{"b", 2, 2, "rgba8", {}, 5, {}};
  ASSERT_TRUE(CopyTexture(a, b));
  EXPECT_EQ(b.pixels, a.pixels);
  // The destination's own version goes up by one, from 5 to 6; the source's version of 0 is not
  // copied over.
  EXPECT_EQ(b.version, 6u);
  RenderTexture wide{"w", 4, 2, "rgba8", {}, 0, {}};
  RenderTexture other{"o", 2, 2, "r8", {}, 0, {}};
  // A copy refused for its size or its format must leave the destination as it was, with neither
  // pixels nor version changed.
  EXPECT_FALSE(CopyTexture(a, wide));
  EXPECT_FALSE(CopyTexture(a, other));
  EXPECT_TRUE(wide.pixels.empty());
  EXPECT_EQ(wide.version, 0u);
}

// The device side of a copy is asked of the source: one request per
// destination, the latest last, none for a refused copy or a gone texture.
TEST(RenderTextureTest, DeviceCopiesAreAskedOfTheSourceOncePerDestination) {
  auto texture = [](int w) {
    auto t = std::make_shared<RenderTexture>();
    t->width = w;
    return t;
  };
  RenderTextureRef live = texture(4), first = texture(4), second = texture(4), wide = texture(8);
  ASSERT_TRUE(CopyTexture(live, first));
  ASSERT_TRUE(CopyTexture(live, second));
  // The repeated copy does not add a third request: the one for first moves to the end, leaving
  // second ahead of it.
  ASSERT_TRUE(CopyTexture(live, first));
  ASSERT_EQ(live->deviceCopies.size(), 2u);
  // The requests hold weak references, so a waiting copy does not keep its destination alive.
  EXPECT_EQ(live->deviceCopies[0].lock(), second);
  EXPECT_EQ(live->deviceCopies[1].lock(), first);
  EXPECT_FALSE(CopyTexture(live, wide));
  EXPECT_FALSE(CopyTexture(live, nullptr));
  EXPECT_EQ(live->deviceCopies.size(), 2u);
  // This drops the last owner of that texture. Its request is cleared out during the next copy, so
  // only the one for first remains.
  second.reset();
  ASSERT_TRUE(CopyTexture(live, first));
  ASSERT_EQ(live->deviceCopies.size(), 1u);
  // Copying a texture onto itself succeeds but asks nothing of the device.
  EXPECT_TRUE(CopyTexture(live, live));
  EXPECT_EQ(live->deviceCopies.size(), 1u);
}

// A long session records pulses, sounds and log lines without end: each
// record keeps its latest entries, at least half its bound, and counts them all.
TEST(RecordBoundsTest, RecordsKeepTheirLatestEntriesAndCountThemAll) {
  // Wraps three unrelated recorders in the same few calls, so one loop can hold them all to the
  // same rule.
  struct Record {
    const char* what;
    size_t bound;
    std::function<void(int)> add;   // adds entry number i
    std::function<size_t()> kept;   // how many entries are kept
    std::function<size_t()> total;  // how many were added
    std::function<int(size_t)> at;  // what the k-th kept entry holds
    std::function<int(int)> value;  // what entry number i holds
  };
  HapticDevice haptics;
  AudioSystem audio;
  Log log;
  // A pulse has no room for a number, so pulses are told apart only by a strength that repeats
  // every three entries. Sounds and log lines carry the full number as text.
  const auto strength = [](int i) { return static_cast<HapticStrength>(i % 3); };
  const auto number = [](int i) { return i; };
  const Record records[] = {
      {"haptics", HapticDevice::kKeepAtMost, [&](int i) { haptics.Pulse(strength(i)); },
       [&] { return haptics.pulses().size(); }, [&] { return haptics.total(); },
       [&](size_t k) { return static_cast<int>(haptics.pulses()[k]); }, [](int i) { return i % 3; }},
      {"sounds", AudioSystem::kKeepAtMost,
       [&](int i) {
         audio.Record({std::to_string(i), 1, 1, 0});
       },
       [&] { return audio.played.size(); }, [&] { return audio.recorded(); },
       [&](size_t k) { return std::stoi(audio.played[k].clip); }, number},
      {"log", log.keepAtMost, [&](int i) { log.Line(std::to_string(i)); }, [&] { return log.lines().size(); },
       [&] { return log.total(); }, [&](size_t k) { return std::stoi(log.lines()[k]); }, number},
  };
  for (const Record& r : records) {
    SCOPED_TRACE(r.what);
    // Goes past the bound several times over, and the extra 7 keeps the end from falling on a
    // multiple of it. A bound of 100 would mean 507 entries.
    const int added = static_cast<int>(r.bound) * 5 + 7;
    for (int i = 0; i < added; ++i) r.add(i);
    EXPECT_EQ(r.total(), static_cast<size_t>(added));
    ASSERT_LE(r.kept(), r.bound);
    ASSERT_GE(r.kept(), r.bound / 2);
    // The number of the oldest entry still kept. With 507 added and 60 kept it is 447, and the
    // kept ones must run from 447 to 506 without a gap.
    const int first = added - static_cast<int>(r.kept());
    for (size_t k = 0; k < r.kept(); ++k) ASSERT_EQ(r.at(k), r.value(first + static_cast<int>(k))) << k;
  }
  EXPECT_EQ(haptics.dropped(), haptics.total() - haptics.pulses().size());
}

// An interface animator lives as long as the scene and may be set every
// frame: its history keeps the latest changes, yet every trigger is known.
TEST_F(ComponentTest, AnAnimatorsHistoryKeepsItsLatestChangesAndKnowsEveryTrigger) {
  auto& anim = object_->AddComponent<Animator>();
  Frames(1);
  // Set before everything else, so the flood of changes below pushes it out of the bounded
  // history. WasTriggered must then know it from elsewhere.
  anim.SetTrigger("first");
  const int sets = static_cast<int>(Animator::kHistoryKept) * 4;
  for (int i = 0; i < sets; ++i) anim.SetFloat("fill", static_cast<float>(i));
  anim.SetBool("shown", true);
  ASSERT_LE(anim.history().size(), Animator::kHistoryKept);
  ASSERT_GE(anim.history().size(), Animator::kHistoryKept / 2);
  EXPECT_EQ(anim.history().back().name, "shown");
  // The bool was set last, so the entry before it is the last float, numbered sets - 1 because the
  // loop starts at 0.
  EXPECT_EQ(anim.history()[anim.history().size() - 2].value, static_cast<float>(sets - 1));
  EXPECT_TRUE(anim.WasTriggered("first"));
  EXPECT_FALSE(anim.WasTriggered("second"));
  EXPECT_EQ(anim.lastTrigger(), "first");
  EXPECT_EQ(anim.GetFloat("fill"), static_cast<float>(sets - 1));
}

TEST(HapticTest, PulsesAreRecordedWithTheirNames) {
  HapticDevice d;
  d.Pulse(HapticStrength::Medium);
  d.Pulse(HapticStrength::Light);
  EXPECT_THAT(d.pulses(), ElementsAre(HapticStrength::Medium, HapticStrength::Light));
  // The names are C strings, so EXPECT_STREQ is needed to compare their characters; EXPECT_EQ
  // would compare pointers.
  EXPECT_STREQ(HapticStrengthName(HapticStrength::Light), "light");
  EXPECT_STREQ(HapticStrengthName(HapticStrength::Medium), "medium");
  EXPECT_STREQ(HapticStrengthName(HapticStrength::Heavy), "heavy");
}

}  // namespace
}  // namespace sw::test
