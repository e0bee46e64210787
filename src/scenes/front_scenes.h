// The scenes before the station: the consent question (build position 0) and the loading
// screen (position 1); and the registration of the whole build list.
#pragma once

namespace ws {

class Engine;
class Scene;

namespace scenes {

inline constexpr const char* kConsentScene = "Consent";
inline constexpr const char* kLoadingScene = "Loading";

void BuildConsent(Engine& engine, Scene& scene);
void BuildLoading(Engine& engine, Scene& scene);
/// Consent, Loading, "Main 1", then the minigame scenes. The content must be loaded.
void RegisterGameScenes(Engine& engine);

}  // namespace scenes
}  // namespace ws
