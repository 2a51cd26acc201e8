#pragma once
#include <vector>

#include "engine/art/RectI.h"

namespace engine {

// Places rectangles one at a time on a page in shelves (rows), for caches that
// grow while the game runs, such as the glyph atlas. Each rectangle keeps
// `padding` free pixels to its right and below.
class ShelfPacker {
 public:
  ShelfPacker(int width, int height, int padding);

  // False when the page has no room left for it.
  bool Insert(int width, int height, art::RectI& out);
  void Reset();

 private:
  struct Shelf {
    int y;
    int height;
    int x;
  };
  int width_;
  int height_;
  int padding_;
  int nextY_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace engine
