// The kit's pieces in the world: pictures and shapes drawn by sprite renderers, and labels on
// small world-space canvases. Units: world units.
#pragma once

#include <string>

#include "ui_kit/kit.h"

namespace ws {

class Canvas;
class Engine;
class SpriteRenderer;

namespace kit {

struct WorldPictureDef {
  std::string name;
  const Sprite* sprite = nullptr;
  Vector2 position;
  bool local = false;  ///< `position` is from the parent rather than in the world
  float size = 0;      ///< how tall and wide; 0 keeps the picture's own size
  int sortingOrder = 0;
};
/// A picture on the objects layer.
SpriteRenderer* WorldPicture(Engine& e, Transform* parent, const WorldPictureDef& def);

struct WorldShapeDef {
  std::string name;
  const Sprite* sprite = nullptr;
  Vector2 center;
  Vector2 size{1, 1};
  int sortingOrder = 0;
};
/// A stretched rectangle of colour (ground, rails), on the ground layer under everything else.
SpriteRenderer* WorldShape(Engine& e, Transform* parent, const WorldShapeDef& def);

struct WorldLabelDef {
  Words text;
  Vector2 offset;  ///< of the label's middle from the parent
  float height = 1.1f;
  float width = 0;  ///< of the back; 0 fits the text
  Color color = kInk;
};
/// A label on a light back, sized to its text, on a small world-space canvas named "Label".
Text* WorldLabel(Engine& e, Transform* parent, const WorldLabelDef& def);

struct WorldCanvasDef {
  std::string name;
  Vector3 position;  ///< from the parent
  int sortingOrder = 10;
};
/// A world-space canvas for interface pieces above a character or a building.
Canvas* WorldCanvas(Engine& e, Transform* parent, const WorldCanvasDef& def);

}  // namespace kit
}  // namespace ws
