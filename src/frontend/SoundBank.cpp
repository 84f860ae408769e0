/*
 * Builds a handful of short sounds as sample buffers and picks one for a clip name. The
 * constructor renders them at one sample rate by mixing tones into a buffer, so later lookups only
 * read finished samples. ForClip is independent of the buffers: it lowercases the name and tests
 * word groups in a fixed order.
 */
#include "frontend/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace sw {

namespace {

constexpr float kTau = 6.2831853f;

// One plucked tone: a sine with a little of its octave, added into `out`
// from `start` seconds.
void Tone(std::vector<float>& out, int sampleRate, float start, float length, float freqFrom, float freqTo,
          float volume, float decay) {
  const auto rate = static_cast<float>(sampleRate);
  const int first = static_cast<int>(start * rate);
  const int count = static_cast<int>(length * rate);
  // The buffer only grows and samples are added, so overlapping tones mix. In Sent the second tone
  // starts at 0.07 s while the first lasts until 0.12 s.
  if (out.size() < static_cast<size_t>(first + count)) out.resize(static_cast<size_t>(first + count), 0);
  float phase = 0;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float f = freqFrom + (freqTo - freqFrom) * (t / length);
    // Phase is summed sample by sample, so a gliding pitch changes without jumps in the wave.
    phase += kTau * f / rate;
    // 5 ms in, exponential decay, and 10 ms out so no tone stops with a click.
    const float fadeOut = std::min(1.0f, (length - t) / 0.01f);
    const float env = std::min(1.0f, t / 0.005f) * std::exp(-decay * t) * fadeOut;
    out[static_cast<size_t>(first + i)] += volume * env * (std::sin(phase) + 0.25f * std::sin(2 * phase));
  }
}

std::vector<float> Click(int rate) {
  std::vector<float> s;
  Tone(s, rate, 0, 0.05f, 1900, 1500, 0.35f, 90);
  // A short burst of noise gives the key its tick.
  uint32_t n = 12345;
  // The noise lasts 5 ms, 220 samples at a rate of 44100, and fades to nothing. Its seed is fixed,
  // so the click is the same each time; the top 24 bits of n are scaled to between -1 and 1.
  for (int i = 0; i < rate / 200 && i < static_cast<int>(s.size()); ++i) {
    n = n * 1664525u + 1013904223u;
    s[static_cast<size_t>(i)] += 0.25f * (static_cast<float>(n >> 8) / 8388608.0f - 1.0f) *
                                 (1.0f - static_cast<float>(i) * 200.0f / static_cast<float>(rate));
  }
  return s;
}

std::vector<float> Sent(int rate) {
  std::vector<float> s;
  Tone(s, rate, 0, 0.12f, 660, 660, 0.3f, 18);
  Tone(s, rate, 0.07f, 0.18f, 990, 1040, 0.3f, 14);
  return s;
}

std::vector<float> Success(int rate) {
  std::vector<float> s;
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  // Notes start 0.11 s apart but last 0.3 s, so they ring into each other; the last runs from 0.33
  // to 0.93 s.
  for (int i = 0; i < 4; ++i)
    Tone(s, rate, 0.11f * static_cast<float>(i), i == 3 ? 0.6f : 0.3f, notes[i], notes[i], 0.28f,
         i == 3 ? 4.0f : 9.0f);
  return s;
}

std::vector<float> Failure(int rate) {
  std::vector<float> s;
  Tone(s, rate, 0, 0.22f, 330, 280, 0.3f, 8);
  Tone(s, rate, 0.18f, 0.35f, 250, 170, 0.3f, 6);
  return s;
}

std::vector<float> Coins(int rate) {
  std::vector<float> s;
  Tone(s, rate, 0, 0.12f, 1568, 1568, 0.22f, 25);
  Tone(s, rate, 0.07f, 0.25f, 2093, 2093, 0.22f, 14);
  return s;
}

bool Has(const std::string& name, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* w) { return name.find(w) != std::string::npos; });
}

}  // namespace

// Each value of Sound needs an entry here, because Samples looks it up with at(), which throws
// when it is missing.
SoundBank::SoundBank(int sampleRate) : rate_(sampleRate) {
  sounds_[Sound::KeyClick] = Click(rate_);
  sounds_[Sound::WordSent] = Sent(rate_);
  sounds_[Sound::Success] = Success(rate_);
  sounds_[Sound::Failure] = Failure(rate_);
  sounds_[Sound::Coins] = Coins(rate_);
}

// The first group that matches wins, so the order matters: "LevelFailed" holds both "level" and
// "fail" and must sound as a failure.
SoundBank::Sound SoundBank::ForClip(std::string_view clipName) {
  std::string name(clipName);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (Has(name, {"coin"})) return Sound::Coins;
  if (Has(name, {"fail", "wrong", "over", "lose", "miss"})) return Sound::Failure;
  if (Has(name, {"success", "win", "complete", "level"})) return Sound::Success;
  if (Has(name, {"sent", "send", "word", "enter"})) return Sound::WordSent;
  return Sound::KeyClick;
}

}  // namespace sw
