// The play area of the ice-tapping scene, in world units from its root: the mixer (carrying the
// IceMinigame3, which punches it on every tap, and the animator that shakes its picture), the
// draining bar beside it with a mark at the win threshold, and the floating text's template.
// The scene adds the mixer button and the interface around it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/math.h"
#include "platform/tween/ease.h"

namespace ws {

class Engine;
class IceMinigame3;
class ProgressBar;
class Template;
class Transform;
struct Sprite;

struct IceTappingLayout {
  int32_t startSeconds = 20;
  const Sprite* mixerSprite = nullptr;
  Vector2 mixer{-2, -0.5f};
  float mixerSize = 4;
  /// The bar's bottom middle and its full size.
  Vector2 bar{3.5f, -3.2f};
  Vector2 barSize{0.9f, 6};
  const Sprite* goalSprite = nullptr;  ///< beside the threshold mark
  Vector2 floatingSpawn{-2, 1.8f};
  std::string floatingKey;  ///< what a tap's floating text says (a text key)
  float floatingHeight = 0.7f;
  Ease floatingEase = Ease::OutQuad;
  float shakeAngle = 7;  ///< degrees each way
};

struct IceTappingParts {
  IceMinigame3* tapping = nullptr;
  ProgressBar* bar = nullptr;
  Template* floatingText = nullptr;
};

/// Builds the play area under `root` (inside a scene builder). The floating text's template is
/// made once per engine and found again by name.
IceTappingParts BuildIceTappingPlay(Engine& engine, Transform* root, const IceTappingLayout& layout);

}  // namespace ws
