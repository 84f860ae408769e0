#include "WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

#include "core/Audio.h"
#include "frontend/ShopTune.h"

// The audio context is made inside the first user-activation event (touchend
// rather than touchstart, which browsers do not count as activation). Sounds
// pass through a compressor, the soft limit that keeps several sounds at
// once from clipping. The browser tests read Module['swAudio'], so its
// names are in quotes, which the script's optimizer keeps.
// clang-format off
EM_JS(void, sw_audio_install, (), {
  const audio = (Module['swAudio'] = {'context' : null, 'output' : null, 'buffers' : []});
  const start = () => {
    if (audio['context']) {
      if (audio['context'].state === 'suspended') audio['context'].resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio['context'] = new Context();
    } catch (e) {
      return;
    }
    audio['output'] = audio['context'].createDynamicsCompressor();
    audio['output'].connect(audio['context'].destination);
    if (audio['context'].state === 'suspended') audio['context'].resume();
  };
  for (const type of [ 'touchend', 'mousedown', 'pointerup', 'keydown', 'click' ])
    window.addEventListener(type, start, {capture : true, passive : true});
});

EM_JS(int, sw_audio_rate, (), {
  const audio = Module['swAudio'];
  return audio && audio['context'] ? audio['context'].sampleRate : 0;
});

EM_JS(void, sw_audio_define, (int id, const float* samples, int count, int rate), {
  const audio = Module['swAudio'];
  const buffer = audio['context'].createBuffer(1, Math.max(count, 1), rate);
  buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  audio['buffers'][id] = buffer;
});

EM_JS(void, sw_audio_play, (int id, float volume, float pitch), {
  const audio = Module['swAudio'];
  if (!audio['context'] || audio['context'].state !== 'running' || !audio['buffers'][id]) return;
  const source = audio['context'].createBufferSource();
  source.buffer = audio['buffers'][id];
  source.playbackRate.value = pitch;
  const gain = audio['context'].createGain();
  gain.gain.value = volume;
  source.connect(gain);
  gain.connect(audio['output']);
  source.start();
});
// The music: one looping source at a time into its own gain, which follows
// the gain the game sets with a short glide, so that no change clicks.
EM_JS(void, sw_music_set, (const float* samples, int count, int rate), {
  const audio = Module['swAudio'];
  if (!audio['context']) return;
  if (audio['music']) audio['music'].stop();
  audio['music'] = null;
  if (!audio['musicGain']) {
    audio['musicGain'] = audio['context'].createGain();
    audio['musicGain'].gain.value = 0;
    audio['musicGain'].connect(audio['output']);
  }
  if (count <= 0) return;
  const buffer = audio['context'].createBuffer(1, count, rate);
  buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  const source = audio['context'].createBufferSource();
  source.buffer = buffer;
  source.loop = true;
  source.connect(audio['musicGain']);
  source.start();
  audio['music'] = source;
});

EM_JS(void, sw_music_gain, (float gain), {
  const audio = Module['swAudio'];
  if (!audio['context'] || !audio['musicGain']) return;
  audio['musicGain'].gain.setTargetAtTime(gain, audio['context'].currentTime, 0.015);
});

// The context's clock: sounds are timed on it, not on the page's frames.
EM_JS(double, sw_audio_time, (), {
  const audio = Module['swAudio'];
  return audio && audio['context'] ? audio['context'].currentTime : 0;
});
// clang-format on

namespace {

constexpr sw::SoundBank::Sound kSounds[] = {sw::SoundBank::Sound::KeyClick, sw::SoundBank::Sound::WordSent,
                                            sw::SoundBank::Sound::Success, sw::SoundBank::Sound::Failure,
                                            sw::SoundBank::Sound::Coins};

}  // namespace

namespace sw {

WebAudio::WebAudio() {
  sw_audio_install();
}

bool WebAudio::started() const {
  return sw_audio_rate() > 0;
}

void WebAudio::Prepare(int sampleRate) {
  bank_ = std::make_unique<SoundBank>(sampleRate);
  for (SoundBank::Sound s : kSounds) {
    const std::vector<float>& samples = bank_->Samples(s);
    sw_audio_define(static_cast<int>(s), samples.data(), static_cast<int>(samples.size()), sampleRate);
  }
}

void WebAudio::Pump(AudioSystem& audio, double now, bool paused) {
  const std::vector<SoundEvent> due = audio.TakeDue(now);
  if (!bank_) {
    const int rate = sw_audio_rate();
    if (rate <= 0) return;
    Prepare(rate);
  }
  const double time = sw_audio_time();
  for (const SoundEvent& e : due) {
    const SoundBank::Sound sound = SoundBank::ForClip(e.clip);
    const std::vector<float>& samples = bank_->Samples(sound);
    sw_audio_play(static_cast<int>(sound), e.volume, e.pitch);
    soundsUntil_ = std::max(soundsUntil_, time + static_cast<double>(samples.size()) /
                                                     (bank_->sampleRate() * static_cast<double>(e.pitch)));
  }
  // A new tune waits until the one playing has faded out.
  const bool changing = audio.music != tune_;
  gain_.Advance(static_cast<float>(std::max(0.0, time - lastTime_)),
                MusicGain::Audible(audio, paused, hidden_) && !changing, time < soundsUntil_);
  lastTime_ = time;
  if (changing && gain_.silent()) {
    tune_ = audio.music;
    std::vector<float> samples;
    if (!tune_.empty()) samples = ShopTune::ForShop(tune_).Render();
    sw_music_set(samples.data(), static_cast<int>(samples.size()), ShopTune::kSampleRate);
  }
  // The page's gain glides on by itself; it is told only of changes.
  if (gain_.value() != sentGain_) sw_music_gain(sentGain_ = gain_.value());
}

// The page stops its frames while hidden, so the music is silenced here
// rather than at the next frame.
void WebAudio::SetHidden(bool hidden) {
  hidden_ = hidden;
  if (hidden && bank_) sw_music_gain(sentGain_ = 0);
}

}  // namespace sw
