#pragma once

#include <string_view>
#include <vector>

namespace sw {

// A shop's light looping tune, composed from the shop's name (one name, one
// tune, on every run and front end) and synthesised like the game's sounds,
// with no sound files: a bass, a soft arpeggio of the chords, a melody and a
// quiet shaker over four chords played twice, the melody answering itself
// the second time. Notes ringing past the loop's end sound on at its start,
// so the loop repeats without a seam.
class ShopTune {
 public:
  // The rate tunes are made at; the mixers resample them to the device's.
  // Their highest partials stay far below its half.
  static constexpr int kSampleRate = 24000;
  static constexpr int kBeatsPerBar = 4;
  static constexpr int kBars = 8;
  // The loudest sample of a rendered loop.
  static constexpr float kPeak = 0.8f;

  enum class Voice { Bass, Chord, Melody, Shaker };
  // The melody's instrument.
  enum class Timbre { Pluck, Marimba, Bell, Reed };

  struct Note {
    Voice voice = Voice::Melody;
    float beat = 0;   // onset, in beats from the loop's start
    float beats = 1;  // held for
    float frequency = 440;
    float volume = 1;

    bool operator==(const Note&) const = default;
  };

  static ShopTune ForShop(std::string_view shop);

  int tempo = 112;    // beats a minute
  int rootNote = 60;  // MIDI note of the key
  Timbre timbre = Timbre::Pluck;
  std::vector<Note> notes;

  int beats() const { return kBeatsPerBar * kBars; }
  double seconds() const { return beats() * 60.0 / tempo; }
  // One loop at `sampleRate`, its loudest sample at kPeak.
  std::vector<float> Render(int sampleRate = kSampleRate) const;
};

}  // namespace sw
