// "Rolled Ice Cream": the ice-cream shop's first minigame scene, on the minigame frame. The order
// (a container and two flavours) is shown on a card over the ice machine for the look time; then
// the player taps a container, steps the scraper along the machine with the arrows and scrapes
// rolls off it into the container sweeping below.
#pragma once

namespace ws {

class Engine;
class Scene;
struct RolledIceCreamContent;

inline constexpr const char* kRolledIceCreamScene = "Rolled Ice Cream";

void BuildRolledIceCream(Engine& engine, Scene& scene, const RolledIceCreamContent& content);

}  // namespace ws
