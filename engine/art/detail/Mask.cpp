/*
 * Clears and copies coverage row by row; rows are packed at the current area's width, so Reset
 * invalidates earlier row pointers.
 */
#include "engine/art/detail/Mask.h"

#include <algorithm>
#include <cstring>

namespace engine::art::detail {

void Mask::Reset(const RectI& area) {
  area_ = area.empty() ? RectI{area.x, area.y, 0, 0} : area;
  std::size_t size = static_cast<std::size_t>(area_.width) * static_cast<std::size_t>(area_.height);
  if (data_.size() < size) data_.resize(size);
  std::fill_n(data_.begin(), size, std::uint8_t{0});
}

void Mask::CopyFrom(const Mask& other) {
  RectI r = area_.Intersect(other.area());
  for (int y = r.y; y < r.bottom(); ++y) {
    // Each side subtracts its own left edge, since the two masks may start at different x.
    std::memcpy(Row(y) + (r.x - area_.x), other.Row(y) + (r.x - other.area().x), static_cast<std::size_t>(r.width));
  }
}

}  // namespace engine::art::detail
