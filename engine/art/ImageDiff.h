#pragma once
#include "engine/art/Image.h"

namespace engine::art {

// How far two pictures are apart, for golden-image tests. Channel differences are
// absolute, in 0..255, over R, G, B and A of every pixel.
struct ImageDiff {
  bool sameSize = false;
  int maxChannel = 0;         // largest single channel difference
  double meanChannel = 0.0;   // mean over all channels of all pixels
  int differingPixels = 0;    // pixels with any channel differing by more than the threshold

  // Images of different sizes compare as sameSize == false with maxChannel 255.
  static ImageDiff Compare(const Image& a, const Image& b, int threshold = 0);

  // True when sizes match and no channel differs by more than maxChannelTolerance.
  bool Within(int maxChannelTolerance) const { return sameSize && maxChannel <= maxChannelTolerance; }
};

}  // namespace engine::art
