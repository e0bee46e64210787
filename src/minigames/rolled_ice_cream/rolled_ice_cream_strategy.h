// How the autoplay bot rolls ice cream: it remembers the order while it is shown, taps the
// ordered container, then for each ordered flavour steps the scraper to a roll of it with the
// arrows and scrapes at the moment that lets the roll fall into the sweeping container: it
// predicts where the container will be when the roll reaches it. At the mistake rate it gets one
// thing wrong in a visit: the container, or one flavour.
#pragma once

#include <string>
#include <vector>

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class Camera;
class Gelateria;
class IceContainer;
class Image;
class Raschetta;
class RectTransform;
class RollIce;
class TouchButton;

class RolledIceCreamStrategy : public MinigameStrategy {
 public:
  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;

  /// Seconds from the scrape's press until a roll straight above reaches the sweep line.
  float leadSeconds() const { return lead_; }

 private:
  enum class Mistake { None, Container, Flavour };
  void Decide(BotHands& hands);
  const std::string* NextFlavour() const;
  RollIce* RollOf(const std::string& flavour) const;
  float PredictX(const IceContainer& container, float seconds) const;
  float Lead(const RollIce& roll, const IceContainer& container) const;

  Ref<Gelateria> gelateria_;
  std::vector<Ref<IceContainer>> containers_;
  std::vector<Ref<RollIce>> rolls_;
  Ref<Raschetta> scraper_;
  Ref<TouchButton> scrape_;
  Ref<RectTransform> left_, right_, scrapeRect_;
  Ref<Camera> camera_;
  float lead_ = 0;
  bool decided_ = false;
  Mistake mistake_ = Mistake::None;
  bool wrongRollTaken_ = false;
  Ref<IceContainer> chosen_;
  double scrapedAt_ = -1;
};

}  // namespace ws
