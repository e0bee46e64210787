// The zoom scalers' one rule: a factor between minScale and maxScale that follows the camera's
// orthographic size from minSize to maxSize, held at the ends.
#pragma once

#include <algorithm>

namespace ws {

inline float ZoomScaleFactor(float size, float minSize, float maxSize, float minScale, float maxScale) {
  const float t = minSize == maxSize ? 0.0f : std::clamp((size - minSize) / (maxSize - minSize), 0.0f, 1.0f);
  return minScale + t * (maxScale - minScale);
}

}  // namespace ws
