/*
 * Sizes an image's rectangle to its sprite, if it has both.
 */
#include "platform/ui/ui_image.h"

#include "platform/ui/rect_transform.h"

namespace ws {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSize(sprite->nativeSize);
}

}  // namespace ws
