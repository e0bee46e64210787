#include "app/audio_out.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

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
  a->rate_ = have.freq;
  a->clips_ = SynthesizeClips(a->rate_);
  SDL_PauseAudioDevice(a->device_, 0);
  return a;
}

AudioOut::~AudioOut() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioOut::Play(const SoundClip* clip, uint64_t owner, float volume) {
  if (!clip || clip->samples.empty()) return;
  if (device_) SDL_LockAudioDevice(device_);
  Voice* slot = nullptr;
  for (Voice& v : voices_) {
    if (clip->loops && v.clip && v.owner == owner) {  // the music restarts in place
      slot = &v;
      break;
    }
    if (!v.clip && !slot) slot = &v;
  }
  if (!slot) {  // all busy: the effect nearest its end gives way; the music keeps playing
    for (Voice& v : voices_) {
      if (v.clip->loops) continue;
      if (!slot || v.clip->samples.size() - v.position < slot->clip->samples.size() - slot->position) slot = &v;
    }
    if (!slot) slot = &voices_[0];
  }
  *slot = Voice{clip, 0, std::clamp(volume, 0.f, 1.f), owner};
  if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioOut::Stop(uint64_t owner) {
  if (device_) SDL_LockAudioDevice(device_);
  for (Voice& v : voices_)
    if (v.clip && v.owner == owner) v.clip = nullptr;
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
    for (int i = 0; i < frames; ++i) {
      if (v.position >= s.size()) {
        if (!v.clip->loops) {
          v.clip = nullptr;
          break;
        }
        v.position = 0;
      }
      float x = s[v.position++] * v.volume;
      out[2 * i] += x;
      out[2 * i + 1] += x;
    }
  }
  // Several loud clips at once bend softly instead of clipping.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace ws::app
