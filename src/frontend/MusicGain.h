#pragma once

namespace sw {

class AudioSystem;

// How loud the music plays, moved smoothly so that it never clicks: the
// tune's level while it may be heard, nothing while it may not, and a share
// of its level while a sound plays over it. Both mixers (the desktop's,
// sample by sample, and the page's, a frame at a time) follow it.
class MusicGain {
 public:
  // The tune beside the sounds, whose peaks reach about 0.6.
  static constexpr float kLevel = 0.45f;
  // What is left of it under a sound.
  static constexpr float kDucked = 0.4f;
  // Time constants of the moves down (a sound starts, the game pauses) and
  // back up.
  static constexpr float kFallSeconds = 0.04f;
  static constexpr float kRiseSeconds = 0.3f;
  // Below this the music is not heard; a tune is changed only then.
  static constexpr float kSilent = 0.002f;

  // Whether the tune the scene asks for may be heard: there is one, its
  // switch is on and the game is neither paused nor hidden.
  static bool Audible(const AudioSystem& audio, bool paused, bool hidden);

  // Moves the gain on by `seconds` towards where it heads: kLevel when
  // `audible`, lowered to kDucked of it when `soundPlaying`, else 0.
  float Advance(float seconds, bool audible, bool soundPlaying);
  float value() const { return value_; }
  bool silent() const { return value_ < kSilent; }

 private:
  float value_ = 0;
};

}  // namespace sw
