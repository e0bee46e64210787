// SaveRectTransform: marks an interface rectangle whose placement the auto-save keeps (where a
// designer's scene lets the player move a panel or a card).
//
// Properties, in write order: "anchorMin", "anchorMax", "anchoredPosition", "pivot",
// "offsetMin", "offsetMax" (2D vectors), "localPosition" (3D vector), "localRotation"
// (quaternion), "localScale" (3D vector), "parent" (the parent object, by identity). Read back in
// that order, each value lands through the rectangle's own setters, so the restored element
// lays out as it did when saved. A stored parent that is not loaded leaves the parent as it is.
#pragma once

#include "platform/objects/component.h"
#include "platform/save/saved_property.h"

namespace ws {

class SaveRectTransform : public Component, public Saveable {
 public:
  std::string_view SaveName() const override { return "RectTransform"; }
  void DeclareSaved(SaveSchema& schema) override;
};

}  // namespace ws
