#include "camera_ui/popup_window.h"

#include "platform/tween/tween_transform.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void PopupWindow::OnEnable() { ScaleTo(1, false); }

void PopupWindow::OnDisable() {
  tween_.Kill();
  if (RectTransform* panel = rect.get()) panel->SetLocalScale({0, 0, 0});
}

void PopupWindow::CloseUI() { ScaleTo(0, true); }

void PopupWindow::ScaleTo(float scale, bool closing) {
  RectTransform* panel = rect.get();
  if (!panel) return;
  // A close during the growth (or a reopening during the shrink) takes over from where the
  // panel is, without the two tweens pulling against each other.
  tween_.Kill();
  // Real time: a question asked with the game paused (time scale 0) still grows in.
  tween_ = DOScale(panel, scale, kSeconds).SetEase(ease).SetUpdate(true);
  if (closing) tween_.SetLink(this).OnComplete([this] { OnShrunk.Raise(); });
}

}  // namespace ws
