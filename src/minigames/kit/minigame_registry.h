// MinigameRegistry: every minigame of the game, one registration each, like the run modes of
// app/modes.h. A registration names the minigame's scene, its content file under
// data/minigames/ with the parser that reads it, the builder of its scene and the autoplay
// bot's strategy for it. The build list, content loading (content::Load) and the bot iterate
// the registry; only the shops' "scenes" in data/station.json name a minigame besides its own
// folder.
//
// Each folder of src/minigames (but kit/) registers its minigames in one function named after
// the folder, `void Register<FolderInCamelCase>(MinigameRegistry&)` (pizza_boxes/:
// RegisterPizzaBoxes), defined in the folder's registration.cpp:
//
//   void RegisterPizzaBoxes(MinigameRegistry& registry) {
//     registry.Add(MakeMinigame<PizzaBoxesContent>("Pizza Boxes", "pizza_boxes.json", ReadPizzaBoxes,
//                                                  BuildPizzaBoxes, [] { return std::make_unique<PizzaBoxesStrategy>(); }));
//   }
//
// The build generates the list of those calls from the folders (ShippedMinigames(), in
// minigames/kit/shipped_minigames.h), so a new folder is found without touching a list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "minigames/kit/minigame_content.h"
#include "platform/base/content_reader.h"
#include "platform/objects/scene.h"

namespace ws {

class Engine;
class MinigameStrategy;

struct MinigameRegistration {
  /// The scene's name, as the shops list it.
  std::string scene;
  /// Its content file, under data/minigames/.
  std::string contentFile;
  /// Reads the file's top (failing through ContentNode::Fail) into the minigame's content.
  std::function<std::shared_ptr<const void>(const ContentNode& root)> parse;
  /// The content's type, for the typed accessor.
  std::type_index contentType = typeid(void);
  /// Builds the scene from the loaded content (MinigameContent<T>()).
  SceneBuilder build;
  /// A fresh strategy of the autoplay bot for one visit of the scene.
  std::function<std::unique_ptr<MinigameStrategy>()> strategy;

  /// Stores what `parse` read as the content the builder sees (content loading does it).
  void Keep(std::shared_ptr<const void> content) const { MinigameContentStore::Set(contentType, std::move(content)); }
};

/// A registration whose parser returns, and whose builder takes, the content type T.
template <class T>
MinigameRegistration MakeMinigame(std::string scene, std::string contentFile, T (*parse)(const ContentNode&),
                                  void (*build)(Engine&, Scene&, const T&),
                                  std::function<std::unique_ptr<MinigameStrategy>()> strategy) {
  MinigameRegistration r;
  r.scene = std::move(scene);
  r.contentFile = std::move(contentFile);
  r.parse = [parse](const ContentNode& root) -> std::shared_ptr<const void> { return std::make_shared<const T>(parse(root)); };
  r.contentType = typeid(T);
  r.build = [build](Engine& engine, Scene& s) { build(engine, s, MinigameContent<T>()); };
  r.strategy = std::move(strategy);
  return r;
}

class MinigameRegistry {
 public:
  /// Scene names must differ; a second registration of a name is refused (and logged).
  void Add(MinigameRegistration registration);
  const std::vector<MinigameRegistration>& all() const { return entries_; }
  /// The registration of a scene, or null.
  const MinigameRegistration* Find(std::string_view scene) const;

 private:
  std::vector<MinigameRegistration> entries_;
};

}  // namespace ws
