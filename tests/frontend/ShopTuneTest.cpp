// The shops' tunes, composed from the shipped level file's shops: each its
// own, the same on every run, and every loop audible, unclipped and without
// a seam. A few seconds of each, as the desktop's mixer plays it, are kept
// as WAV files in <build>/music for a listen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "content/GameContent.h"
#include "frontend/Mixer.h"
#include "frontend/ShopTune.h"

namespace sw {
namespace {

std::vector<std::string> ShippedShops() {
  GameContent content;
  std::vector<ContentError> errors;
  EXPECT_TRUE(LoadGameContent(SW_SOURCE_DIR "/content/levels.json", content, errors));
  std::vector<std::string> shops;
  for (const EnvironmentDef& env : content.environments) shops.push_back(env.name);
  return shops;
}

struct Levels {
  float peak = 0, rms = 0;
  size_t clipped = 0;  // samples at full scale
};
Levels Measure(const std::vector<float>& s) {
  Levels l;
  double sum = 0;
  for (float v : s) {
    l.peak = std::max(l.peak, std::fabs(v));
    sum += static_cast<double>(v) * v;
    l.clipped += std::fabs(v) >= 0.999f;
  }
  l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(s.size(), 1))));
  return l;
}

// 16-bit mono PCM.
void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
  std::ofstream out(file, std::ios::binary);
  const auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  out << "RIFF";
  put(36 + data, 4);
  out << "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(static_cast<uint32_t>(rate), 4),
      put(static_cast<uint32_t>(rate) * 2, 4), put(2, 2), put(16, 2);
  out << "data";
  put(data, 4);
  for (float v : samples)
    put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))), 2);
}

TEST(ShopTune, EachShopHasItsOwnTuneMadeTheSameOnEveryRun) {
  const std::vector<std::string> shops = ShippedShops();
  ASSERT_EQ(shops.size(), 8u);
  std::vector<std::vector<float>> loops;
  for (const std::string& shop : shops) {
    const ShopTune tune = ShopTune::ForShop(shop);
    EXPECT_EQ(ShopTune::ForShop(shop).notes, tune.notes) << shop;
    loops.push_back(tune.Render());
    EXPECT_EQ(ShopTune::ForShop(shop).Render(), loops.back()) << shop;
  }
  for (size_t a = 0; a < shops.size(); ++a)
    for (size_t b = a + 1; b < shops.size(); ++b) {
      const ShopTune ta = ShopTune::ForShop(shops[a]), tb = ShopTune::ForShop(shops[b]);
      EXPECT_NE(ta.notes, tb.notes) << shops[a] << " and " << shops[b];
      EXPECT_NE(loops[a], loops[b]) << shops[a] << " and " << shops[b];
    }
}

// A note held over the loop's end sounds on at its start, without a jump.
TEST(ShopTune, ANoteHeldOverTheEndRingsOnAtTheStart) {
  ShopTune tune;
  tune.tempo = 120;  // 16 s
  tune.notes = {{ShopTune::Voice::Melody, 31.5f, 1.5f, 440, 1}};
  const std::vector<float> loop = tune.Render();
  ASSERT_EQ(loop.size(), 16u * ShopTune::kSampleRate);
  const std::vector<float> start(loop.begin(), loop.begin() + ShopTune::kSampleRate / 4);
  EXPECT_GT(Measure(start).rms, 0.1f) << "the note goes on after the wrap";
  // At most the steps of a 440 Hz sine at the loop's peak.
  const float step = ShopTune::kPeak * 2 * 3.1416f * 440 / ShopTune::kSampleRate;
  EXPECT_LE(std::fabs(loop.front() - loop.back()), step);
  const std::vector<float> middle(loop.begin() + 4 * ShopTune::kSampleRate,
                                  loop.begin() + 12 * ShopTune::kSampleRate);
  EXPECT_EQ(Measure(middle).peak, 0.0f);
}

TEST(ShopTune, EveryLoopIsAudibleAndUnclipped) {
  const std::filesystem::path folder = SW_BINARY_DIR "/music";
  std::filesystem::create_directories(folder);
  constexpr int kDeviceRate = 48000;
  for (const std::string& shop : ShippedShops()) {
    SCOPED_TRACE(shop);
    const ShopTune tune = ShopTune::ForShop(shop);
    EXPECT_GE(tune.seconds(), 12.0);
    EXPECT_LE(tune.seconds(), 24.0);
    const auto loop = std::make_shared<const std::vector<float>>(tune.Render());
    ASSERT_EQ(loop->size(), static_cast<size_t>(std::llround(tune.seconds() * ShopTune::kSampleRate)));
    const Levels levels = Measure(*loop);
    EXPECT_NEAR(levels.peak, ShopTune::kPeak, 1e-4f);
    EXPECT_EQ(levels.clipped, 0u);
    // Not a few loud notes over silence, nor a wall of sound.
    EXPECT_GT(levels.rms, 0.08f);
    EXPECT_LT(levels.rms, 0.35f);

    // Four seconds as the mixer plays them, from the fade-in on.
    Mixer mixer(kDeviceRate);
    mixer.SetTune(loop, ShopTune::kSampleRate);
    mixer.SetMusicAudible(true);
    std::vector<float> heard(4 * kDeviceRate);
    for (size_t at = 0; at < heard.size(); at += 512)
      mixer.Mix(heard.data() + at, static_cast<int>(std::min<size_t>(512, heard.size() - at)));
    const Levels mixed = Measure(heard);
    EXPECT_EQ(mixed.clipped, 0u);
    EXPECT_LE(mixed.peak, MusicGain::kLevel * ShopTune::kPeak + 1e-3f);
    EXPECT_GT(mixed.rms, 0.02f);
    std::string name = shop;
    std::replace(name.begin(), name.end(), ' ', '-');
    WriteWav(folder / (name + ".wav"), heard, kDeviceRate);
    std::cout << shop << ": " << tune.tempo << " bpm, " << tune.seconds() << " s loop, peak " << mixed.peak
              << ", rms " << mixed.rms << " as heard\n";
  }
}

}  // namespace
}  // namespace sw
