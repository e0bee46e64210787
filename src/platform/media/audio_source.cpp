/*
 * Turns plays and stops into records and events; no sound is produced here. A source keeps only a
 * flag and a start time, and works out from the clock, when asked, whether its clip is still
 * running. Being enabled or disabled goes through the same Play and Stop that callers use.
 */
#include "platform/media/audio_source.h"

#include "platform/objects/game_object.h"

namespace ws {

void AudioSource::Play() {
  if (!gameObject()->activeInHierarchy() || !enabled()) return;  // a disabled source is silent
  AudioSystem& audio = gameObject()->engine().Get<AudioSystem>();
  playing_ = true;
  startedAt_ = audio.now();
  audio.Record(*this, clip, volume, false);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  if (!gameObject()->activeInHierarchy() || !enabled()) return;
  gameObject()->engine().Get<AudioSystem>().Record(*this, clipName, volume * volumeScale, true);
}

void AudioSource::Stop() {
  // One-shots never set playing_, so stopping a source that has only played those raises no event.
  if (!playing_) return;
  playing_ = false;
  if (AudioSystem* audio = gameObject()->engine().TryGet<AudioSystem>()) audio->stopped.Raise(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  AudioSystem* audio = gameObject()->engine().TryGet<AudioSystem>();
  // A clip of 0.5 s at pitch 2 ends after 0.25 s; a zero or negative pitch counts as 1.
  float rate = pitch > 0 ? pitch : 1;
  return audio && audio->now() < startedAt_ + clipLength / rate;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }

void AudioSystem::Record(AudioSource& source, std::string_view clip, float volume, bool oneShot) {
  // A full list drops its oldest 1024 entries at once, leaving 3072, so the shift is not paid on
  // every play.
  if (plays_.size() >= kKept) plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kKept / 4));
  plays_.push_back({&source, source.name(), std::string(clip), volume, source.pitch, source.mute, source.loop && !oneShot,
                    oneShot, engine_.time().frameCount});
  AudioPlay play = plays_.back();  // a listener may play more and move the list
  played.Raise(play);
}

int AudioSystem::CountPlays(std::string_view clipOrObject, bool includeMuted) const {
  int n = 0;
  for (const AudioPlay& p : plays_)
    if ((p.clip == clipOrObject || p.objectName == clipOrObject) && (includeMuted || !p.muted)) ++n;
  return n;
}

}  // namespace ws
