// Transform: where an object is, relative to its parent; parents order their children.
#pragma once

#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/objects/component.h"

namespace ws {

class Transform : public Component {
 public:
  // Local values, relative to the parent (world units, degrees about z).
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  float localEulerZ() const { return localRotationZ_; }
  void SetLocalEulerZ(float degrees) { localRotationZ_ = degrees; }
  Quaternion localRotation() const { return Quaternion::EulerZ(localRotationZ_); }
  void SetLocalRotation(Quaternion q) { localRotationZ_ = q.eulerZ(); }

  // World values, through the parent chain.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  float eulerZ() const;
  void SetEulerZ(float degrees);
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  /// TransformPoint of each point, in one walk up the chain.
  void TransformPoints(std::span<Vector3> points) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; keeps the world position when `worldPositionStays`. Null makes a root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // direct children only
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();
  /// A RectTransform: the interface's layout asks this of every element every frame, where a
  /// dynamic_cast would cost more than the layout itself.
  bool isRect() const { return rect_; }

 protected:
  bool rect_ = false;

 private:
  friend class GameObject;
  friend class Engine;
  Vector3 localPosition_;
  Vector3 localScale_{1, 1, 1};
  float localRotationZ_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace ws
