// Walks the live scenes and writes what they show into a DrawList, back to front (no SDL):
//   1. world sprites through the main camera, in their sorting order (colour, flips, masks);
//   2. particles, by their systems' sorting order;
//   3. canvases: world-space ones through the camera, then screen-space ones in sorting
//      order, each element with its layout rectangle, fill, colour, press tint and group alpha.
#pragma once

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
  void EmitWorldSprites(Engine& engine, const Camera& camera, DrawList& list);
  void EmitParticles(const Camera& camera, DrawList& list);
  void EmitUiItem(const UiDrawItem& item, const Camera* camera, DrawList& list);

  std::vector<ParticleSystem*> particles_;
  bool warnedNoCamera_ = false;
};

}  // namespace ws::app
