// Walks the live scenes and writes what they show into a DrawList, back to front (no SDL):
//   1. the world through the main camera: sprites in their sorting order (colour, flips,
//      masks), with each world-space canvas (labels, bubbles) among the objects layer's sprites
//      at its own sorting order, after the sprites of the same order;
//   2. the world's particles, by their systems' sorting order;
//   3. screen-space canvases in sorting order, each element with its layout rectangle, fill,
//      colour, press tint and group alpha; particles drawn over the interface come after the
//      canvases up to their aboveCanvasOrder.
#pragma once

#include <span>
#include <vector>

#include "app/draw_list.h"
#include "platform/base/math.h"

namespace ws {
class Camera;
class Engine;
class ParticleSystem;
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
  /// The sprites from `next` on whose place comes before (layer, order), all when `all`,
  /// through `camera`; `next` moves past them.
  void EmitSpritesUpTo(int layer, int order, bool all, const Camera& camera, size_t& next, DrawList& list);
  /// Each camera with a render target: its view of the world's sprites, as a pass of `list`.
  void EmitTargetPasses(DrawList& list);
  void EmitParticles(const Camera& camera, std::span<ParticleSystem* const> systems, DrawList& list);
  void EmitUiItem(const UiDrawItem& item, const Camera* camera, DrawList& list);

  std::vector<ParticleSystem*> particles_, overInterface_, sorted_;
  Engine* engine_ = nullptr;
  size_t nextSprite_ = 0;
  bool warnedNoCamera_ = false;
};

}  // namespace ws::app
