/*
 * Checks the packing of sprites onto atlas pages, first as rectangles and then as pixels. Layout
 * takes sizes and returns one entry per input, with a page and a rectangle, while Build does the
 * same for images and draws them. Random but repeatable sizes are run through several option sets
 * to test the rules that hold for any layout: nothing overlaps, borders stay on the page and equal
 * input gives an equal result. Small hand-made cases then cover exact fits, refusals and the
 * copied edges.
 */
#include "engine/art/AtlasPacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace engine::art {
namespace {

std::vector<SizeI> RandomSizes(unsigned seed, int count, int maxSide) {
  // A fixed seed repeats the same sizes on each run with a given standard library. Another library
  // may spread the numbers differently, so no test relies on particular sizes.
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> side(1, maxSide);
  std::vector<SizeI> sizes;
  for (int i = 0; i < count; ++i) sizes.push_back({side(rng), side(rng)});
  return sizes;
}

// Pixels of clear space between two rectangles (negative when they overlap).
int Gap(const RectI& a, const RectI& b) {
  // Rectangles are apart as soon as one axis separates them, so the largest of the four distances
  // counts. With one ending at x = 10 and the other starting at 14 in the same rows, the y
  // distances are negative and the result is 4.
  return std::max({b.x - a.right(), a.x - b.right(), b.y - a.bottom(), a.y - b.bottom()});
}

struct PackCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  AtlasOptions options;
  int count;
  int maxSide;
};

class ArtAtlasPacking : public ::testing::TestWithParam<PackCase> {};

TEST_P(ArtAtlasPacking, NeverOverlapsAndKeepsPadding) {
  const PackCase& c = GetParam();
  std::vector<SizeI> sizes = RandomSizes(20240611, c.count, c.maxSide);
  AtlasPacker packer(c.options);
  Result<AtlasLayout> layout = packer.Layout(sizes);
  ASSERT_TRUE(layout.ok()) << layout.error();
  ASSERT_EQ(layout->entries.size(), sizes.size());
  // An entry's rectangle leaves out its extruded border. Two neighbours each bring a border, with
  // the padding between them: padding 2 and extrusion 1 need a gap of 4.
  const int e = c.options.extrude, minGap = 2 * e + c.options.padding;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const AtlasEntry& a = layout->entries[i];
    // The random sides are at least 1, so no sprite may be given page -1, the mark of an empty
    // input.
    ASSERT_GE(a.page, 0);
    ASSERT_LT(a.page, static_cast<int>(layout->pages.size()));
    const SizeI page = layout->pages[static_cast<std::size_t>(a.page)];
    ASSERT_LE(page.width, c.options.maxPageSize);
    ASSERT_LE(page.height, c.options.maxPageSize);
    EXPECT_EQ(a.rect.width, sizes[i].width);
    EXPECT_EQ(a.rect.height, sizes[i].height);
    // Cutting the bordered rectangle to the page must change nothing, which means it lies fully
    // inside. The extra parentheses keep the macro from splitting its argument at the commas in
    // the braces.
    EXPECT_TRUE((RectI{0, 0, page.width, page.height}.Intersect(a.rect.Expanded(e)) == a.rect.Expanded(e)))
        << "sprite " << i << " and its border lie on the page";
    for (std::size_t j = i + 1; j < sizes.size(); ++j) {
      const AtlasEntry& b = layout->entries[j];
      // Positions can be compared only between sprites on the same page.
      if (b.page != a.page) continue;
      ASSERT_GE(Gap(a.rect, b.rect), minGap) << "sprites " << i << " and " << j;
    }
  }
}

