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
  /// A mixer without a device: Mix is called by hand (tests).
  static std::unique_ptr<AudioOut> Offline(int sampleRate = 48000);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  struct PlayOptions {
    float volume = 1;   ///< 0..1
    float pitch = 1;    ///< playback rate
    bool loop = false;  ///< until stopped (the clip's own flag loops too)
    bool alone = false; ///< stops what the owner already plays first
  };
  /// Starts `clip` for `owner` (an id the caller keeps, such as an audio source's id).
  void Play(const SoundClip* clip, uint64_t owner, const PlayOptions& options);
  void Stop(uint64_t owner);
  /// Changes the volume of what the owner plays (a muted source plays at 0).
  void SetVolume(uint64_t owner, float volume);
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
    double position = 0;  // in samples; fractional when the pitch is not 1
    float step = 1;
    float volume = 1;
    bool loop = false;
    uint64_t owner = 0;
  };
  void StopLocked(uint64_t owner);
  static constexpr int kVoices = 24;
  uint32_t device_ = 0;
  int rate_ = 48000;
  std::vector<SoundClip> clips_;
  Voice voices_[kVoices];
};

}  // namespace ws::app
