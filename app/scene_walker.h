// Walks the live scenes and writes what they show into a DrawList, back to front. No SDL.
#pragma once

#include <vector>

#include "app/draw_list.h"
#include "platform/component.h"

namespace ws {
class Engine;
}

namespace ws::app {

/// A component that draws itself straight in screen pixels: the built-in demo scene and
/// debugging aids. Drawn in `sortingOrder`, then creation order.
class DrawSource : public Component {
 public:
  int sortingOrder = 0;
  virtual void Emit(DrawList& list) = 0;
};

class SceneWalker {
 public:
  /// Clears `list` and fills it with every live scene's pictures.
  void Build(Engine& engine, DrawList& list);

 private:
  std::vector<DrawSource*> sources_;
};

}  // namespace ws::app
