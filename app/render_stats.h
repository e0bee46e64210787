// Counters the renderer keeps, read by the debug overlay, tests and the benchmark.
#pragma once

#include <cstdint>

namespace ws::app {

struct RenderStats {
  uint64_t texturesCreated = 0;    ///< every SDL texture made since start
  uint64_t texturesDestroyed = 0;  ///< evicted or dropped at a device reset
  uint64_t glyphsRendered = 0;     ///< font rasterisations (emoji, labels, atlas glyphs)
  uint64_t deviceResets = 0;
  uint64_t itemsDrawn = 0;         ///< drawing orders of the last frame
  uint64_t unblended = 0;          ///< fills and copies of the last frame drawn opaque, unblended
};

}  // namespace ws::app
