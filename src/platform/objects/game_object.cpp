/*
 * Propagates visibility down the object tree and hands new components to the engine: SetActive
 * records an object's own flag, then RefreshActive combines it with the parent's state and
 * notifies the engine of changes, parent before children.
 */
#include "platform/objects/game_object.h"

#include "platform/objects/engine.h"
#include "platform/objects/scene.h"

namespace ws {

GameObject::GameObject(Engine& e, std::string n) : name(std::move(n)), engine_(&e) {}
GameObject::~GameObject() = default;

std::string GameObject::ScenePath() const {
  std::string path = name;
  for (Transform* p = transform_->parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
  return (scene_ ? scene_->name() : std::string("<none>")) + "/" + path;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  if (dead_) return;
  Transform* p = transform_->parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  if (prototype_ || dead_) return;
  bool now = parentActive && activeSelf_;
  // No change ends the walk here: for a child with activeSelf_ false under a newly shown parent,
  // true && false matches the stored false, so its subtree stays hidden.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now)
    engine_->OnActivated(*this);
  else
    engine_->OnDeactivated(*this);
  // A hook above may have re-parented or hidden things; walk the children as they are now.
  for (size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The owner must be set before the engine is notified, because component lookups go through
  // gameObject_.
  ref.gameObject_ = this;
  components_.push_back(std::move(c));
  engine_->OnComponentAttached(*this, ref);
}

}  // namespace ws
