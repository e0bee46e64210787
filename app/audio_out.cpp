/*
 * Plays synthesised clips by mixing up to 24 voices into stereo float output, either from SDL's
 * callback or through a direct call to Mix. Play fills a voice slot, Mix advances it and frees it
 * at the clip's end, and a null clip marks a slot as free. The voices are shared with the
 * callback's thread, so the control calls hold the device lock while they touch them; an offline
 * mixer has no device and skips the lock.
 */
#include "app/audio_out.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"

namespace ws::app {

namespace {
void Callback(void* user, Uint8* stream, int bytes) {
  static_cast<AudioOut*>(user)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

std::unique_ptr<AudioOut> AudioOut::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("no sound: {}", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<AudioOut> a(new AudioOut());
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Callback;
  want.userdata = a.get();
  a->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (a->device_ == 0) {
    Log::Info("no sound device: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may open at another rate than the one asked for, so the clips are made at the rate
  // it reports. It starts paused, which keeps the callback away until clips_ is ready.
  a->rate_ = have.freq;
  a->clips_ = SynthesizeClips(a->rate_);
  SDL_PauseAudioDevice(a->device_, 0);
  return a;
}

std::unique_ptr<AudioOut> AudioOut::Offline(int sampleRate) {
  std::unique_ptr<AudioOut> a(new AudioOut());
  a->rate_ = sampleRate;
  a->clips_ = SynthesizeClips(sampleRate);
  return a;
}

AudioOut::~AudioOut() {
  if (device_) {
    // Closed before the members are destroyed, so no callback can read freed clips or voices.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioOut::Play(const SoundClip* clip, uint64_t owner, const PlayOptions& o) {
  // This returns before `alone` is looked at: a missing clip leaves the owner's current sound
  // playing.
  if (!clip || clip->samples.empty()) return;
  if (device_) SDL_LockAudioDevice(device_);
  if (o.alone) StopLocked(owner);
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (!v.clip) {
      slot = &v;
      break;
    }
  if (!slot) {  // all busy: the effect nearest its end gives way; loops keep playing
    double best = 0;
    for (Voice& v : voices_) {
      if (v.loop) continue;
      // Counted in samples left, without regard to pitch. When every voice loops, slot stays null
      // and the new clip is dropped.
      double left = static_cast<double>(v.clip->samples.size()) - v.position;
      if (!slot || left < best) {
        slot = &v;
        best = left;
      }
    }
  }
  if (slot) *slot = Voice{clip, 0, o.pitch > 0.01f ? o.pitch : 1, std::clamp(o.volume, 0.f, 1.f), o.loop || clip->loops, owner};
  if (device_) SDL_UnlockAudioDevice(device_);
}

// The caller must hold the device lock when there is a device.
void AudioOut::StopLocked(uint64_t owner) {
  for (Voice& v : voices_)
    if (v.clip && v.owner == owner) v.clip = nullptr;
}

void AudioOut::Stop(uint64_t owner) {
  if (device_) SDL_LockAudioDevice(device_);
  StopLocked(owner);
  if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioOut::SetVolume(uint64_t owner, float volume) {
  if (device_) SDL_LockAudioDevice(device_);
  for (Voice& v : voices_)
    if (v.clip && v.owner == owner) v.volume = std::clamp(volume, 0.f, 1.f);
  if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioOut::StopAll() {
  if (device_) SDL_LockAudioDevice(device_);
  for (Voice& v : voices_) v.clip = nullptr;
  if (device_) SDL_UnlockAudioDevice(device_);
}

bool AudioOut::IsPlaying(uint64_t owner) const {
  if (device_) SDL_LockAudioDevice(device_);
  bool playing = std::any_of(std::begin(voices_), std::end(voices_), [&](const Voice& v) { return v.clip && v.owner == owner; });
  if (device_) SDL_UnlockAudioDevice(device_);
  return playing;
}

void AudioOut::Mix(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.f);
  for (Voice& v : voices_) {
    if (!v.clip) continue;
    const auto& s = v.clip->samples;
    const double n = static_cast<double>(s.size());
    for (int i = 0; i < frames; ++i) {
      if (v.position >= n) {
        if (!v.loop) {
          v.clip = nullptr;
          break;
        }
        // Subtracting keeps the fraction: position 100.5 in a clip of 100 samples goes on at 0.5.
        v.position -= n;
      }
      // Linear interpolation: at position 2.25, between samples 0.4 and 0.8, the value is 0.5
      // before volume.
      const size_t k = static_cast<size_t>(v.position);
      const float f = static_cast<float>(v.position - static_cast<double>(k));
      const float next = k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : 0.f);
      const float x = (s[k] + (next - s[k]) * f) * v.volume;
      out[2 * i] += x;
      out[2 * i + 1] += x;
      v.position += v.step;
    }
  }
  // Several loud clips at once bend softly instead of clipping.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace ws::app
