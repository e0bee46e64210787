// TrainUpgrade: the "better train" control of the station interface. For the price of the next
// train (coins, from the content) it raises the train level by one through the game manager's
// IncreaseTrainLevel, up to the top level 4 (no level above it has a train). Its panel shows
// the train of the current level and the next one. Hidden until the tutorial is done: the
// tutorial's own trains come first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class PriceLook;
class Text;

class TrainUpgrade : public Component {
 public:
  /// The highest level with a train.
  static constexpr int32_t kTopLevel = 4;

  /// The level the panel calls "Level 1": the first ordinary train's, after the tutorial's.
  int32_t FirstLevel = 1;
  /// Text keys of the trains' names, by level (the tutorial's trains first).
  std::vector<std::string> TrainNames;
  /// Coins for the step up to each level, by level.
  std::vector<int32_t> Prices;
  /// The station's button that opens the panel.
  Ref<GameObject> Control;
  /// The panel.
  Ref<GameObject> Panel;
  /// The train now called: its level and name, and what it brings.
  Ref<Text> CurrentText;
  Ref<Text> CurrentDetail;
  /// The next train, or the words for the top of the line.
  Ref<Text> NextText;
  Ref<Text> NextDetail;
  /// The buy button, hidden at the top level; its price and the look that follows the purse.
  Ref<GameObject> BuyButton;
  Ref<Text> PriceText;
  Ref<PriceLook> Look;
  /// The not-enough-coins popup.
  Ref<GameObject> NotEnoughUI;

  /// Whether a better train is on offer now (the tutorial is done and the level below the top).
  bool Offered() const;
  /// The price of the next level, or 0 when none is offered.
  int32_t NextPrice() const;
  /// The buy button: pays and raises the level when the coins cover the price; otherwise closes
  /// the panel on the not-enough-coins popup. True when the level rose.
  bool Buy();

  void Update() override;

 private:
  void Refresh(int32_t level);
  int32_t _shownLevel = -1000;  // the level the panel shows
  bool _shownDone = false;
};

}  // namespace ws
