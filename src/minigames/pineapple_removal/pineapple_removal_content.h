// The pineapple removal's content (data/minigames/pineapple_removal.json): the clock, the
// pizza's size, the places a piece may lie on it (seven of them are drawn each visit), the
// panel's ease and the hand hint's path.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/tween/ease.h"

namespace ws {

class ContentNode;

struct PineappleRemovalContent {
  int32_t seconds = 12;
  /// The pizza's diameter, canvas units.
  float pizzaSize = 420;
  /// Where pieces may lie, canvas units from the pizza's middle; at least seven.
  std::vector<Vector2> places;
  Ease ease = Ease::OutBack;
  /// The hand: from, to (canvas units from the pizza's middle), seconds a pass, alpha at the end.
  Vector2 handFrom, handTo;
  float handSeconds = 1;
  float handAlpha = 0.2f;
};

/// Reads the file's top; fails through ContentNode::Fail, naming the field.
PineappleRemovalContent ReadPineappleRemoval(const ContentNode& root);

}  // namespace ws
