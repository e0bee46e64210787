/*
 * Declares a rectangle's placement as named properties, each pairing the current value with a
 * setter, so one list serves both saving and restoring. The setters hold a bare pointer to the
 * rectangle and must run while it lives.
 */
#include "platform/save/save_rect_transform.h"

#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void SaveRectTransform::DeclareSaved(SaveSchema& s) {
  RectTransform* rt = GetRectTransform(gameObject());
  if (!rt) return;  // a plain transform has no rectangle to keep
  s.Property("anchorMin", rt->anchorMin(), [rt](Vector2 v) { rt->SetAnchorMin(v); });
  s.Property("anchorMax", rt->anchorMax(), [rt](Vector2 v) { rt->SetAnchorMax(v); });
  s.Property("anchoredPosition", rt->anchoredPosition(), [rt](Vector2 v) { rt->SetAnchoredPosition(v); });
  s.Property("pivot", rt->pivot(), [rt](Vector2 v) { rt->SetPivot(v); });
  s.Property("offsetMin", rt->offsetMin(), [rt](Vector2 v) { rt->SetOffsetMin(v); });
  s.Property("offsetMax", rt->offsetMax(), [rt](Vector2 v) { rt->SetOffsetMax(v); });
  s.Property("localPosition", rt->localPosition(), [rt](Vector3 v) { rt->SetLocalPosition(v); });
  s.Property("localRotation", rt->localRotation(), [rt](Quaternion q) { rt->SetLocalRotation(q); });
  s.Property("localScale", rt->localScale(), [rt](Vector3 v) { rt->SetLocalScale(v); });
  Transform* p = rt->parent();
  // A rectangle without a parent is declared with a null reference, which the setter turns back
  // into no parent. It comes last, after the local values have been declared.
  Ref<GameObject> parent = p ? p->gameObject() : nullptr;
  s.Property("parent", parent, [rt](const Ref<GameObject>& to) {
    // The saved local values are relative to the saved parent: they stay as they are.
    rt->SetParent(to ? to->transform() : nullptr, false);
  });
}

}  // namespace ws
