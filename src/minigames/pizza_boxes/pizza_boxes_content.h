// The pizza boxes' content (data/minigames/pizza_boxes.json): the clock, how many boxes stand
// on the belt and how many must be checked, the belt's step and ease, and the three kinds of
// pizza with their pictures and names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/pizza_boxes/pizza2_types.h"
#include "platform/tween/ease.h"

namespace ws {

class ContentNode;
struct Sprite;

struct PizzaBoxesContent {
  struct Kind {
    Pizza2Types type = Pizza2Types::MargheritaBasilico;
    std::string label;  ///< text key: the kind's name on its button
    const Sprite* sprite = nullptr;  ///< the topping that tells it apart, in the box and on its button
  };

  int32_t seconds = 20;
  /// Boxes on the belt; at least `toCheck`.
  int32_t boxes = 9;
  /// TotPizza2ToCheck: right answers that win.
  int32_t toCheck = 7;
  /// One belt step (and the boxes' spacing), world units.
  float moveX = 3;
  Ease ease = Ease::OutCubic;
  /// One of each kind, in Pizza2Types order.
  std::vector<Kind> kinds;
};

/// Reads the file's top; fails through ContentNode::Fail, naming the field.
PizzaBoxesContent ReadPizzaBoxes(const ContentNode& root);

}  // namespace ws
