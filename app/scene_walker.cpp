#include "app/scene_walker.h"

#include <algorithm>

#include "platform/engine.h"

namespace ws::app {

void SceneWalker::Build(Engine& engine, DrawList& list) {
  list.Clear();
  list.background = Color::Rgb(40, 44, 52);
  sources_.clear();
  for (auto& object : engine.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (auto& c : object->components())
      if (auto* s = dynamic_cast<DrawSource*>(c.get()); s && s->isActiveAndEnabled()) sources_.push_back(s);
  }
  std::stable_sort(sources_.begin(), sources_.end(),
                   [](const DrawSource* a, const DrawSource* b) { return a->sortingOrder < b->sortingOrder; });
  for (DrawSource* s : sources_) s->Emit(list);
}

}  // namespace ws::app
