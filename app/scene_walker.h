// Walks the live scenes and writes what they show into a DrawList, back to front (no SDL):
//   1. world sprites through the main camera, in their sorting order (colour, flips, masks);
//   2. particles, by their systems' sorting order;
//   3. canvases: world-space ones through the camera, then screen-space ones in sorting
//      order, each element with its layout rectangle, fill, colour, press tint and group alpha.
// A scene with a scene camera of its own (a minigame's) is left out of those: its world is drawn
// through its camera where the screen canvas that holds the camera stands, its sprites and
// world-space canvases beneath that canvas and its particles above it (right after step 2 when
// no canvas holds it).
#pragma once

#include <vector>

#include "app/draw_list.h"
#include "platform/base/math.h"

namespace ws {
class Camera;
class Engine;
class GameObject;
class ParticleSystem;
class Scene;
struct Sprite;
struct UiDrawItem;
}  // namespace ws

namespace ws::app {

/// How a sprite's picture becomes one drawing order (shared with the particles).
struct SpritePlacement {
  Rect rect;  ///< screen pixels
  float rotation = 0;
  Color color = Color::white();
  bool flipX = false, flipY = false;
};
void EmitSprite(const Sprite* sprite, const SpritePlacement& at, DrawList& list);

class SceneWalker {
 public:
  /// Clears `list` and fills it with every live scene's pictures.
  void Build(Engine& engine, DrawList& list);

 private:
  /// One camera's share of the world: a scene camera's scene, or (scene null) every scene
  /// without a camera of its own, through the main camera.
  struct Pass {
    const Camera* camera = nullptr;
    const Scene* scene = nullptr;
    bool drawn = false;
  };
  /// The scene camera that draws `object`'s scene, as the pass's scene; null: the main camera.
  const Scene* OwnerOf(const GameObject* object) const;
  void EmitWorldSprites(Engine& engine, const Pass& pass, DrawList& list);
  void EmitWorldCanvases(Engine& engine, const Pass& pass, DrawList& list);
  void EmitParticles(const Pass& pass, DrawList& list);
  void EmitUiItem(const UiDrawItem& item, const Camera* camera, DrawList& list);

  std::vector<ParticleSystem*> particles_;
  std::vector<Pass> scenePasses_;
  bool warnedNoCamera_ = false;
};

}  // namespace ws::app
