#include "WebAudio.h"

#include <emscripten/emscripten.h>

#include <vector>

#include "core/Audio.h"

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

void WebAudio::Pump(AudioSystem& audio, double now) {
  const std::vector<SoundEvent> due = audio.TakeDue(now);
  if (due.empty()) return;
  if (!bank_) {
    const int rate = sw_audio_rate();
    if (rate <= 0) return;
    Prepare(rate);
  }
  for (const SoundEvent& e : due)
    sw_audio_play(static_cast<int>(SoundBank::ForClip(e.clip)), e.volume, e.pitch);
}

}  // namespace sw
