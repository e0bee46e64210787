// The market's content (data/minigames/shopping_list.json): the countdown, the collection
// point, the spots where the wanted items may lie, the items the list may ask for, and the
// other goods on the shelves to search among. Units: world units of the scene, from the middle
// of its view; seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/tween/ease.h"

namespace ws {

class ContentNode;
struct Sprite;

struct ShoppingListContent {
  struct Good {
    std::string name;  ///< the object's name (a wanted item's copies add "(Clone)")
    const Sprite* sprite = nullptr;
    Vector2 at;        ///< search objects only
  };
  int32_t seconds = 20;
  /// Where a found item flies, grows and goes.
  Vector2 target;
  /// How big the goods are drawn and tapped.
  float itemSize = 1.1f;
  Ease flightEase = Ease::OutQuad;
  Ease scaleEase = Ease::OutBack;
  std::vector<Vector2> positions;
  std::vector<Good> wanted;
  std::vector<Good> others;
  /// A board the goods stand on.
  struct Shelf {
    Vector2 at;  ///< its middle
    float width = 10;
  };
  std::vector<Shelf> shelves;
};

/// Reads the file's top; fails through ContentNode::Fail, naming the field. At least 2 spots
/// and 2 wanted items; no search object may share a wanted item's name or picture (a copy of a
/// wanted item would be found in its place).
ShoppingListContent ReadShoppingList(const ContentNode& root);

}  // namespace ws
