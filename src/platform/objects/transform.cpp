/*
 * Converts between local and world space by walking the parent chain on each call; no world value
 * is stored, so a parent's change shows in its descendants at once. A point is scaled, rotated
 * about z, then moved, and the inverse undoes this in reverse order, starting from the root.
 * SetParent changes both ends of the link together, then hands scene and activity down the
 * subtree.
 */
#include "platform/objects/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"

namespace ws {
namespace {
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}
// An axis flattened by a zero scale has no inverse; it maps to 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 local = localPosition_ + Rotate(Vector3::Scale(p, localScale_), localRotationZ_);
  return parent_ ? parent_->TransformPoint(local) : local;
}
void Transform::TransformPoints(std::span<Vector3> points) const {
  for (const Transform* t = this; t; t = t->parent_)
    for (Vector3& p : points) p = t->localPosition_ + Rotate(Vector3::Scale(p, t->localScale_), t->localRotationZ_);
}
Vector3 Transform::InverseTransformPoint(Vector3 w) const {
  Vector3 local = parent_ ? parent_->InverseTransformPoint(w) : w;
  Vector3 d = Rotate(local - localPosition_, -localRotationZ_);
  return {SafeDiv(d.x, localScale_.x), SafeDiv(d.y, localScale_.y), SafeDiv(d.z, localScale_.z)};
}
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
void Transform::SetPosition(Vector3 w) { localPosition_ = parent_ ? parent_->InverseTransformPoint(w) : w; }
// Angles add up the chain without wrapping: 270 under a parent at 180 reads 450.
float Transform::eulerZ() const { return localRotationZ_ + (parent_ ? parent_->eulerZ() : 0.f); }
void Transform::SetEulerZ(float d) { localRotationZ_ = d - (parent_ ? parent_->eulerZ() : 0.f); }
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  if (p && p->IsChildOf(this)) return;  // would make a cycle
  // World values must be read before the link changes; afterwards they would come through the new
  // parent.
  Vector3 wp = position();
  float wr = eulerZ();
  Vector3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (p) p->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetEulerZ(wr);
    // World scale 2 under a parent of world scale 4 leaves a local scale of 0.5.
    Vector3 ps = p ? p->lossyScale() : Vector3::one();
    localScale_ = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
  }
  GameObject* g = gameObject();
  if (!g) return;
  // The subtree moves to the new parent's scene and takes up its activity.
  Scene* s = p ? p->gameObject()->scene_ : g->scene_;
  std::vector<Transform*> stack{this};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = s;
    for (Transform* c : t->children_) stack.push_back(c);
  }
  // A root has no parent to inherit activity from, so it counts as being under an active one.
  g->RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}
Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<size_t>(i)];
}
Transform* Transform::Find(std::string_view n) const {
  for (Transform* c : children_)
    if (c->gameObject()->name == n) return c;
  return nullptr;
}
int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  std::erase(v, this);
  // Clamped after the erase, when v is one shorter: of 3 siblings the top slot is 2, where
  // SetAsLastSibling's 3 ends up.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }
// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* a) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == a) return true;
  return false;
}
Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace ws
