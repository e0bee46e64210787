/*
 * Builds tweens for interface elements: the anchored position of a RectTransform and the alpha of
 * a CanvasGroup or Graphic. Each function rejects a null target through Check, then gives the
 * tween engine a getter and setter over the raw pointer, with the element's game object as owner.
 * The position tweens go through SetAnchoredPosition, while the fades write the alpha field
 * directly.
 */
#include "platform/tween/tween_ui.h"

#include "platform/base/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"

namespace ws {
namespace {

// Takes a void pointer so that one helper serves RectTransform, CanvasGroup and Graphic alike.
bool Check(const void* target, const char* what) {
  if (target) return true;
  Log::Error("{}: no interface element to tween", what);
  return false;
}

}  // namespace

Tween DOAnchorPos(RectTransform* r, Vector2 end, float duration, bool snapping) {
  if (!Check(r, "DOAnchorPos")) return {};
  return DOTweenTo([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, end,
                   duration, r->gameObject())
      .SetSnapping(snapping);
}

Tween DOAnchorPosX(RectTransform* r, float endX, float duration, bool snapping) {
  if (!Check(r, "DOAnchorPosX")) return {};
  // The setter takes y from the element at each step, so a DOAnchorPosY can run on the same
  // element without either undoing the other.
  return DOTweenTo([r] { return r->anchoredPosition().x; },
                   [r](float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); }, endX, duration,
                   r->gameObject())
      .SetSnapping(snapping);
}

Tween DOAnchorPosY(RectTransform* r, float endY, float duration, bool snapping) {
  if (!Check(r, "DOAnchorPosY")) return {};
  return DOTweenTo([r] { return r->anchoredPosition().y; },
                   [r](float y) { r->SetAnchoredPosition({r->anchoredPosition().x, y}); }, endY, duration,
                   r->gameObject())
      .SetSnapping(snapping);
}

// Both DOFade overloads take a pointer, so a bare nullptr argument is ambiguous and does not
// compile; a typed null pointer reaches Check.
Tween DOFade(CanvasGroup* g, float endAlpha, float duration) {
  if (!Check(g, "DOFade")) return {};
  return DOTweenTo([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration, g->gameObject());
}

Tween DOFade(Graphic* g, float endAlpha, float duration) {
  if (!Check(g, "DOFade")) return {};
  // Only the alpha component is written, so a change to red, green or blue during the fade is
  // kept.
  return DOTweenTo([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration,
                   g->gameObject());
}

Tween DOPunchAnchorPos(RectTransform* r, Vector2 punch, float duration, int vibrato, float elasticity,
                       bool snapping) {
  if (!Check(r, "DOPunchAnchorPos")) return {};
  // `punch` is relative: from (100, 50), a punch of (0, 20) swings towards (100, 70) and ends back
  // at (100, 50).
  return DOPunch([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, punch,
                 duration, vibrato, elasticity, r->gameObject())
      .SetSnapping(snapping);
}

Tween DOShakeAnchorPos(RectTransform* r, float duration, float strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
  if (!Check(r, "DOShakeAnchorPos")) return {};
  return DOShake([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, duration,
                 Vector2{strength, strength}, vibrato, randomness, fadeOut, r->gameObject())
      .SetSnapping(snapping);
}

}  // namespace ws
