/*
 * Checks the clip name lookup, which needs no bank, and the samples that a bank built for 48000 a
 * second holds for each listed sound: their length, their peak and how they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/SoundBank.h"

namespace sw {
namespace {

using Sound = SoundBank::Sound;

TEST(SoundBank, ClipNamesFindTheirSound) {
  const struct {
    const char* clip;
    Sound sound;
  } cases[] = {
      {"key_click", Sound::KeyClick},    {"word_sent", Sound::WordSent}, {"Send", Sound::WordSent},
      {"level_success", Sound::Success}, {"win", Sound::Success},        {"fail", Sound::Failure},
      {"wrong_word", Sound::Failure},    {"game_over", Sound::Failure},  {"coins", Sound::Coins},
      {"CoinFly", Sound::Coins},         {"whoosh", Sound::KeyClick},    {"", Sound::KeyClick},
  };
  for (const auto& c : cases) EXPECT_EQ(SoundBank::ForClip(c.clip), c.sound) << c.clip;
}

TEST(SoundBank, EverySoundIsShortAudibleAndUnclipped) {
  const SoundBank bank(48000);
  for (Sound s : {Sound::KeyClick, Sound::WordSent, Sound::Success, Sound::Failure, Sound::Coins}) {
    const auto& samples = bank.Samples(s);
    // An empty buffer ends the whole test here, because back() further down needs a last element.
    ASSERT_FALSE(samples.empty());
    EXPECT_LT(samples.size(), 48000u) << "under a second";
    float peak = 0;
    // The peak is taken over absolute values, so a negative swing past -1 counts as clipping too.
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::fabs(samples.back()), 0.02f) << "ends quietly, without a click";
  }
}

}  // namespace
}  // namespace sw
