// The sound device: a small mixer of synthesised clips in SDL's audio callback. Without a
// device (or with SDL_AUDIODRIVER=dummy) the game runs silent and everything here is a no-op.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/synth.h"

namespace ws::app {

class AudioOut {
 public:
  /// Opens the default device and synthesises the clips; null when no device can be opened.
  static std::unique_ptr<AudioOut> Open();
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  /// Starts `clip` for `owner` (an id the caller keeps, such as an audio source's address);
  /// a looping clip replaces what the owner already plays.
  void Play(const SoundClip* clip, uint64_t owner, float volume = 1);
  void Stop(uint64_t owner);
  void StopAll();
  bool IsPlaying(uint64_t owner) const;
  const std::vector<SoundClip>& clips() const { return clips_; }
  int sampleRate() const { return rate_; }

  /// Mixes `frames` stereo frames into `out` (the callback's work, callable in tests).
  void Mix(float* out, int frames);

 private:
  AudioOut() = default;
  struct Voice {
    const SoundClip* clip = nullptr;
    size_t position = 0;
    float volume = 1;
    uint64_t owner = 0;
  };
  static constexpr int kVoices = 24;
  uint32_t device_ = 0;
  int rate_ = 48000;
  std::vector<SoundClip> clips_;
  Voice voices_[kVoices];
};

}  // namespace ws::app
