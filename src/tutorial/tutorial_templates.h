// The recipes of the tutorial's templates: the captain, the rewards he drops, the tutorial's
// customer. Units: world units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shop_item_type.h"
#include "platform/base/math.h"
#include "platform/objects/object.h"

namespace ws {

class AudioSource;
class Customer;
class GameObject;
class RewardTutorial;
class Template;
class TrainConductor;
struct CustomerLook;
struct Sprite;

struct CaptainLook {
  const Sprite* body = nullptr;
  /// The rewards he drops, in order. Owned by the engine.
  std::vector<Template*> rewards;
  /// World units per second.
  float walkSpeed = 3;
};
/// The captain on the root of a template: his picture ("Sprite"), his path agent, animator and
/// tappable speech bubble ("CanvasConductor", hidden), and his script's tree.
TrainConductor* BuildCaptain(GameObject& root, const CaptainLook& look);

struct TutorialRewardLook {
  ShopItemType type = ShopItemType::GoldTutorial;
  int32_t amount = 0;
  const Sprite* sprite = nullptr;
  float size = 2;
  /// The collect sound: a source that outlives the reward (the station's); one of its own when
  /// absent.
  Ref<AudioSource> sound;
};
/// A reward on the root of a template: the tappable child ("Pick") carries the RewardTutorial,
/// with the amount written under the picture. The captain drops them 2 units apart: a size of
/// up to 1.8 keeps each clear of the next.
RewardTutorial* BuildTutorialReward(GameObject& root, const TutorialRewardLook& look);

/// The tutorial's customer: an ordinary shop customer whose visit always opens `minigame` and
/// whose way back to the train ends the tutorial.
Customer* BuildTutorialCustomer(GameObject& root, CustomerLook look, std::string minigame);

}  // namespace ws
