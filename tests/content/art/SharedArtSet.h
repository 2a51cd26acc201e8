#pragma once
#include "content/art/ArtSet.h"

namespace art_test {

// The whole art set, built once for the test program: building is the slow part.
inline const Vellmora::content::ArtSet& SharedArtSet() {
  static const Vellmora::content::ArtSet set = Vellmora::content::ArtSet::Build();
  return set;
}

// Share of pixels with some opacity.
inline double Coverage(const engine::art::Image& img) {
  long opaque = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) opaque += img.At(x, y).a > 24 ? 1 : 0;
  return img.empty() ? 0.0 : static_cast<double>(opaque) / (static_cast<double>(img.width()) * img.height());
}

}  // namespace art_test
