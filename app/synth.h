// The game's sounds, synthesised at start-up: one for each kind of event (a button's click, a
// coin, a purchase, a level-up, a decoration appearing, the train's whistle, a drop, a start, a
// victory, a loss), chimes, pops, a whoosh, and a soft background loop. Mono float samples; no files, no SDL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ws::app {

struct SoundClip {
  std::string name;
  std::vector<float> samples;  ///< mono, -1..1
  bool loops = false;          ///< the background music
};

/// Every clip, made once at `sampleRate`.
std::vector<SoundClip> SynthesizeClips(int sampleRate);

/// The clip a sound of the game's content is played with: a clip of that name, else the
/// closest kind by its words ("music" / "bgm" → the loop, "coin" → the coin jingle, …), else
/// the pop. Never null when `clips` is not empty.
const SoundClip* PickClip(const std::vector<SoundClip>& clips, std::string_view soundName);

}  // namespace ws::app
