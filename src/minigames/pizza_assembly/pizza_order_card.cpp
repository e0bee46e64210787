/*
 * Fills the order card from a recipe of ingredient names, looking each one up in Ingredients. The
 * last entry is taken as the extra topping, so callers must append it before calling Show.
 */
#include "minigames/pizza_assembly/pizza_order_card.h"

#include <algorithm>

#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

const PizzaOrderCard::Known* PizzaOrderCard::Find(const std::string& name) const {
  for (const Known& k : Ingredients)
    if (k.name == name) return &k;
  return nullptr;
}

void PizzaOrderCard::Show(const std::string& baseLabel, const std::vector<std::string>& recipe) {
  if (Text* text = NameText.get(); text && !baseLabel.empty()) text->SetKey(baseLabel);
  const Known* extra = recipe.empty() ? nullptr : Find(recipe.back());
  if (Text* text = ExtraText.get(); text && extra && !extra->label.empty()) text->SetKey(extra->label);
  // The base's own steps; the extra topping has its own place under them.
  const size_t baseSteps = recipe.empty() ? 0 : recipe.size() - 1;
  for (size_t i = 0; i < Steps.size(); ++i) {
    Image* step = Steps[i].get();
    if (!step) continue;
    // An unknown name hides its picture but keeps its place, leaving a gap in the row.
    const Known* known = i < baseSteps ? Find(recipe[i]) : nullptr;
    step->gameObject()->SetActive(known != nullptr);
    if (!known) continue;
    step->sprite = known->sprite;
    // The row is centred under the name.
    const float fromMiddle = static_cast<float>(i) - static_cast<float>(std::min(baseSteps, Steps.size()) - 1) / 2;
    // Three base steps sit at -56, 0 and 56, two at -28 and 28. With no base steps this is never
    // reached, so the unsigned subtraction cannot wrap.
    if (RectTransform* rt = step->rectTransform()) rt->SetAnchoredPosition({fromMiddle * kStepSpacing, rt->anchoredPosition().y});
  }
}

}  // namespace ws
