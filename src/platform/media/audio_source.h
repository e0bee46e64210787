// AudioSource: a sound on an object, named by its clip; the front end makes it heard.
//
// The engine only keeps account: every Play is recorded in the AudioSystem (muted ones too,
// flagged as such, for tests), and the front end's audio sink hears each play and stop through
// its events. A muted source plays silently, as if its volume were 0. Sound runs on real time,
// whatever the time scale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/objects/component.h"
#include "platform/objects/engine.h"
#include "platform/objects/object.h"

namespace ws {

class AudioSource : public Component {
 public:
  std::string clip;         ///< the name of a clip the front end synthesises ("Pop", "Chime", …)
  float clipLength = 0.5f;  ///< seconds the clip lasts (what isPlaying goes by)
  bool mute = false;
  float volume = 1;         ///< 0..1
  float pitch = 1;          ///< playback rate
  bool loop = false;
  bool playOnAwake = false; ///< plays each time the source becomes enabled

  void Play();
  /// Plays another clip once over whatever this source plays.
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  double startedAt_ = 0;
  bool playing_ = false;
};

/// One recorded play.
struct AudioPlay {
  Ref<AudioSource> source;
  std::string objectName;
  std::string clip;
  float volume = 1;  ///< the source's volume, times a one-shot's scale
  float pitch = 1;
  bool muted = false;
  bool loop = false;
  bool oneShot = false;
  uint64_t frame = 0;
};

class AudioSystem final : public Subsystem {
 public:
  explicit AudioSystem(Engine& engine) : engine_(engine) {}

  /// The front end's sink listens here.
  Event<const AudioPlay&> played;
  Event<AudioSource&> stopped;
  /// Scales every source (the front end applies it).
  float masterVolume = 1;

  /// Plays recorded so far (the latest `kKept`), oldest first.
  const std::vector<AudioPlay>& plays() const { return plays_; }
  /// Recorded plays of a clip, or of the sources on an object of that name; muted plays are
  /// counted only when asked.
  int CountPlays(std::string_view clipOrObject, bool includeMuted = false) const;
  void ClearPlays() { plays_.clear(); }
  static constexpr size_t kKept = 4096;

  // For AudioSource.
  void Record(AudioSource& source, std::string_view clip, float volume, bool oneShot);
  double now() const { return engine_.time().unscaledTime; }

 private:
  Engine& engine_;
  std::vector<AudioPlay> plays_;
};

}  // namespace ws
