// The F3 overlay: frame time, object count and the names of the live scenes.
#pragma once

#include <string>

#include "app/draw_list.h"
#include "app/render_stats.h"

namespace ws {
class Engine;
}

namespace ws::app {

class DebugOverlay {
 public:
  bool visible = false;
  void Toggle() { visible = !visible; }
  /// A frame took `seconds` of real time; the overlay shows a smoothed figure.
  void RecordFrame(float seconds);
  float smoothedMs() const { return smoothedMs_; }
  /// Adds the overlay's panel on top of `list` (screen pixels, y up).
  void Emit(const Engine& engine, const RenderStats& stats, int screenW, int screenH, DrawList& list);

 private:
  float smoothedMs_ = 0;
  // Kept from frame to frame: the draw list points into them, and reuse allocates nothing.
  std::string frameLine_, objectLine_, sceneLine_;
};

}  // namespace ws::app
