// RectTransform: an interface element's rectangle, laid out inside its parent's rectangle.
//
// Anchors are fractions (0 to 1) of the parent's rectangle. Equal anchors pin the element's
// pivot to a point of the parent; separate anchors stretch the element with the parent, so the
// layout follows the screen. `anchoredPosition` is the pivot's offset from the anchor reference
// point (the point between the anchors picked by the pivot); `sizeDelta` is the size beyond the
// anchors' span (the size itself when the anchors meet); `offsetMin` / `offsetMax` are the
// lower-left / upper-right corners' offsets from their anchors. Rotation and scale are the
// Transform's, about the pivot.
//
// Units are canvas units. In a screen-space canvas one unit is one reference pixel (see
// canvas.h) and world positions are screen pixels (origin bottom-left, y up), so
// `transform()->SetPosition(pointer position)` puts an element under the pointer. In a
// world-space canvas they are world units.
//
// The rectangle values are the truth; the Transform's local position is derived from them,
// rewritten whenever they change and on every layout pass (UiLayout::LayOutCanvases in each
// frame's LateFrame phase, ResolveCanvases at each pointer event and draw), so
// Transform::position() is as of the last of those; worldRect() and GetWorldCorners() are
// always current. Moving an element through the Transform (SetPosition, SetLocalPosition,
// SetParent) is fine: the next read of the rectangle or layout pass turns the move into an
// anchored position.
//
// An interface object is made with `engine.CreateObjectWith<RectTransform>(name, parent)` or
// `CreateUiObject`. A plain Transform under a canvas (a template's root) only passes its
// position, rotation and scale on: the elements under it lay out in an empty rectangle at its
// origin, so their anchors do not stretch and their size is their sizeDelta.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/objects/transform.h"

namespace ws {

class Canvas;
class CanvasGroup;
class Engine;
class GameObject;
class Graphic;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() { rect_ = true; }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  /// The resolved size in canvas units (the parent's span between the anchors + sizeDelta).
  Vector2 size() const;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetOffsetMin(Vector2 v);  // keeps offsetMax
  void SetOffsetMax(Vector2 v);  // keeps offsetMin
  /// Makes the resolved size along `axis` equal `size`, whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(Vector2 size);
  /// Fills the parent exactly: anchors (0, 0)–(1, 1), no offsets.
  void Stretch();

  /// The rectangle in local space, relative to the pivot (x, y: lower-left corner).
  Rect rect() const;
  /// World corners: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;
  /// Bounding box of the world corners (screen pixels in a screen-space canvas).
  Rect worldRect() const;
  /// Whether a world point (a screen pixel in a screen-space canvas) lies on the rectangle.
  bool ContainsWorldPoint(Vector2 p) const;
  /// The canvas this element is drawn by (the outermost enabled canvas above it, itself
  /// included), or null.
  Canvas* canvas() const;

  // ---- Layout bookkeeping (UiLayout, Canvas and the interface components) ----
  struct ParentFrame {
    Vector2 size;   // the parent's rectangle size
    Vector2 pivot;  // the parent's pivot
  };
  /// The frame this element lays out in now: its parent rectangle, or an empty one.
  ParentFrame CurrentParentFrame() const;
  /// Takes up moves made through the Transform, then rewrites the local position from the
  /// rectangle values in `frame`. Returns the resolved size.
  Vector2 Layout(const ParentFrame& frame);
  /// Layout with the current frame, after bringing every ancestor up to date. Returns the
  /// resolved size.
  Vector2 RefreshChain();
  Graphic* graphic_ = nullptr;    // the enabled Graphic on this object
  CanvasGroup* group_ = nullptr;  // the enabled CanvasGroup on this object
  Canvas* canvas_ = nullptr;      // the enabled Canvas on this object

 private:
  friend class Canvas;
  Vector2 OwnSize(Vector2 parentSize) const;
  Vector2 AnchorRef(const ParentFrame& frame) const;
  void Adopt(const ParentFrame& frame) const;
  void Sync(const ParentFrame& frame);
  template <class F>
  void Edit(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_;
  // What the last layout wrote, to tell moves made through the Transform from our own.
  mutable Vector3 syncedLocal_;
  mutable Vector2 syncedRef_;
  mutable const Transform* syncedParent_ = nullptr;
  mutable bool synced_ = false;
};

/// The transform as a RectTransform, or null when it is a plain one.
inline RectTransform* AsRect(Transform* t) { return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr; }
inline const RectTransform* AsRect(const Transform* t) {
  return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
}
/// The RectTransform of an object, or null when it has a plain Transform.
RectTransform* GetRectTransform(const GameObject* object);
/// A new interface object (with a RectTransform) under `parent`.
GameObject* CreateUiObject(Engine& engine, std::string name, Transform* parent = nullptr);
/// Same, on the current engine.
GameObject* CreateUiObject(std::string name, Transform* parent = nullptr);

}  // namespace ws
