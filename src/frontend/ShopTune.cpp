#include "frontend/ShopTune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/Random.h"

namespace sw {
namespace {

// Bright modes only: the tunes play under a casual game for a long time.
using Mode = std::array<int, 7>;
constexpr Mode kModes[] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 4, 5, 7, 9, 11},  // major again, so it comes up twice as often
    {0, 2, 4, 5, 7, 9, 10},  // mixolydian
    {0, 2, 3, 5, 7, 9, 10},  // dorian
};
// Four chords by the scale degree of their roots (0 the key's own).
constexpr std::array<int, 4> kProgressions[] = {{0, 4, 5, 3}, {0, 3, 4, 0}, {0, 5, 3, 4},
                                                {5, 3, 0, 4}, {0, 3, 5, 4}, {0, 4, 3, 4}};
// The arpeggio's eighths as chord tones: 0 root, 1 third, 2 fifth, 3 octave.
constexpr std::array<int, 8> kArpeggios[] = {
    {0, 1, 2, 3, 2, 1, 2, 1}, {0, 2, 1, 2, 0, 2, 1, 2}, {0, 1, 2, 1, 0, 1, 2, 1}};
struct BassStep {
  float beat, beats;
  int tone;  // chord tone, as above
};
constexpr std::array<BassStep, 4> kBassLines[] = {
    {{{0, 2, 0}, {2, 2, 2}, {4, 0, 0}, {4, 0, 0}}},
    {{{0, 1.5f, 0}, {1.5f, 0.5f, 0}, {2, 2, 2}, {4, 0, 0}}},
    {{{0, 1, 0}, {1, 1, 2}, {2, 1, 3}, {3, 1, 2}}},
};

