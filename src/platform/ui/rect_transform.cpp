/*
 * Keeps a rectangle's stored values and the Transform's local position in step. Adopt turns a move
 * made through the Transform into an anchored position, and Sync writes the local position back
 * from the stored values. Setters run both around their change through Edit, and layout runs both
 * through Layout. World geometry calls refresh the chain of parent rectangles first, so they do
 * not read stale positions.
 */
#include "platform/ui/rect_transform.h"

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"

namespace ws {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
// The root screen canvas takes its size from the canvas, not from its anchors and sizeDelta.
bool DrivenByScreen(const RectTransform& rt) {
  return rt.canvas_ && rt.canvas_->isScreenSpace() && rt.canvas_->isRootCanvas();
}
}  // namespace

// ---------------------------------------------------------------- layout core

RectTransform::ParentFrame RectTransform::CurrentParentFrame() const {
  // With no parent rectangle the size is zero, so every anchor falls on the parent's origin.
  if (const RectTransform* p = AsRect(parent())) {
    Rect r = p->rect();
    return {{r.width, r.height}, p->pivot_};
  }
  return {};
}

Vector2 RectTransform::OwnSize(Vector2 parentSize) const {
  if (DrivenByScreen(*this)) return canvas_->sizeInUnits();
  // A parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20 give 200 + 20 = 220.
  return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::AnchorRef(const ParentFrame& f) const {
  // Local space has its origin at the parent's pivot, so the lower-left corner lies at minus pivot
  // times size. For a width of 400 and a pivot of 0.5 that is -200, and anchors both at 1 give a
  // reference of 200, the right edge.
  Vector2 parentMin = -Mul(f.pivot, f.size);
  return parentMin + Mul(f.size, LerpUnclamped(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::Adopt(const ParentFrame& f) const {
  Vector3 lp = localPosition();
  // An unchanged local position means no move, even under a new parent: the anchored position
  // stands and Sync places it in the new frame.
  if (lp == syncedLocal_ && synced_) return;
  if (!synced_ || parent() != syncedParent_) {
    // Moved before the first layout, or re-parented keeping the world position.
    if (lp != syncedLocal_) anchoredPosition_ = lp.xy() - AnchorRef(f);
  } else {
    // Measured from the old reference, as the parent may have been resized since; the new one
    // would count that resize as a move. If the reference was 200 and is now 300, a move to 180
    // gives -20, and Sync then writes 280.
    anchoredPosition_ = lp.xy() - syncedRef_;
  }
}

void RectTransform::Sync(const ParentFrame& f) {
  Vector2 ref = AnchorRef(f);
  Vector3 lp = localPosition();
  // The rectangle governs only x and y; z stays as the Transform has it.
  Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
  if (want != lp) SetLocalPosition(want);
  syncedLocal_ = want;
  syncedRef_ = ref;
  syncedParent_ = parent();
  synced_ = true;
}

Vector2 RectTransform::Layout(const ParentFrame& f) {
  if (DrivenByScreen(*this)) canvas_->ApplyScreen(*this);
  // Adopt must run before Sync, which overwrites the local position and would lose a pending move.
  Adopt(f);
  Sync(f);
  return OwnSize(f.size);
}

// Each ancestor's size is handed down as it is laid out: asking each for its rectangle again
// would walk the chain once per level.
Vector2 RectTransform::RefreshChain() {
  ParentFrame frame;
  if (RectTransform* p = AsRect(parent())) frame = {p->RefreshChain(), p->pivot_};
  return Layout(frame);
}


// ---------------------------------------------------------------- values

Vector2 RectTransform::anchoredPosition() const {
  // Picks up a move made since the last layout, so the value is current without writing the
  // Transform.
  Adopt(CurrentParentFrame());
  return anchoredPosition_;
}
// With an anchored position of 10, a sizeDelta of 100 and a pivot of 0.5, the offsets are -40 and
// 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_); }
Vector2 RectTransform::size() const {
  Rect r = rect();
  return {r.width, r.height};
}

template <class F>
void RectTransform::Edit(F&& change) {
  ParentFrame f = CurrentParentFrame();
  // A pending move is taken up under the old anchors and pivot, before the change can alter the
  // reference it is measured from.
  Adopt(f);
  change(f);
  Sync(f);
}

// The anchor and pivot setters leave the other stored values alone, so the element may shift or
// change size.
void RectTransform::SetAnchorMin(Vector2 v) {
  Edit([&](const ParentFrame&) { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  Edit([&](const ParentFrame&) { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Edit([&](const ParentFrame&) {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vector2 v) {
  Edit([&](const ParentFrame&) { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Edit([&](const ParentFrame&) { sizeDelta_ = v; });
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  Edit([&](const ParentFrame&) { anchoredPosition_ = v; });
}
void RectTransform::SetOffsetMin(Vector2 v) {
  Edit([&](const ParentFrame&) {
    // The far corner is worked out before sizeDelta_ changes. With offsets of -40 and 60 and a
    // pivot of 0.5, setting -20 gives a sizeDelta of 80 and an anchored position of 20, and the
    // far corner stays at 60.
    Vector2 max = anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot_);
    sizeDelta_ = max - v;
    anchoredPosition_ = v + Mul(sizeDelta_, pivot_);
  });
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Edit([&](const ParentFrame&) {
    Vector2 min = anchoredPosition_ - Mul(sizeDelta_, pivot_);
    sizeDelta_ = v - min;
    anchoredPosition_ = min + Mul(sizeDelta_, pivot_);
  });
}
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  Edit([&](const ParentFrame& f) {
    // In a parent 400 wide with anchors at 0 and 1, asking for 300 stores -100.
    if (axis == Axis::Horizontal)
      sizeDelta_.x = s - f.size.x * (anchorMax_.x - anchorMin_.x);
    else
      sizeDelta_.y = s - f.size.y * (anchorMax_.y - anchorMin_.y);
  });
}
void RectTransform::SetSize(Vector2 s) {
  Edit([&](const ParentFrame& f) { sizeDelta_ = s - Mul(f.size, anchorMax_ - anchorMin_); });
}
void RectTransform::Stretch() {
  Edit([&](const ParentFrame&) {
    anchorMin_ = Vector2::zero();
    anchorMax_ = Vector2::one();
    sizeDelta_ = Vector2::zero();
    anchoredPosition_ = Vector2::zero();
  });
}

// ---------------------------------------------------------------- geometry

Rect RectTransform::rect() const {
  Vector2 s = OwnSize(CurrentParentFrame().size);
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  // The refresh may rewrite local positions here and above, hence the cast. Its returned size is
  // used because rect() would climb the parents again.
  const Vector2 s = const_cast<RectTransform*>(this)->RefreshChain();
  const Rect r{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.y, 0};
  TransformPoints({out, 4});
}

Rect RectTransform::worldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
  const Vector2 s = const_cast<RectTransform*>(this)->RefreshChain();
  // Testing in local space takes rotation and scale into account, and needs the refresh above to
  // have set the positions.
  Vector3 local = InverseTransformPoint({p.x, p.y, 0});
  return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y}.Contains(local.xy());
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // Goes on to the root instead of stopping at the first match, so the last one found is the
  // outermost.
  for (const Transform* t = this; t; t = t->parent())
    if (const RectTransform* rt = AsRect(t); rt && rt->canvas_) found = rt->canvas_;
  return found;
}

// ---------------------------------------------------------------- helpers

RectTransform* GetRectTransform(const GameObject* object) {
  return object ? AsRect(object->transform()) : nullptr;
}

GameObject* CreateUiObject(Engine& engine, std::string name, Transform* parent) {
  return engine.CreateObjectWith<RectTransform>(std::move(name), parent);
}
GameObject* CreateUiObject(std::string name, Transform* parent) {
  // Needs a current engine, since the pointer is dereferenced unchecked.
  return CreateUiObject(*Engine::Current(), std::move(name), parent);
}

}  // namespace ws
