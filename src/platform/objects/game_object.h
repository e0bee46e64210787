// GameObject: a named, tagged node of a scene that owns its transform and components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/objects/transform.h"

namespace ws {

class Engine;
class Scene;

namespace detail {
/// dynamic_cast, remembered per dynamic type: libstdc++ compares type names with strcmp on
/// every miss, which made component lookups the hottest code of a busy frame.
template <class T>
struct ComponentCast {
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool ok = false;
  };
  static constexpr size_t kSize = 128;
  static inline Entry entries[kSize];
  static T* Cast(Component* c) {
    const std::type_info* ti = &typeid(*c);
    size_t h = (reinterpret_cast<uintptr_t>(ti) >> 4) & (kSize - 1);
    for (size_t i = 0; i < kSize; ++i) {
      Entry& e = entries[(h + i) & (kSize - 1)];
      if (e.type == ti) return e.ok ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset) : nullptr;
      if (!e.type) {
        T* t = dynamic_cast<T*>(c);
        e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
        e.ok = t != nullptr;
        e.type = ti;
        return t;
      }
    }
    return dynamic_cast<T*>(c);
  }
};
}  // namespace detail

class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }
  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }
  /// A stable identity inside its scene: "Scene name/Root/Child/…" (sibling names should differ).
  std::string ScenePath() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides; OnEnable / OnDisable reach every component whose state changes, and an
  /// object shown for the first time is awakened first.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isPrototype() const { return prototype_; }
  bool destroyRequested() const { return destroyRequested_; }

  /// Adds a component; on an active, awakened object it is awakened and enabled at once.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = detail::ComponentCast<T>::Cast(c.get()); t && !c->destroyRequested_) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = detail::ComponentCast<T>::Cast(c.get()); t && !c->destroyRequested_) out.push_back(t);
  }
  /// Depth-first, self first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !prototype_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !prototype_) return;
    GetComponents<T>(out);
    for (Transform* ch : transform_->children()) ch->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }
  /// Self first, then each parent.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  friend class Template;
  GameObject(Engine& engine, std::string objName);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);

  Engine* engine_;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once placed in an active hierarchy
  bool prototype_ = false;
  bool destroyRequested_ = false;
  bool awaitingAwake_ = false;  // built during a scene build, awakened when it finishes
  bool dead_ = false;           // destroyed; freed at the end of the destroy pass
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace ws
