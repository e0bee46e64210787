// The ice-tapping scene's content (data/minigames/ice_tapping.json): the clock, the pictures
// and the floating text's words, and the play area in world units.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/math.h"
#include "platform/tween/ease.h"

namespace ws {

class ContentNode;
struct Sprite;

struct IceTappingContent {
  int32_t startSeconds = 20;
  const Sprite* mixerSprite = nullptr;
  Vector2 mixer{-2, -0.5f};
  float mixerSize = 4;
  /// The bar's bottom middle and its full size.
  Vector2 bar{3.5f, -3.2f};
  Vector2 barSize{0.9f, 6};
  const Sprite* goalSprite = nullptr;  ///< beside the threshold mark
  const Sprite* handSprite = nullptr;  ///< the tutorial's hand, pointing at the button from its right
  Vector2 floatingSpawn{-2, 1.8f};
  std::string floatingKey;  ///< what a tap's floating text says (a text key)
  float floatingHeight = 0.7f;
  Ease floatingEase = Ease::OutQuad;
  float shakeAngle = 7;  ///< degrees each way
};

/// Reads the file's top; fails through ContentNode::Fail, naming the field.
IceTappingContent ReadIceTapping(const ContentNode& root);

}  // namespace ws
