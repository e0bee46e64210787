// Walks the live scenes and writes what they show into a DrawList, back to front (no SDL):
//   1. the world through the main camera: sprites in their sorting order (colour, flips,
//      masks), with each world-space canvas (labels, bubbles) among the objects layer's sprites
//      at its own sorting order, after the sprites of the same order;
//   2. the world's particles, by their systems' sorting order;
//   3. screen-space canvases in sorting order, each element with its layout rectangle, fill,
//      colour, press tint and group alpha; particles that fly to the interface come after the
//      canvases up to their aboveCanvasOrder.
// Each camera with a render target (the minimap) has a pass of its own in the list, its view of
// the world's sprites, which the raw images that show that target draw.
// A scene with a scene camera of its own (a minigame's) is left out of those: its world is drawn
// through its camera where the screen canvas that holds the camera stands, its sprites and
// world-space canvases beneath that canvas and its particles above it (right after step 2 when
// no canvas holds it).
#pragma once

#include <optional>
#include <span>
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
  /// A sprite's place in the draw order.
  struct Place {
    int layer = 0;
    int order = 0;
  };
  /// The scene camera that draws `object`'s scene, as the pass's scene; null: the main camera.
  const Scene* OwnerOf(const GameObject* object) const;
  /// The pass's sprites and world-space canvases, the canvases among the sprites.
  void EmitWorld(Engine& engine, const Pass& pass, DrawList& list);
  /// The pass's sprites from `next` on, up to (and with) those at `upTo` (all when unset).
  void EmitWorldSprites(Engine& engine, const Pass& pass, std::optional<Place> upTo, size_t& next, DrawList& list);
  void EmitParticles(const Pass& pass, std::span<ParticleSystem* const> systems, DrawList& list);
  /// Each camera with a render target: its view of the world's sprites, as a pass of `list`.
  void EmitTargetPasses(Engine& engine, DrawList& list);
  void EmitUiItem(const UiDrawItem& item, const Camera* camera, DrawList& list);

  std::vector<ParticleSystem*> particles_, overInterface_;
  std::vector<Pass> scenePasses_;
  bool warnedNoCamera_ = false;
};

}  // namespace ws::app
