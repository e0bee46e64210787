/*
 * Fills two rows of three pictures, the order and the player's result, when the component is
 * enabled. Names held by the Gelateria are looked up in the content, and a lookup that fails gives
 * a null picture, which Show turns into a hidden slot.
 */
#include "minigames/rolled_ice_cream/order_comparison.h"

#include "minigames/rolled_ice_cream/gelateria.h"
#include "minigames/rolled_ice_cream/ice_container.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_content.h"
#include "platform/objects/game_object.h"
#include "platform/ui/ui_image.h"

namespace ws {

namespace {

void Show(const Ref<Image>& slot, const Sprite* sprite) {
  if (Image* image = slot.get()) {
    image->sprite = sprite;
    image->gameObject()->SetActive(sprite != nullptr);
  }
}

}  // namespace

void OrderComparison::OnEnable() {
  Gelateria* g = GelateriaManager.get();
  if (!g || !Content) return;
  auto container = [this](const std::string& name) {
    const auto* c = Content->FindContainer(name);
    return c ? c->sprite : nullptr;
  };
  auto flavour = [this](const std::vector<std::string>& names, size_t i) {
    // PlayerRolls may hold fewer than two names, so the index is checked first.
    const auto* f = i < names.size() ? Content->FindFlavour(names[i]) : nullptr;
    return f ? f->sprite : nullptr;
  };
  Show(Ordered[0], container(g->OrderedBase()));
  Show(Ordered[1], flavour(g->Rolls, 0));
  Show(Ordered[2], flavour(g->Rolls, 1));
  // Stays null when no container has an active mask, which hides the slot.
  const Sprite* chosen = nullptr;
  for (const Ref<IceContainer>& c : Containers)
    if (c && c->Mask && c->Mask->activeSelf()) chosen = container(c->ContainerName);
  Show(Made[0], chosen);
  Show(Made[1], flavour(g->PlayerRolls, 0));
  Show(Made[2], flavour(g->PlayerRolls, 1));
}

}  // namespace ws
