// The fruit stand's scene, "Fruit Catching": the basket on the minigame kit's frame, built from
// its content.
#pragma once

namespace ws {

class Engine;
class Scene;
struct FruitCatchingContent;

inline constexpr const char* kFruitCatchingScene = "Fruit Catching";

void BuildFruitCatching(Engine& engine, Scene& scene, const FruitCatchingContent& content);

}  // namespace ws
