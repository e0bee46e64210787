/*
 * Puts an enabled graphic into its RectTransform's single graphic slot, which the layout walk
 * reads to draw it, and takes it out on disable.
 */
#include "platform/ui/ui_graphic.h"

#include "platform/base/log.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ws {

RectTransform* Graphic::rectTransform() const { return GetRectTransform(gameObject()); }
Canvas* Graphic::canvas() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

void Graphic::OnEnable() {
  RectTransform* rt = rectTransform();
  if (!rt) {
    Log::Warning("Graphic on \"{}\" has no RectTransform and is not drawn", name());
    return;
  }
  if (rt->graphic_ && rt->graphic_ != this) {
    Log::Warning("\"{}\" has two graphics; only the first is drawn", name());
    return;
  }
  rt->graphic_ = this;
}

void Graphic::OnDisable() {
  // A second graphic that was refused the slot must not clear the first one's entry.
  if (RectTransform* rt = rectTransform(); rt && rt->graphic_ == this) rt->graphic_ = nullptr;
}

}  // namespace ws