uint64_t NameHash(std::string_view name) {
  uint64_t h = 1469598103934665603ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The MIDI note of a scale degree above `root` (7 is the octave).
int NoteOf(const Mode& mode, int root, int degree) {
  const int octave = FloorDiv(degree, 7);
  return root + 12 * octave + mode[static_cast<size_t>(degree - 7 * octave)];
}

float Frequency(int midi) {
  return 440.0f * std::exp(static_cast<float>(midi - 69) * (0.69314718f / 12.0f));
}

// The degree of chord tone `tone` of the chord on `chordRoot`.
int ChordDegree(int chordRoot, int tone) {
  return tone == 3 ? chordRoot + 7 : chordRoot + 2 * tone;
}

// The chord tone of the chord on `chordRoot` nearest to `degree`.
int NearestChordTone(int chordRoot, int degree) {
  int best = degree, distance = 100;
  for (int octave = -2; octave <= 2; ++octave)
    for (int tone = 0; tone < 3; ++tone) {
      const int d = ChordDegree(chordRoot, tone) + 7 * octave;
      if (std::abs(d - degree) < distance) distance = std::abs(d - degree), best = d;
    }
  return best;
}

// One phrase of the melody: a note or none on each eighth of `bars` bars
// from `firstBar`, as degrees above the melody's octave.
struct Slot {
  bool onset = false;
  int degree = 0;
};
void ComposePhrase(Random& random, const std::array<int, 4>& chords, float density, int firstBar, int bars,
                   int& degree, std::vector<Slot>& slots) {
  for (int s = firstBar * 8; s < (firstBar + bars) * 8; ++s) {
    const int chord = chords[static_cast<size_t>((s / 8) % 4)];
    const bool strong = s % 4 == 0, onBeat = s % 2 == 0;
    const float chance = strong ? 0.85f : onBeat ? 0.5f : density;
    if (random.Range(0.0f, 1.0f) >= chance) continue;
    degree = std::clamp(degree + random.Range(-2, 3), -2, 9);
    if (strong) degree = NearestChordTone(chord, degree);
    slots[static_cast<size_t>(s)] = {true, degree};
  }
}

// How an instrument sounds: partials at ratios of the note's frequency,
// each with its share and how much faster than the note it fades.
struct Partial {
  float ratio, share, fade;
};
struct Instrument {
  std::array<Partial, 4> partials;
  float attack, decay;
};

Instrument InstrumentOf(ShopTune::Voice voice, ShopTune::Timbre timbre) {
  switch (voice) {
    case ShopTune::Voice::Bass:
      return {{{{1, 1, 0}, {2, 0.3f, 2}, {3, 0.08f, 4}, {0, 0, 0}}}, 0.01f, 2.5f};
    case ShopTune::Voice::Chord:
      return {{{{1, 1, 0}, {2, 0.2f, 4}, {0, 0, 0}, {0, 0, 0}}}, 0.005f, 6};
    case ShopTune::Voice::Shaker:
      return {{}, 0.003f, 60};
    case ShopTune::Voice::Melody:
      break;
  }
  switch (timbre) {
    case ShopTune::Timbre::Marimba:
      return {{{{1, 1, 0}, {4, 0.3f, 12}, {10, 0.05f, 30}, {0, 0, 0}}}, 0.002f, 6};
    case ShopTune::Timbre::Bell:
      return {{{{1, 1, 0}, {2.76f, 0.3f, 2}, {5.4f, 0.12f, 4}, {0, 0, 0}}}, 0.002f, 2.2f};
    case ShopTune::Timbre::Reed:
      return {{{{1, 1, 0}, {3, 0.3f, 0}, {5, 0.14f, 0}, {7, 0.06f, 0}}}, 0.03f, 1.2f};
    case ShopTune::Timbre::Pluck:
      break;
  }
  return {{{{1, 1, 0}, {2, 0.35f, 3}, {3, 0.1f, 6}, {0, 0, 0}}}, 0.004f, 4.5f};
}

// A note fades out over this after it is let go, so none stops with a click.
constexpr float kRelease = 0.12f;

// Adds one note into the loop `out`, wrapping past its end to its start.
void AddNote(std::vector<float>& out, int rate, double secondsPerBeat, const ShopTune::Note& note,
             const Instrument& instrument, uint32_t noise) {
  const auto length = static_cast<int64_t>(out.size());
  const double r = rate;
  const auto first = static_cast<int64_t>(note.beat * secondsPerBeat * r + 0.5);
  const double held = note.beats * secondsPerBeat;
  const auto count = static_cast<int64_t>((held + kRelease) * r);
  // Each partial turns a unit phasor a step a sample; its amplitude shrinks
  // by a factor a sample.
  struct Phasor {
    double re, im, stepRe, stepIm, amplitude, shrink;
  };
  std::vector<Phasor> phasors;
  for (const Partial& p : instrument.partials) {
    // Single-precision functions: the page's code already carries them.
    const float f = note.frequency * p.ratio;
    if (p.share <= 0 || f >= 0.45f * static_cast<float>(rate)) continue;
    const float w = 2 * 3.14159265f * f / static_cast<float>(rate);
    phasors.push_back({1, 0, std::cos(w), std::sin(w), p.share,
                       std::exp(-(instrument.decay + p.fade) / static_cast<float>(rate))});
  }
  const bool shaker = phasors.empty();
  const double shakerShrink = std::exp(-instrument.decay / static_cast<float>(rate));
  double shakerAmplitude = 1;
  for (int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / r;
    double v = 0;
    if (shaker) {
      noise = noise * 1664525u + 1013904223u;
      v = shakerAmplitude * (static_cast<double>(noise >> 8) / 8388608.0 - 1.0);
      shakerAmplitude *= shakerShrink;
    } else {
      for (Phasor& p : phasors) {
        const double re = p.re * p.stepRe - p.im * p.stepIm;
        p.im = p.re * p.stepIm + p.im * p.stepRe;
        p.re = re;
        v += p.amplitude * p.im;
        p.amplitude *= p.shrink;
      }
    }
    double envelope = std::min(1.0, t / instrument.attack);
    if (t > held) envelope *= std::max(0.0, 1.0 - (t - held) / kRelease);
    out[static_cast<size_t>((first + i) % length)] += static_cast<float>(note.volume * envelope * v);
  }
}

}  // namespace

