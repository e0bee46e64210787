// "Ice Tapping": the ice-cream shop's third minigame scene, on the minigame frame. The mixer in
// the middle with its button under it and the draining bar on the right; every press of the
// button whirs the mixer and raises the bar. The first time, a hand points at the button and
// the clock waits for the first press.
#pragma once

namespace ws {

class Engine;
class Scene;
struct IceTappingContent;

inline constexpr const char* kIceTappingScene = "Ice Tapping";

void BuildIceTapping(Engine& engine, Scene& scene, const IceTappingContent& content);

}  // namespace ws
