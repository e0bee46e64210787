// "Ice Mixer": the ice-cream shop's second minigame scene, on the minigame frame. Balls of ice
// and bombs fly from the thrower on the left towards the mixer on the right; the lid control at
// the bottom opens and closes the mixer. The first time, a hand and a line point at the
// control and nothing flies until the lid has been opened once.
#pragma once

namespace ws {

class Engine;
class Scene;
struct IceMixerContent;

inline constexpr const char* kIceMixerScene = "Ice Mixer";

void BuildIceMixer(Engine& engine, Scene& scene, const IceMixerContent& content);

}  // namespace ws
