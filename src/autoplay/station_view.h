// StationView: what the autoplay bot sees of the station, kept up to date cheaply. The screens
// (popups, menus and their cards, buttons) are found once per loaded scene; the train, the
// customers and the coin pick-ups, which come and go, are taken in as they appear, from the
// objects created since the last look. A frame so costs a glance at what is new and at the few
// things tracked: no walk over every object, no names compared.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/objects/object.h"

namespace ws {

class CoinTown;
class Customer;
class Engine;
class GameObject;
class ItemPurchaseInfo;
class PatCustomer;
class PompetsItemUI;
class ShopState;
class TrainUpgrade;

class StationView {
 public:
  /// A panel and the control that answers it.
  struct Panel {
    Ref<GameObject> panel;
    Ref<GameObject> control;
  };
  /// A shop's menu with its cards (in the menu's order, hidden ones too) and the button that
  /// opens it.
  struct Shop {
    Ref<ShopState> shop;
    Ref<GameObject> menu;
    Ref<GameObject> menuClose;
    Ref<GameObject> decorate;
    std::vector<Ref<ItemPurchaseInfo>> cards;
  };
  struct HireCard {
    Ref<PompetsItemUI> card;
    Ref<GameObject> hire;
  };
  /// A customer on the station, the parts of it the bot taps and reads, and what the report
  /// has already counted of it.
  struct Walker {
    Ref<Customer> customer;
    Ref<PatCustomer> pat;  ///< the same customer, when it wants patting
    Ref<GameObject> wish;
    Ref<GameObject> patButton;
    Ref<GameObject> angryFace;
    bool servedCounted = false;
    bool patCounted = false;
    bool angryCounted = false;
  };
  struct Pickup {
    Ref<CoinTown> coin;
    int taps = 0;  ///< a pick-up that stays after a few taps is left alone
  };

  explicit StationView(Engine& engine);

  /// Finds the screens again: a scene was loaded or unloaded.
  void Refresh();
  /// Takes in the objects created since the last call and lets go of the destroyed ones.
  void Update();

  /// Popups the bot closes on sight (they cover everything), in the order it looks at them.
  const std::vector<Panel>& popups() const { return popups_; }
  /// The settings panel and the out-of-tickets popup, among the popups.
  GameObject* settingsPanel() const { return settingsPanel_.get(); }
  GameObject* ticketsPopup() const { return ticketsPopup_.get(); }
  /// The button that opens the settings panel.
  GameObject* settingsButton() const { return settingsButton_.get(); }
  /// Confirmations of a started purchase, answered yes.
  const std::vector<Panel>& confirmations() const { return confirmations_; }
  /// The hire panel and its close control.
  const Panel& hirePanel() const { return hirePanel_; }
  const std::vector<Shop>& shops() const { return shops_; }
  const std::vector<HireCard>& hireCards() const { return hireCards_; }
  GameObject* callTrain() const { return callTrain_.get(); }
  /// The better-train control, its panel with its close control, and the panel's buy button.
  const TrainUpgrade* trainUpgrade() const { return trainUpgrade_.get(); }
  const Panel& trainUpgradePanel() const { return trainUpgradePanel_; }
  GameObject* trainUpgradeBuy() const { return trainUpgradeBuy_.get(); }
  /// The end-of-train summary's two buttons.
  GameObject* summaryDouble() const { return summaryDouble_.get(); }
  GameObject* summaryCollect() const { return summaryCollect_.get(); }

  /// The train at the station, if any.
  GameObject* train() const { return train_.get(); }
  std::vector<Walker>& customers() { return customers_; }
  std::vector<Pickup>& coins() { return coins_; }
  /// Customers shown on the station now.
  int CustomersShown() const;
  /// Scene walks and objects taken in so far (for the tests of the bot's cost).
  uint64_t refreshes() const { return refreshes_; }
  uint64_t objectsSeen() const { return objectsSeen_; }

 private:
  void TakeIn(GameObject& object);

  Engine& engine_;
  std::vector<Panel> popups_;
  Ref<GameObject> settingsPanel_;
  Ref<GameObject> ticketsPopup_;
  Ref<GameObject> settingsButton_;
  std::vector<Panel> confirmations_;
  Panel hirePanel_;
  std::vector<Shop> shops_;
  std::vector<HireCard> hireCards_;
  Ref<GameObject> callTrain_;
  Ref<TrainUpgrade> trainUpgrade_;
  Panel trainUpgradePanel_;
  Ref<GameObject> trainUpgradeBuy_;
  Ref<GameObject> summaryDouble_;
  Ref<GameObject> summaryCollect_;
  Ref<GameObject> train_;
  std::vector<Walker> customers_;
  std::vector<Pickup> coins_;
  uint64_t lastSeenId_ = 0;  // objects are created in rising ids and kept in that order
  uint64_t refreshes_ = 0;
  uint64_t objectsSeen_ = 0;
};

}  // namespace ws
