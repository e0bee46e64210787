// The rolled-ice-cream scene's content (data/minigames/rolled_ice_cream.json): the clock and the
// look time, the flavours and containers, the order's choices, the rolls on the machine and the
// layout of the play area in world units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/tween/ease.h"

namespace ws {

class ContentNode;
struct Sprite;

/// Names are what the order and the catches compare; labels are text keys shown to the player.
struct RolledIceCreamContent {
  struct Flavour {
    std::string name;
    std::string label;
    const Sprite* sprite = nullptr;
  };
  struct Container {
    std::string name;
    std::string label;
    const Sprite* sprite = nullptr;
    Vector2 position;  ///< where it waits to be chosen
  };

  int32_t startSeconds = 30;
  float lookSeconds = 3;
  std::vector<Flavour> flavours;
  /// Flavour names the first and the second ordered roll are drawn from.
  std::vector<std::string> firstRolls, secondRolls;
  /// Two: a cone and a cup.
  std::vector<Container> containers;
  /// The containers an order may come in, by name.
  std::vector<std::string> bases;
  /// The flavour of each roll on the machine, left to right, one column apart (moveX).
  std::vector<std::string> machine;

  Vector2 machineCenter{0, 1.2f};
  Vector2 machineSize{7.2f, 3};  ///< the scraper's bounds; the plate is drawn a little larger
  float rollY = 2.2f;
  float rollSize = 0.8f;
  float rollFallY = -5.5f;   ///< where a missed roll ends
  float rollSeconds = 1;     ///< of the fall
  Vector2 scraperStart{0, 0};
  Vector2 scraperSize{1, 0.3f};
  float moveX = 1.2f;
  float moveY = 2.4f;
  float descent = 1.6f;
  float minX = -3.6f, maxX = 3.6f;
  Vector2 dispenser{0, 3.6f};
  const Sprite* dispenserSprite = nullptr;
  float dispenserRise = 2.7f;
  Vector2 orderPosition{0, 0.4f};
  float orderSize = 3.2f;
  float containerSize = 1.5f;
  Ease descentEase = Ease::OutQuad;
  Ease stepEase = Ease::OutQuad;

  /// The entry of that name, or null.
  const Flavour* FindFlavour(const std::string& name) const;
  const Container* FindContainer(const std::string& name) const;
};

/// A fault of the content: the field it lies in and what the field should be.
struct RolledIceCreamFault {
  std::string field;
  std::string expected;
  explicit operator bool() const { return !field.empty(); }
};
/// The first fault of the content, or none: every name must be known, the two ordered rolls
/// must be able to differ whatever the first draw is (or the order could never be set up), every
/// flavour an order may hold must lie on the machine (or the order could not be won), and every
/// base must be a container the player can choose.
RolledIceCreamFault CheckRolledIceCream(const RolledIceCreamContent& content);
/// Reads the file's top; fails through ContentNode::Fail, naming the field.
RolledIceCreamContent ReadRolledIceCream(const ContentNode& root);

}  // namespace ws
