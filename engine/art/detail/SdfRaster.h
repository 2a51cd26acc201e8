#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/art/Affine.h"
#include "engine/art/detail/Mask.h"

namespace engine::art::detail {

// Turns a signed distance function into coverage: one pixel of smooth edge,
// centred on the outline. Far from the outline the distance bounds how many
// pixels must be wholly in or out, and those runs are filled without evaluating
// the function, so cost follows the outline's length rather than the area.
struct SdfRaster {
  // toShape maps device pixels into the shape's frame; distance(p) returns the
  // signed distance there. exactness (0..1] scales the skip for distances that are
  // only estimates.
  template <class Distance>
  static void Fill(Mask& mask, const Affine& toShape, float deviceScale, float minScale, float exactness,
                   Distance&& distance) {
    const RectI& area = mask.area();
    const Vector2 step{toShape.a, toShape.b};
    const float skipScale = minScale * exactness;
    for (int y = area.y; y < area.bottom(); ++y) {
      std::uint8_t* row = mask.Row(y);
      Vector2 start = toShape.Apply({static_cast<float>(area.x) + 0.5f, static_cast<float>(y) + 0.5f});
      int x = 0;
      while (x < area.width) {
        float d = distance(start + step * static_cast<float>(x));
        float cover = std::clamp(0.5f - d * deviceScale, 0.0f, 1.0f);
        row[x] = static_cast<std::uint8_t>(cover * 255.0f + 0.5f);
        ++x;
        int run = static_cast<int>(std::fabs(d) * skipScale - 0.5f);
        if (run <= 0 || !(cover == 0.0f || cover == 1.0f)) continue;
        run = std::min(run, area.width - x);
        if (cover == 1.0f) std::memset(row + x, 255, static_cast<std::size_t>(run));
        x += run;  // outside runs stay zero from Reset
      }
    }
  }
};

}  // namespace engine::art::detail
