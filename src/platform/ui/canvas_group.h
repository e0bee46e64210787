// CanvasGroup: alpha, interactivity and pointer blocking for an element and everything under it.
// Nested groups multiply their alpha and combine their flags, unless a group ignores its
// parents.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;             // multiplies the colour alpha of every graphic below
  bool interactable = true;    // false: buttons and sliders below ignore the pointer
  bool blocksRaycasts = true;  // false: nothing below can be hit by the pointer
  bool ignoreParentGroups = false;

  /// The alpha an object's graphics are drawn with: the product of the enabled groups on it
  /// and above it (stopping after one that ignores its parents).
  static float InheritedAlpha(const GameObject& object);
  /// Whether the groups on and above an object allow its controls to react.
  static bool AllowsInteraction(const GameObject& object);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ws
