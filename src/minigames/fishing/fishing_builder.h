// The fishing scene, "Fishing": the pond on the minigame kit's frame, built from its content.
#pragma once

namespace ws {

class Engine;
class Scene;
struct FishingContent;

inline constexpr const char* kFishingScene = "Fishing";

void BuildFishing(Engine& engine, Scene& scene, const FishingContent& content);

}  // namespace ws
