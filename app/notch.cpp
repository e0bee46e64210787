#include "app/notch.h"

#include <algorithm>

namespace ws::app {

void EmitNotches(const Screen& screen, DrawList& list) {
  const Screen::Insets in = screen.safeAreaInsets();
  const float w = static_cast<float>(screen.widthPx), h = static_cast<float>(screen.heightPx);
  constexpr float kShare = 0.35f;  // of the edge's length, like a phone's camera cut-out
  auto notch = [&](Rect r) {
    if (r.width <= 0 || r.height <= 0) return;
    DrawItem& item = list.Add(DrawKind::Shape);
    item.shape = ShapeKind::RoundedRect;
    item.cornerRadius = std::min(r.width, r.height) * 0.45f;
    item.rect = r;
    item.color = Color::black();
  };
  const float left = static_cast<float>(in.left), right = static_cast<float>(in.right);
  const float top = static_cast<float>(in.top), bottom = static_cast<float>(in.bottom);
  // Each cut-out reaches past its screen edge, so only its inner end shows rounded.
  notch({-left, h * (1 - kShare) / 2, 2 * left, h * kShare});
  notch({w - right, h * (1 - kShare) / 2, 2 * right, h * kShare});
  notch({w * (1 - kShare) / 2, h - top, w * kShare, 2 * top});
  notch({w * (1 - kShare) / 2, -bottom, w * kShare, 2 * bottom});
}

}  // namespace ws::app
