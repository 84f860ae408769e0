// The desktop's mixer, driven directly: the tune fades in and loops, drops
// under a sound and comes back after it, falls silent while it may not be
// heard (holding its place), and a new shop's tune waits for the old one to
// fade out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/AudioSystem.h"
#include "frontend/Mixer.h"
#include "frontend/MusicGain.h"

namespace sw {
namespace {

constexpr int kRate = 48000, kTuneRate = 24000, kBlock = 512;

// A second of a steady 300 Hz sine at full scale: its level shows the
// music's gain plainly.
std::shared_ptr<const std::vector<float>> Sine(float frequency = 300) {
  auto s = std::make_shared<std::vector<float>>(kTuneRate);
  for (size_t i = 0; i < s->size(); ++i)
    (*s)[i] = std::sin(2 * 3.14159265f * frequency * static_cast<float>(i) / kTuneRate);
  return s;
}

// The output's level over `seconds` of blocks.
float Rms(Mixer& mixer, float seconds) {
  std::vector<float> out(kBlock);
  double sum = 0;
  size_t n = 0;
  for (int b = 0; b < static_cast<int>(seconds * kRate / kBlock); ++b) {
    mixer.Mix(out.data(), kBlock);
    for (float v : out) sum += static_cast<double>(v) * v, ++n;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(n, 1))));
}

// The level of a full-scale sine at the music's level (the soft limit
// takes a little off).
const float kFull = std::tanh(MusicGain::kLevel) / std::sqrt(2.0f);

TEST(Mixer, TheTuneFadesInLoopsAndDropsUnderASound) {
  Mixer mixer(kRate);
  mixer.SetTune(Sine(), kTuneRate);
  mixer.SetMusicAudible(true);
  Rms(mixer, 2.5f);  // past the end of the one-second tune: it loops
  EXPECT_NEAR(mixer.musicGain(), MusicGain::kLevel, 0.01f);
  EXPECT_NEAR(Rms(mixer, 0.5f), kFull, 0.02f);

  // A silent sound, so that what is heard is the music alone.
  const std::vector<float> sound(kRate / 2, 0.0f);
  mixer.Play(sound, 1, 1);
  Rms(mixer, 0.15f);
  EXPECT_NEAR(mixer.musicGain(), MusicGain::kLevel * MusicGain::kDucked, 0.01f);
  EXPECT_NEAR(Rms(mixer, 0.2f), kFull * MusicGain::kDucked, 0.03f);
  Rms(mixer, 0.2f);
  EXPECT_EQ(mixer.soundsPlaying(), 0u);
  Rms(mixer, 1.5f);
  EXPECT_NEAR(mixer.musicGain(), MusicGain::kLevel, 0.01f);
}

// Paused, hidden, switched off or with no tune asked for, the music falls
// silent within a third of a second and holds its place; heard again, it
// goes on from there.
TEST(Mixer, MusicIsSilentWhileItMayNotBeHeardAndHoldsItsPlace) {
  const struct {
    const char* what;
    bool paused, hidden, on;
    const char* tune;
  } cases[] = {
      {"paused", true, false, true, "Bakery"},
      {"hidden", false, true, true, "Bakery"},
      {"switched off", false, false, false, "Bakery"},
      {"no tune asked for", false, false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSystem audio;
    audio.music = "Bakery";
    Mixer mixer(kRate);
    mixer.SetTune(Sine(), kTuneRate);
    mixer.SetMusicAudible(MusicGain::Audible(audio, false, false));
    Rms(mixer, 1.0f);
    audio.music = c.tune;
    audio.musicOn = c.on;
    mixer.SetMusicAudible(MusicGain::Audible(audio, c.paused, c.hidden));
    EXPECT_FALSE(mixer.musicGain() == 0);
    Rms(mixer, 0.3f);
    const double held = mixer.tunePosition();
    EXPECT_EQ(Rms(mixer, 1.0f), 0.0f);
    EXPECT_EQ(mixer.musicGain(), 0.0f);
    EXPECT_EQ(mixer.tunePosition(), held);

    mixer.SetMusicAudible(true);
    Rms(mixer, 1.5f);
    EXPECT_NEAR(mixer.musicGain(), MusicGain::kLevel, 0.01f);
  }
}

TEST(Mixer, ANewTuneStartsFromItsBeginningOnceTheOldHasFadedOut) {
  Mixer mixer(kRate);
  mixer.SetTune(Sine(300), kTuneRate);
  mixer.SetMusicAudible(true);
  Rms(mixer, 1.3f);
  mixer.SetTune(Sine(500), kTuneRate);
  std::vector<float> out(kBlock);
  int blocks = 0;
  while (mixer.musicGain() > 0 || blocks == 0) {
    mixer.Mix(out.data(), kBlock);
    ASSERT_LT(++blocks, 40) << "the old tune fades out within 0.4 s";
  }
  mixer.Mix(out.data(), kBlock);
  EXPECT_NEAR(mixer.tunePosition(), kBlock * 0.5, 1e-6) << "the new tune plays from its first sample";
  Rms(mixer, 1.5f);
  EXPECT_NEAR(mixer.musicGain(), MusicGain::kLevel, 0.01f);
}

}  // namespace
}  // namespace sw
