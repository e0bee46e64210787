// Slider: a value between minValue and maxValue (0–1 by default) shown by a fill rectangle
// and an optional handle, both driven through their anchors; dragging it sets the value when
// it is interactable.
//
// The fill rectangle should sit in a "fill area" (its parent) spanning the bar; the fill's
// anchors become (0, 0)–(v, 1) for a left-to-right slider at normalised value v.
#pragma once

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  /// Raised with the new value when it changes (not by SetValueWithoutNotify).
  Event<float> onValueChanged;

  float value() const { return value_; }
  /// Clamps to [minValue, maxValue] (rounded when wholeNumbers) and moves the fill and handle.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override;
  bool OnPointerDown(PointerEventData& e) override;
  bool OnBeginDrag(PointerEventData& e) override;
  bool OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& e);
  float value_ = 0;
};

}  // namespace ws
