#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// The game's short sounds, synthesised once at start (no sound files).
// A clip name is matched to a sound by the words it contains, so content can
// name its clips freely: "click"/"key" -> key click, "sent"/"send"/"word"/
// "enter" -> sent word, "success"/"win"/"complete"/"level" -> success,
// "fail"/"wrong"/"over"/"lose"/"miss" -> failure, "coin" -> coins. Any
// other name plays the key click, so no sound event goes silent.
class SoundBank {
 public:
  enum class Sound { KeyClick, WordSent, Success, Failure, Coins };

  explicit SoundBank(int sampleRate);

  const std::vector<float>& Samples(Sound s) const { return sounds_.at(s); }
  static Sound ForClip(std::string_view clipName);
  int sampleRate() const { return rate_; }

 private:
  int rate_;
  std::map<Sound, std::vector<float>> sounds_;
};

}  // namespace sw
