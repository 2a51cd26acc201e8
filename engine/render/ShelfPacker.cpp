#include "engine/render/ShelfPacker.h"

namespace engine {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding < 0 ? 0 : padding) {}

void ShelfPacker::Reset() {
  nextY_ = 0;
  shelves_.clear();
}

bool ShelfPacker::Insert(int width, int height, art::RectI& out) {
  if (width <= 0 || height <= 0) {
    out = {0, 0, 0, 0};
    return true;
  }
  const int w = width + padding_;
  const int h = height + padding_;
  // The lowest shelf that is tall enough and wide enough wastes least.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    if (s.height >= h && width_ - s.x >= w && (best == nullptr || s.height < best->height)) best = &s;
  }
  if (best == nullptr) {
    // Round shelf heights up so glyphs of similar sizes share them.
    int shelfHeight = (h + 3) / 4 * 4;
    if (shelfHeight > height_ - nextY_) shelfHeight = height_ - nextY_;
    if (w > width_ || shelfHeight < h) return false;
    shelves_.push_back({nextY_, shelfHeight, 0});
    nextY_ += shelfHeight;
    best = &shelves_.back();
  }
  out = {best->x, best->y, width, height};
  best->x += w;
  return true;
}

}  // namespace engine
