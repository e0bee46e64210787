/*
 * Writes the order's sentence into the caption once, then switches itself off. LateUpdate tries
 * again on later frames until the manager, caption, content and exactly two rolls are present.
 */
#include "minigames/rolled_ice_cream/order_caption.h"

#include "minigames/rolled_ice_cream/gelateria.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_content.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/kit.h"

namespace ws {

void OrderCaption::LateUpdate() {
  Gelateria* g = GelateriaManager.get();
  Text* caption = Caption.get();
  if (!g || !caption || !Content || g->Rolls.size() != 2) return;
  const auto* base = Content->FindContainer(g->OrderedBase());
  const auto* first = Content->FindFlavour(g->Rolls[0]);
  const auto* second = Content->FindFlavour(g->Rolls[1]);
  // A name the content lacks leaves the caption's earlier text in place.
  if (base && first && second)
    kit::Say(*caption, kit::Key("rolled.order", {TextArg::Key(base->label), TextArg::Key(first->label), TextArg::Key(second->label)}));
  SetEnabled(false);  // said once
}

}  // namespace ws
