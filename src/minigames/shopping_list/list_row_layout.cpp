/*
 * Spreads the panel's children evenly around its middle, redone only when their number changes.
 */
#include "minigames/shopping_list/list_row_layout.h"

#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void ListRowLayout::LateUpdate() {
  const auto& entries = transform()->children();
  if (entries.size() == _laidOut) return;
  _laidOut = entries.size();
  // Two entries 130 apart go to -65 and 65; three go to -130, 0 and 130.
  const float first = -spacing * static_cast<float>(_laidOut - 1) / 2;
  for (size_t i = 0; i < _laidOut; ++i)
    if (auto* rt = GetRectTransform(entries[i]->gameObject())) rt->SetAnchoredPosition({first + spacing * static_cast<float>(i), 0});
}

}  // namespace ws