TEST_P(ArtAtlasPacking, SameInputSameLayout) {
  const PackCase& c = GetParam();
  std::vector<SizeI> sizes = RandomSizes(99, c.count, c.maxSide);
  AtlasPacker packer(c.options);
  // The same packer is used twice, so this also shows that one layout leaves nothing behind that
  // alters the next.
  Result<AtlasLayout> first = packer.Layout(sizes), second = packer.Layout(sizes);
  ASSERT_TRUE(first.ok() && second.ok());
  ASSERT_EQ(first->pages, second->pages);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(first->entries[i].page, second->entries[i].page);
    EXPECT_EQ(first->entries[i].rect, second->entries[i].rect);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, ArtAtlasPacking,
    ::testing::Values(PackCase{"default_one_page", {}, 500, 48}, PackCase{"many_pages", {256, 2, 1}, 400, 64},
                      PackCase{"odd_padding", {200, 1, 0}, 300, 40}, PackCase{"wide_border", {300, 0, 2}, 300, 30},
                      PackCase{"power_of_two", {512, 2, 1, true}, 200, 70}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ArtAtlasPacker, EqualCellsFillAPageCompletely) {
  // 30 + 2 x 1 extrusion = 32: sixty-four of them tile a 256 page exactly.
  std::vector<SizeI> sizes(64, SizeI{30, 30});
  Result<AtlasLayout> layout = AtlasPacker({256, 0, 1}).Layout(sizes);
  ASSERT_TRUE(layout.ok());
  // Eight rows of eight cells leave no room to spare, so any wasted strip would force a second
  // page.
  ASSERT_EQ(layout->pages.size(), 1u);
  EXPECT_EQ(layout->pages[0], (SizeI{256, 256}));
}

TEST(ArtAtlasPacker, RejectsWhatCannotFitAndSkipsEmptyInputs) {
  std::vector<SizeI> sizes = {{10, 10}, {0, 5}, {300, 10}};
  Result<AtlasLayout> layout = AtlasPacker({256, 2, 1}).Layout(sizes);
  ASSERT_FALSE(layout.ok());
  // One sprite that cannot fit fails the whole layout, and the message names it by its index
  // counted from zero.
  EXPECT_NE(layout.error().find("sprite 2"), std::string::npos) << layout.error();

  sizes.pop_back();
  layout = AtlasPacker({256, 2, 1}).Layout(sizes);
  ASSERT_TRUE(layout.ok());
  // An input without area is no error. It keeps its place in the list, so entries still line up
  // with the inputs.
  EXPECT_EQ(layout->entries[1].page, -1);
  EXPECT_TRUE(layout->entries[1].rect.empty());
  // Exactly the page size fits when the border does.
  EXPECT_TRUE(AtlasPacker({64, 4, 1}).Layout(std::vector<SizeI>{{62, 62}}).ok());
  // 63 plus a border of 1 on each side is 65, one too many, while 62 comes to exactly 64. The
  // padding of 4 is not needed at the page edge.
  EXPECT_FALSE(AtlasPacker({64, 4, 1}).Layout(std::vector<SizeI>{{63, 62}}).ok());
}

TEST(ArtAtlasPacker, BuildCopiesPixelsAndExtrudesEdges) {
  std::vector<Image> images;
  for (int i = 0; i < 12; ++i) {
    // Red tells the images apart, green the column and blue the row, so a shifted or swapped pixel
    // is noticed. The largest values are 220, 150 and 180, which fit in a byte. The smallest image
    // is 5 by 7, so the offsets 2 and 3 used below lie inside each one.
    Image img(5 + i, 7);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        img.At(x, y) = {static_cast<std::uint8_t>(i * 20), static_cast<std::uint8_t>(x * 10),
                        static_cast<std::uint8_t>(y * 30), 255};
    images.push_back(img);
  }
  const int e = 2;
  Result<Atlas> atlas = AtlasPacker({128, 1, e}).Build(images);
  ASSERT_TRUE(atlas.ok()) << atlas.error();
  for (std::size_t i = 0; i < images.size(); ++i) {
    const AtlasEntry& entry = atlas->entries[i];
    const Image& page = atlas->pages[static_cast<std::size_t>(entry.page)];
    const Image& src = images[i];
    EXPECT_EQ(page.Crop(entry.rect), src) << "sprite " << i;
    const RectI r = entry.rect;
    // Each ring of the border repeats the nearest edge pixel. right() and bottom() are one past
    // the last pixel, hence the -1.
    for (int k = 1; k <= e; ++k) {
      EXPECT_EQ(page.At(r.x - k, r.y + 3), src.At(0, 3));
      EXPECT_EQ(page.At(r.right() - 1 + k, r.y + 3), src.At(src.width() - 1, 3));
      EXPECT_EQ(page.At(r.x + 2, r.y - k), src.At(2, 0));
      EXPECT_EQ(page.At(r.x + 2, r.bottom() - 1 + k), src.At(2, src.height() - 1));
      EXPECT_EQ(page.At(r.x - k, r.y - k), src.At(0, 0)) << "corners take the corner pixel";
    }
  }
  // The padding between sprites stays clear.
  const Image& page = atlas->pages[0];
  // The source pixels are opaque, so a pixel with zero alpha is one that no sprite or border was
  // drawn on.
  int clear = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) clear += page.At(x, y).a == 0 ? 1 : 0;
  EXPECT_GT(clear, 0);
}

}  // namespace
}  // namespace engine::art