ShopTune ShopTune::ForShop(std::string_view shop) {
  Random random(NameHash(shop));
  ShopTune tune;
  tune.tempo = random.Range(96, 129);
  tune.rootNote = random.Range(55, 65);
  tune.timbre = static_cast<Timbre>(random.Range(0, 4));
  const Mode& mode = kModes[random.Range(0, static_cast<int>(std::size(kModes)))];
  const auto& chords = kProgressions[random.Range(0, static_cast<int>(std::size(kProgressions)))];
  const auto& arpeggio = kArpeggios[random.Range(0, static_cast<int>(std::size(kArpeggios)))];
  const auto& bassLine = kBassLines[random.Range(0, static_cast<int>(std::size(kBassLines)))];
  const bool arpeggioInEighths = random.Range(0, 3) > 0;
  const int shakerPattern = random.Range(0, 3);
  const float density = random.Range(0.15f, 0.45f);

  const int root = tune.rootNote;
  auto add = [&](Voice voice, float beat, float beats, int midi, float volume) {
    tune.notes.push_back({voice, beat, beats, Frequency(midi), volume});
  };
  for (int bar = 0; bar < kBars; ++bar) {
    const int chord = chords[static_cast<size_t>(bar % 4)];
    const auto at = static_cast<float>(bar * kBeatsPerBar);
    for (const BassStep& step : bassLine)
      if (step.beats > 0)
        add(Voice::Bass, at + step.beat, step.beats, NoteOf(mode, root - 12, ChordDegree(chord, step.tone)),
            0.55f);
    for (int eighth = 0; eighth < 8; eighth += arpeggioInEighths ? 1 : 2)
      add(Voice::Chord, at + 0.5f * static_cast<float>(eighth), 0.5f,
          NoteOf(mode, root, ChordDegree(chord, arpeggio[static_cast<size_t>(eighth)])),
          eighth % 4 == 0 ? 0.2f : 0.15f);
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const auto b = at + static_cast<float>(beat);
      if (shakerPattern == 0) add(Voice::Shaker, b + 0.5f, 0.05f, 0, 0.09f);
      if (shakerPattern == 1)
        for (float e : {0.0f, 0.5f}) add(Voice::Shaker, b + e, 0.05f, 0, e > 0 ? 0.09f : 0.05f);
      if (shakerPattern == 2 && beat % 2 == 1) add(Voice::Shaker, b, 0.08f, 0, 0.1f);
    }
  }

  // The melody: a four-bar phrase, then its first half again and a new
  // second half that comes to rest on a tone of the last chord, leading
  // back to the start.
  std::vector<Slot> slots(static_cast<size_t>(kBars * 8));
  int degree = ChordDegree(chords[0], random.Range(0, 3));
  ComposePhrase(random, chords, density, 0, 4, degree, slots);
  std::copy(slots.begin(), slots.begin() + 16, slots.begin() + 32);
  degree = slots[15].onset ? slots[15].degree : degree;
  ComposePhrase(random, chords, density, 6, 1, degree, slots);
  slots[56] = {true, NearestChordTone(chords[3], degree)};
  std::fill(slots.begin() + 57, slots.end(), Slot{});
  for (size_t s = 0; s < slots.size(); ++s) {
    if (!slots[s].onset) continue;
    size_t next = s + 1;
    while (next < slots.size() && !slots[next].onset && next - s < (s == 56 ? 6u : 3u)) ++next;
    add(Voice::Melody, 0.5f * static_cast<float>(s), 0.5f * static_cast<float>(next - s) * 0.9f,
        NoteOf(mode, root + 12, slots[s].degree), s % 4 == 0 ? 0.5f : 0.42f);
  }
  return tune;
}

std::vector<float> ShopTune::Render(int sampleRate) const {
  std::vector<float> out(static_cast<size_t>(seconds() * sampleRate + 0.5), 0.0f);
  if (out.empty()) return out;
  const double secondsPerBeat = 60.0 / tempo;
  uint32_t noise = 12345;
  for (const Note& note : notes) {
    AddNote(out, sampleRate, secondsPerBeat, note, InstrumentOf(note.voice, timbre), noise);
    noise = noise * 22695477u + 1u;
  }
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  if (peak > 0)
    for (float& v : out) v *= kPeak / peak;
  return out;
}

}  // namespace sw
