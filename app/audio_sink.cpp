/*
 * Turns the AudioSystem's play and stop events into calls on the mixer, with the source's instance
 * id as the voice's owner. Plays that do not loop are started and forgotten, while loops are also
 * listed so that Update can follow their volume or stop them. Without a mixer nothing is played or
 * tracked.
 */
#include "app/audio_sink.h"

#include <algorithm>

#include "app/audio_out.h"
#include "platform/objects/engine.h"

namespace ws::app {

AudioSink::AudioSink(Engine& engine, AudioOut* out) : engine_(engine), out_(out) {
  AudioSystem& audio = engine.Get<AudioSystem>();
  played_ = {audio.played, [this](const AudioPlay& p) { OnPlayed(p); }};
  stopped_ = {audio.stopped, [this](AudioSource& s) { OnStopped(s); }};
}

void AudioSink::OnPlayed(const AudioPlay& play) {
  AudioSource* source = play.source.get();
  if (!out_ || !source) return;
  const float master = engine_.Get<AudioSystem>().masterVolume;
  const uint64_t owner = source->GetInstanceID();
  const SoundClip* clip = PickClip(out_->clips(), play.clip);
  if (play.loop) {
    // Started even when muted, so that unmuting the music brings it in where it is.
    out_->Play(clip, owner, {.volume = play.muted ? 0.f : play.volume * master, .pitch = play.pitch, .loop = true, .alone = true});
    std::erase_if(loops_, [&](const Loop& l) { return l.owner == owner; });
    // A replayed loop replaces its old entry. The -1 lies outside the 0 to 1 volume range, so the
    // next Update sends the current volume.
    loops_.push_back({source, owner, -1});
    return;
  }
  if (play.muted) return;
  out_->Play(clip, owner, {.volume = play.volume * master, .pitch = play.pitch, .loop = false, .alone = !play.oneShot});
}

void AudioSink::OnStopped(AudioSource& source) {
  if (!out_) return;
  out_->Stop(source.GetInstanceID());
  std::erase_if(loops_, [&](const Loop& l) { return l.owner == source.GetInstanceID(); });
}

void AudioSink::Update() {
  if (!out_) return;
  const float master = engine_.Get<AudioSystem>().masterVolume;
  for (auto it = loops_.begin(); it != loops_.end();) {
    AudioSource* s = it->source.get();
    // The owner id is kept beside the reference, since a source that is gone can no longer be
    // asked for it.
    if (!s || !s->isPlaying()) {
      out_->Stop(it->owner);
      it = loops_.erase(it);
      continue;
    }
    const float volume = s->mute ? 0.f : s->volume * master;
    if (volume != it->volume) {
      out_->SetVolume(it->owner, volume);
      it->volume = volume;
    }
    ++it;
  }
}

}  // namespace ws::app
