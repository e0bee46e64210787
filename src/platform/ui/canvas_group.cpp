/*
 * Works out the combined alpha and interactivity of an object by walking from it up through its
 * parents. The walk reads the group_ slot that OnEnable and OnDisable maintain on each
 * RectTransform, so disabled groups have no effect.
 */
#include "platform/ui/canvas_group.h"

#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ws {
namespace {
// The enabled group of an object, found through its RectTransform when it has one.
const CanvasGroup* GroupOf(const GameObject& g) {
  if (const RectTransform* rt = AsRect(g.transform())) return rt->group_;
  const CanvasGroup* c = g.GetComponent<CanvasGroup>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}
const GameObject* ParentOf(const GameObject& g) {
  Transform* p = g.transform()->parent();
  return p ? p->gameObject() : nullptr;
}
}  // namespace

float CanvasGroup::InheritedAlpha(const GameObject& object) {
  float a = 1;
  for (const GameObject* g = &object; g; g = ParentOf(*g)) {
    if (const CanvasGroup* c = GroupOf(*g)) {
      // The group's own alpha counts before the walk may stop: 0.5 inside 0.8 gives 0.4, or 0.5 if
      // the inner group ignores its parents.
      a *= c->alpha;
      if (c->ignoreParentGroups) break;
    }
  }
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* g = &object; g; g = ParentOf(*g)) {
    if (const CanvasGroup* c = GroupOf(*g)) {
      if (!c->interactable) return false;
      if (c->ignoreParentGroups) break;
    }
  }
  return true;
}

void CanvasGroup::OnEnable() {
  // An occupied slot is left alone, so the group enabled first stays in effect.
  if (auto* rt = GetRectTransform(gameObject()); rt && !rt->group_) rt->group_ = this;
}
void CanvasGroup::OnDisable() {
  if (auto* rt = GetRectTransform(gameObject()); rt && rt->group_ == this) rt->group_ = nullptr;
}

}  // namespace ws
