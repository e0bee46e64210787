// Makes the engine's audio sources heard: each play recorded by the AudioSystem starts a
// synthesised clip in the mixer, unless the source is muted; a looping source (the music)
// keeps a voice that follows its mute flag and volume, and stops with it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/event.h"
#include "platform/media/audio_source.h"
#include "platform/objects/object.h"

namespace ws {
class Engine;
}

namespace ws::app {

class AudioOut;

class AudioSink {
 public:
  /// `out` may be null (no device): plays are then ignored.
  AudioSink(Engine& engine, AudioOut* out);
  /// Once a frame: loops follow their source's mute and volume; loops of sources that have
  /// stopped or gone are stopped.
  void Update();

 private:
  void OnPlayed(const AudioPlay& play);
  void OnStopped(AudioSource& source);
  struct Loop {
    Ref<AudioSource> source;
    uint64_t owner;
    float volume;
  };
  Engine& engine_;
  AudioOut* out_;
  Event<const AudioPlay&>::Subscription played_;
  Event<AudioSource&>::Subscription stopped_;
  std::vector<Loop> loops_;
};

}  // namespace ws::app
