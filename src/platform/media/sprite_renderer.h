// SpriteRenderer: draws a sprite on a world object; SpriteMask: a world shape that limits the
// renderers that interact with masks.
//
// A renderer shows its sprite over nativeSize / pixelsPerUnit world units (1×1 for a 100 px
// emoji), centred on the object and scaled and rotated by its transform. Renderers draw in
// increasing (sortingLayer, sortingOrder); ties in decreasing z (farther first), then creation
// order. A renderer with maskInteraction VisibleInsideMask shows only where an active mask
// covers it, VisibleOutsideMask only where none does.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"

namespace ws {

struct Sprite;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::white();
  int sortingLayer = 0;
  /// The game's two world layers: the ground the station is drawn on, and what stands on it.
  static constexpr int kGroundLayer = 0;
  static constexpr int kObjectsLayer = 1;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  /// World size before the transform's scale (zero without a sprite).
  Vector2 size() const;
  /// World-space bounding box, with the transform's position, rotation and scale.
  Rect bounds() const;

  void OnEnable() override;
  void OnDisable() override;
};

class SpriteMask : public Component {
 public:
  const Sprite* sprite = nullptr;  // its shape; the mask covers nativeSize / pixelsPerUnit

  Vector2 size() const;
  Rect bounds() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ws
