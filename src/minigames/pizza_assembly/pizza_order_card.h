// PizzaOrderCard: the order card's words and recipe, beside the controller's two pictures: the
// base's name, a picture of each step of the base's recipe in placing order, and the extra
// topping's name, so a new player can read what to drag.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Image;
class Text;
struct Sprite;

class PizzaOrderCard : public Component {
 public:
  /// The base's name (a text key).
  Ref<Text> NameText;
  /// The extra topping's name (a text key).
  Ref<Text> ExtraText;
  /// Canvas units between two recipe pictures.
  static constexpr float kStepSpacing = 56;
  /// The base recipe's pictures, left to right, centred; those beyond it are hidden.
  std::vector<Ref<Image>> Steps;
  /// Each ingredient name's picture and text key.
  struct Known {
    std::string name;
    const Sprite* sprite = nullptr;
    std::string label;
  };
  std::vector<Known> Ingredients;

  /// Shows an order: the base's name key and the whole recipe, the extra topping last.
  void Show(const std::string& baseLabel, const std::vector<std::string>& recipe);

 private:
  const Known* Find(const std::string& name) const;
};

}  // namespace ws
