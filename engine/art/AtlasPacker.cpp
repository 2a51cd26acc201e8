/*
 * Places rectangles on pages first and paints pictures into them second. Layout works on sizes
 * alone: it takes them tallest first, offers each to the open skyline pages in turn and opens
 * another page when none accepts it. Build derives the sizes from the images, calls Layout,
 * allocates the pages and has Extrude copy each picture in. Entries are stored by input index, so
 * the sorting does not show in the result.
 */
#include "engine/art/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/art/detail/Skyline.h"

namespace engine::art {
namespace {

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

// Returns indices rather than sorted sizes, so Layout can write each result to its input's slot.
// The stable sort keeps equal sizes in input order, which makes the layout repeatable.
std::vector<std::size_t> TallestFirst(std::span<const SizeI> sizes) {
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
    return sizes[a].width > sizes[b].width;
  });
  return order;
}

}  // namespace

AtlasPacker::AtlasPacker(AtlasOptions options) : options_(options) {
  options_.maxPageSize = std::max(1, options_.maxPageSize);
  options_.padding = std::max(0, options_.padding);
  options_.extrude = std::max(0, options_.extrude);
}

Result<AtlasLayout> AtlasPacker::Layout(std::span<const SizeI> sizes) const {
  const int e = options_.extrude, pad = options_.padding, max = options_.maxPageSize;
  // Each sprite takes a cell of itself, its extruded border and the gap to its right
  // and below; the gap may hang over the page's far edges.
  const SizeI cellArea{max + pad, max + pad};
  AtlasLayout layout;
  // Entries start with page -1, and the empty sizes skipped below keep it.
  layout.entries.resize(sizes.size());
  std::vector<detail::Skyline> pages;
  for (std::size_t i : TallestFirst(sizes)) {
    const SizeI s = sizes[i];
    if (s.empty()) continue;
    // With extrude 1 and padding 2, a 10x6 sprite takes a 14x10 cell.
    const int cw = s.width + 2 * e + pad, ch = s.height + 2 * e + pad;
    // Rejecting oversized cells here is what lets the insert into a fresh page below be
    // dereferenced without another test.
    if (cw > cellArea.width || ch > cellArea.height) {
      return Error{"sprite " + std::to_string(i) + " (" + std::to_string(s.width) + "x" + std::to_string(s.height) +
                   ") does not fit in a " + std::to_string(max) + "x" + std::to_string(max) + " atlas page"};
    }
    std::optional<RectI> cell;
    std::size_t page = 0;
    // The increment still runs after a successful insert, so page ends one past the page that took
    // the cell. The new-page branch sets it the same way, and the entry subtracts one.
    for (; page < pages.size() && !cell; ++page) cell = pages[page].Insert(cw, ch);
    if (!cell) {
      pages.emplace_back(cellArea);
      cell = pages.back().Insert(cw, ch);
      page = pages.size();
    }
    layout.entries[i] = {static_cast<int>(page - 1), {cell->x + e, cell->y + e, s.width, s.height}};
  }
  for (const detail::Skyline& page : pages) {
    // Cells carry their gap on the right and below, so the last gap is cut off the page.
    SizeI used{std::max(1, page.used().width - pad), std::max(1, page.used().height - pad)};
    // The size limit wins over the rounding: with a limit of 1500, a used width of 1100 becomes
    // 1500, not 2048.
    if (options_.powerOfTwo) used = {std::min(max, NextPowerOfTwo(used.width)), std::min(max, NextPowerOfTwo(used.height))};
    layout.pages.push_back(used);
  }
  return layout;
}

Result<Atlas> AtlasPacker::Build(std::span<const Image> images) const {
  std::vector<const Image*> pointers;
  pointers.reserve(images.size());
  for (const Image& image : images) pointers.push_back(&image);
  return Build(std::span<const Image* const>(pointers));
}

Result<Atlas> AtlasPacker::Build(std::span<const Image* const> images) const {
  std::vector<SizeI> sizes;
  sizes.reserve(images.size());
  // A null pointer counts as an empty size, so its entry keeps page -1 and the copy loop skips it
  // before dereferencing.
  for (const Image* image : images) sizes.push_back(image ? SizeI{image->width(), image->height()} : SizeI{});
  Result<AtlasLayout> layout = Layout(sizes);
  if (!layout.ok()) return Error{layout.error()};
  Atlas atlas;
  for (SizeI size : layout->pages) atlas.pages.emplace_back(size.width, size.height);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const AtlasEntry& entry = layout->entries[i];
    if (entry.page < 0) continue;
    Extrude(atlas.pages[static_cast<std::size_t>(entry.page)], *images[i], entry.rect, options_.extrude);
  }
  atlas.entries = std::move(layout->entries);
  return atlas;
}

// Copies image into rect and repeats its outermost pixels `extrude` times outward.
void AtlasPacker::Extrude(Image& page, const Image& image, const RectI& rect, int extrude) {
  RectI grown = rect.Expanded(extrude).Intersect(page.bounds());
  for (int y = grown.y; y < grown.bottom(); ++y) {
    // Clamping repeats the edges: one row above rect gives index -1, which reads row 0. Where both
    // axes clamp, the corner pixel is repeated.
    const Pixel* src = image.Row(std::clamp(y - rect.y, 0, image.height() - 1));
    Pixel* dst = page.Row(y);
    for (int x = grown.x; x < grown.right(); ++x) dst[x] = src[std::clamp(x - rect.x, 0, image.width() - 1)];
  }
}

}  // namespace engine::art
