#pragma once
#include <cstdint>
#include <vector>

#include "engine/art/RectI.h"

namespace engine::art::detail {

// 8-bit coverage over a rectangle of the target image (device pixels). The buffer
// only grows, so a mask reused across shapes stops allocating once warm.
class Mask {
 public:
  // Covers area with zero coverage.
  void Reset(const RectI& area);
  // Moves the coverage by whole pixels (a shadow's offset).
  void Move(int dx, int dy) { area_ = area_.Translated(dx, dy); }
  // Copies other's coverage into this mask where they overlap.
  void CopyFrom(const Mask& other);

  const RectI& area() const { return area_; }
  bool empty() const { return area_.empty(); }
  // Row at device y; x indexes from area().x.
  std::uint8_t* Row(int y) { return data_.data() + Offset(y); }
  const std::uint8_t* Row(int y) const { return data_.data() + Offset(y); }
  // Coverage at a device pixel, zero outside the area.
  std::uint8_t Get(int x, int y) const { return area_.Contains(x, y) ? Row(y)[x - area_.x] : 0; }
  std::uint8_t* data() { return data_.data(); }
  const std::uint8_t* data() const { return data_.data(); }

 private:
  std::size_t Offset(int y) const {
    return static_cast<std::size_t>(y - area_.y) * static_cast<std::size_t>(area_.width);
  }

  RectI area_;
  std::vector<std::uint8_t> data_;
};

}  // namespace engine::art::detail
