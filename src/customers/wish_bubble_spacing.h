// WishBubbleSpacing: the wish bubbles of customers standing close together do not cover each
// other. Each frame the shown bubbles are taken from the lowest up, and one that would overlap
// a bubble below it rises just above it (smoothly, so bubbles do not jump).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/objects/component.h"

namespace ws {

class WishBubbleSpacing : public Component {
 public:
  /// The bubble's place over its customer when nothing is near (local units of the parent).
  Vector2 BaseOffset{0, 1.3f};
  /// The bubble's size in the same units.
  Vector2 Size{1.6f, 1.3f};

  /// How far the bubble is lifted now, in world units.
  float lift() const { return _lift; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  static void Resolve(float dt);
  Vector2 BaseWorld() const;
  Vector2 WorldSize() const;
  float _lift = 0;
  float _target = 0;
  static inline std::vector<WishBubbleSpacing*> shown_;
  static inline uint64_t resolvedFrame_ = ~0ull;
};

}  // namespace ws
