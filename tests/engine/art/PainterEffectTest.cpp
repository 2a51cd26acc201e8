/*
 * Draws shadows, inner shadows and blurs onto small transparent images and checks single pixels
 * against positions worked out by hand. The painter tests queue an effect, fill one shape and then
 * probe inside, beside and beyond it. The blur tests leave the painter out and run
 * detail::GaussianBlur directly on a detail::Mask. Both sides meet in Extent, which gives the
 * blur's reach in pixels and so decides where ink may appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/art/Painter.h"
#include "engine/art/detail/GaussianBlur.h"

namespace engine::art {
namespace {

const Color kShadow = Color::Bytes(0, 0, 0, 200);

TEST(ArtShadows, SpreadAroundTheOffsetShape) {
  Image img(64, 64);
  const float blur = 8.0f;
  Painter(img).Shadow({0, 6}, blur, kShadow).FillRect({24, 24, 16, 16}, Color::white());
  const int extent = detail::GaussianBlur::Extent(blur);
  ASSERT_GT(extent, 0);
  EXPECT_EQ(img.At(32, 32), (Pixel{255, 255, 255, 255})) << "the shape covers its own shadow";
  // The shape ends at y 40 and its shadow at y 46, so row 43 shows shadow alone. Row 22 is just
  // above the shape but 8 pixels above the shadow's top at y 30.
  Pixel below = img.At(32, 43);
  EXPECT_EQ(below.r, 0);
  EXPECT_GT(below.a, 60);
  EXPECT_LT(below.a, 200) << "blurred, not a hard copy";
  EXPECT_GT(below.a, img.At(32, 22).a) << "offset down: more shadow below than above";
  // Nothing beyond the blur's reach from the offset shape (x 24..40, y 30..46).
  EXPECT_EQ(img.At(32, 46 + extent).a, 0);
  // Column 24 is itself covered, so the reach ends at 24 - extent and one more pixel is needed.
  // Row 46 is already the first uncovered row, so the check below the shape needs no extra pixel.
  EXPECT_EQ(img.At(24 - extent - 1, 38).a, 0);
  EXPECT_GT(img.At(24 - extent / 2, 38).a, 0);
}

TEST(ArtShadows, ShadowOnlyForTheNextShape) {
  Image img(64, 64);
  Painter p(img);
  p.Shadow({0, 6}, 4, kShadow).FillRect({4, 4, 8, 8}, Color::white());
  // Pixel (44, 15) sits under this rect exactly as (8, 15) sits under the first, so a shadow that
  // stayed active would show there.
  p.FillRect({40, 4, 8, 8}, Color::white());
  EXPECT_GT(img.At(8, 15).a, 0);
  EXPECT_EQ(img.At(44, 15).a, 0);
}

// The name also becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct EdgeCase {
  const char* name;
  Vector2 center;
  Vector2 offset;
  float blur;
};

class ArtShadowAtBorders : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ArtShadowAtBorders, StaysInsideTheImageAndTheClip) {
  const EdgeCase& c = GetParam();
  Image img(48, 48);
  Painter p(img);
  p.ClipRect({8, 8, 32, 32});
  p.Shadow(c.offset, c.blur, kShadow).InnerShadow({2, 2}, c.blur, kShadow).FillCircle(c.center, 14, Color::white());
  RectI drawn = img.OpaqueBounds();
  if (!drawn.empty()) {
    // The intersection equals drawn only if drawn lies wholly within the clip. An empty result
    // passes, since a shape far outside may leave no ink.
    EXPECT_EQ(drawn.Intersect({8, 8, 32, 32}), drawn) << c.name;
  }
}

// In off_left the circle spans x -34..-6, and its shadow, moved by 30, spans -4..24 and crosses
// the clip's left edge at 8. In huge_blur the radius is far larger than the image.
INSTANTIATE_TEST_SUITE_P(
    Borders, ArtShadowAtBorders,
    ::testing::Values(EdgeCase{"top_left_corner", {0, 0}, {-6, -6}, 20}, EdgeCase{"off_left", {-20, 24}, {30, 0}, 12},
                      EdgeCase{"bottom_right", {47, 47}, {8, 8}, 40}, EdgeCase{"far_away", {500, -500}, {0, 0}, 60},
                      EdgeCase{"huge_blur", {24, 24}, {0, 3}, 400}, EdgeCase{"no_blur", {24, 24}, {3, 3}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ArtShadows, ShadowFromOutsideTheClipStillFalls) {
  // The shape lies left of the clip; its shadow, moved right, lands inside.
  Image img(64, 16);
  Painter p(img);
  p.ClipRect({32, 0, 32, 16});
  // The shadow covers x 36..48, so skipping the whole draw because the shape misses the clip would
  // lose it.
  p.Shadow({20, 0}, 2, kShadow).FillRect({16, 4, 12, 8}, Color::white());
  EXPECT_GT(img.At(40, 8).a, 150);
  EXPECT_EQ(img.At(20, 8).a, 0);
}

TEST(ArtInnerEffects, DarkenTheRimAndStayInside) {
  Image img(64, 64);
  Painter(img).InnerShadow({0, 0}, 8, Color::black()).FillRect({8, 8, 48, 48}, Color::white());
  EXPECT_EQ(img.At(32, 32), (Pixel{255, 255, 255, 255})) << "far from the rim";
  EXPECT_LT(img.At(9, 32).r, 200) << "darkened near the rim";
  EXPECT_LT(img.At(9, 32).r, img.At(14, 32).r) << "fades inward";
  EXPECT_EQ(img.At(5, 32).a, 0) << "does not leak outside";
}

TEST(ArtInnerEffects, OffsetInnerShadowFallsOnOneSide) {
  Image img(64, 64);
  // The circle spans y 12..52, so rows 14 and 49 are equally deep inside it, and only the offset
  // can make them differ.
  Painter(img).InnerShadow({0, 6}, 4, Color::black()).FillCircle({32, 32}, 20, Color::white());
  EXPECT_LT(img.At(32, 14).r, img.At(32, 49).r) << "light from below leaves the top edge in shade";
}

TEST(ArtGaussianBlur, KeepsCoverageAndReach) {
  for (float radius : {1.0f, 3.0f, 8.0f, 17.0f}) {
    const int extent = detail::GaussianBlur::Extent(radius);
    detail::Mask mask;
    // The extra 2 pixels leave a border that the blur must not reach, which the loop below checks
    // for zeros.
    mask.Reset(RectI{0, 0, 40, 40}.Expanded(extent + 2));
    long before = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // Row takes y in mask coordinates, but its pointer starts at area().x. With area().x at
        // -10, x = 0 is index 10.
        mask.Row(y)[x - mask.area().x] = 255;
        before += 255;
      }
    detail::GaussianBlur blur;
    blur.Apply(mask, radius);
    long after = 0;
    const RectI& a = mask.area();
    for (int y = a.y; y < a.bottom(); ++y)
      for (int x = a.x; x < a.right(); ++x) {
        int v = mask.Get(x, y);
        after += v;
        bool reachable = x >= -extent && x < 40 + extent && y >= -extent && y < 40 + extent;
        if (!reachable) {
          ASSERT_EQ(v, 0) << "radius " << radius << " at " << x << "," << y;
        }
      }
    EXPECT_NEAR(static_cast<double>(after), static_cast<double>(before), before * 0.01) << "radius " << radius;
    // With a reach of 19 or less, everything that feeds pixel (20, 20) lies inside the 40 pixel
    // square.
    if (extent < 20) {
      EXPECT_EQ(mask.Get(20, 20), 255) << "a wide solid area stays solid, radius " << radius;
    }
  }
}

// A blurred square against the exact Gaussian of a square (a product of two
// differences of normal distribution functions), at every pixel.
TEST(ArtGaussianBlur, CloseToTheTrueGaussian) {
  for (float radius : {1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 12.0f, 20.0f, 40.0f, 70.0f}) {
    const float sigma = radius / 2;
    const int extent = detail::GaussianBlur::Extent(radius);
    const int side = 30;
    detail::Mask mask;
    mask.Reset(RectI{0, 0, side, side}.Expanded(extent + 2));
    // area().x is negative here, so subtracting it moves the pointer forward to column 0.
    for (int y = 0; y < side; ++y) std::fill_n(mask.Row(y) - mask.area().x, side, std::uint8_t{255});
    detail::GaussianBlur().Apply(mask, radius);
    auto phi = [&](double v) { return 0.5 * std::erfc(-v / (sigma * std::sqrt(2.0))); };
    // Share of a Gaussian centred on pixel p that falls within 0..side. For sigma 1 and p = -1 it
    // is phi(30.5) - phi(0.5), about 0.31.
    auto along = [&](int p) { return phi(side - (p + 0.5)) - phi(0 - (p + 0.5)); };
    int worst = 0;
    const RectI& a = mask.area();
    for (int y = a.y; y < a.bottom(); ++y)
      for (int x = a.x; x < a.right(); ++x) {
        int exact = static_cast<int>(std::lround(255.0 * along(x) * along(y)));
        worst = std::max(worst, std::abs(exact - mask.Get(x, y)));
      }
    EXPECT_LE(worst, 8) << "radius " << radius << " (working scale " << detail::GaussianBlur::Scale(radius) << ")";
  }
  EXPECT_EQ(detail::GaussianBlur::Extent(0.0f), 0);
}

}  // namespace
}  // namespace engine::art
