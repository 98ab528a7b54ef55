#pragma once
// The bounding box of everything an interface draw list holds, in canvas pixels.

#include <algorithm>

#include "platform/widgets/UiDrawList.h"

namespace velmo::testing {

struct Extent {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

inline Extent Measure(const platform::UiDrawList& list) {
  Extent e;
  for (const platform::UiVertex& v : list.vertices()) {
    e.minX = std::min(e.minX, v.x);
    e.maxX = std::max(e.maxX, v.x);
    e.minY = std::min(e.minY, v.y);
    e.maxY = std::max(e.maxY, v.y);
  }
  return e;
}

}  // namespace velmo::testing
