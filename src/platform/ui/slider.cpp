/*
 * Keeps a slider's value within its bounds and mirrors it onto the anchors of the fill and handle
 * rectangles. Code and pointer input end in the same place: a press or drag becomes a fraction
 * along the bar, SetNormalizedValue turns that into a value, and Set clamps it, stores it, moves
 * the rectangles and raises onValueChanged. OnEnable redraws from the stored value without raising
 * the event.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/objects/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace ws {

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.f : Mathf::InverseLerp(minValue, maxValue, value_);
}
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // The bounds may be given in reverse, but std::clamp requires the low one first. NaN is replaced
  // before the clamp, which would let it through.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  // Raised last, so a handler that reads value() gets the new one.
  if (changed && notify) onValueChanged.Raise(v);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto set = [&](Vector2& v, float value) { (axis ? v.y : v.x) = value; };
  if (RectTransform* fill = fillRect.get()) {
    // At 0.25 the fill spans 0 to 0.25 of the axis, or 0.75 to 1 when reversed; the other axis
    // stays fully stretched.
    Vector2 min = Vector2::zero(), max = Vector2::one();
    if (reversed)
      set(min, 1 - t);
    else
      set(max, t);
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 min = Vector2::zero(), max = Vector2::one();
    float at = reversed ? 1 - t : t;
    set(min, at);
    set(max, at);
    handle->SetAnchors(min, max);
  }
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::SetFromPointer(const PointerEventData& e) {
  // The bar is the fill area (the fill's parent) when there is one, else the slider itself.
  RectTransform* bar = nullptr;
  if (RectTransform* fill = fillRect.get()) bar = dynamic_cast<RectTransform*>(fill->parent());
  if (!bar) bar = GetRectTransform(gameObject());
  if (!bar) return;
  bar->RefreshChain();
  Vector2 world = e.pointerCurrentRaycast.source == RaycastResult::Source::WorldCanvas
                      ? e.pointerCurrentRaycast.worldPosition.xy()
                      : e.position;
  Vector2 local = bar->InverseTransformPoint({world.x, world.y, 0}).xy();
  Rect r = bar->rect();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // With r.x at -100 and a width of 200, a local x of 50 gives 0.75. Points past the ends fall
  // outside 0 to 1 and are clamped by SetNormalizedValue.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  SetNormalizedValue(reversed ? 1 - t : t);
}

bool Slider::OnPointerDown(PointerEventData& e) {
  if (interactable && CanvasGroup::AllowsInteraction(*gameObject())) SetFromPointer(e);
  return true;
}
bool Slider::OnBeginDrag(PointerEventData&) { return true; }
bool Slider::OnDrag(PointerEventData& e) {
  if (interactable && CanvasGroup::AllowsInteraction(*gameObject())) SetFromPointer(e);
  return true;
}

}  // namespace ws
