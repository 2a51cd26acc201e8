#pragma once
#include <span>
#include <vector>

#include "engine/art/Image.h"
#include "engine/art/RectI.h"
#include "engine/art/Result.h"
#include "engine/art/SizeI.h"

namespace engine::art {

struct AtlasOptions {
  int maxPageSize = 2048;   // pages are at most this wide and high
  int padding = 2;          // transparent pixels between neighbours' extruded borders
  int extrude = 1;          // edge pixels repeated outward, against bleeding when filtered
  bool powerOfTwo = false;  // round page sizes up to powers of two
};

// Where one input landed: its page and its own pixels (without the extruded
// border). Empty inputs get page -1 and an empty rect.
struct AtlasEntry {
  int page = -1;
  RectI rect;
};

struct AtlasLayout {
  std::vector<AtlasEntry> entries;  // one per input, in input order
  std::vector<SizeI> pages;
};

struct Atlas {
  std::vector<AtlasEntry> entries;
  std::vector<Image> pages;
};

// Packs many small pictures into as few pages as it can with skyline packing,
// tallest first. The same inputs always give the same layout. Any two sprites'
// rects are at least 2 * extrude + padding apart, and at least extrude from the
// page edge.
class AtlasPacker {
 public:
  explicit AtlasPacker(AtlasOptions options = {});

  const AtlasOptions& options() const { return options_; }

  // Fails, naming the input, when something cannot fit even on an empty page.
  Result<AtlasLayout> Layout(std::span<const SizeI> sizes) const;
  Result<Atlas> Build(std::span<const Image> images) const;
  Result<Atlas> Build(std::span<const Image* const> images) const;

 private:
  static void Extrude(Image& page, const Image& image, const RectI& rect, int extrude);

  AtlasOptions options_;
};

}  // namespace engine::art
