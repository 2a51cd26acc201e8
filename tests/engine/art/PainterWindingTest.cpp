/*
 * Checks which pixels count as inside when outlines are notched, nested or cross themselves, and
 * then how curved paths are filled and stroked. White is drawn on a transparent image, so the
 * alpha read by AlphaAt is the coverage. The parameterised tests draw the same geometry under both
 * fill rules, and only the expected centre differs. NonZero fills wherever the signed crossings do
 * not cancel out, while EvenOdd fills where their count is odd.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/art/Painter.h"
#include "engine/art/Path.h"

namespace engine::art {
namespace {

int AlphaAt(const Image& img, int x, int y) { return img.At(x, y).a; }

// An outline with a notch: the notch must stay empty under either rule.
const std::vector<Vector2> kNotched = {{8, 8}, {56, 8}, {56, 56}, {40, 56}, {40, 24}, {24, 24}, {24, 56}, {8, 56}};

// Five points joined every second one: the centre pentagon is wound twice.
std::vector<Vector2> Pentagram(Vector2 c, float r) {
  std::vector<Vector2> pts;
  for (int i = 0; i < 5; ++i) {
    // Starts at -90 degrees, which is the top because y points down, and advances 144 degrees a
    // step, two fifths of a turn. The corners of the pentagon are thus visited in the order 0, 2,
    // 4, 1, 3.
    float a = -1.5707963f + static_cast<float>(i) * 2.0f * 2.0f * 3.14159265f / 5.0f;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

struct WindingCase {
  const char* name;
  FillRule rule;
  bool centreFilled;
};

class ArtSelfOverlap : public ::testing::TestWithParam<WindingCase> {};

TEST_P(ArtSelfOverlap, PentagramCentreFollowsTheRule) {
  Image img(64, 64);
  Painter(img).FillPolygon(Pentagram({32, 32}, 28), Color::white(), GetParam().rule);
  // The centre has winding 2: not zero, so NonZero fills it, but even, so EvenOdd leaves it empty.
  EXPECT_EQ(AlphaAt(img, 32, 32), GetParam().centreFilled ? 255 : 0);
  EXPECT_EQ(AlphaAt(img, 31, 8), 255) << "top point is once-wound under both rules";
}

TEST_P(ArtSelfOverlap, NestedCirclesOfOneDirection) {
  Path path;
  // Both circles run the same way, so inside radius 10 the windings add up to 2, and between the
  // radii the winding is 1.
  path.AddCircle({32, 32}, 24).AddCircle({32, 32}, 10);
  Image img(64, 64);
  Painter(img).FillPath(path, Color::white(), GetParam().rule);
  EXPECT_EQ(AlphaAt(img, 32, 32), GetParam().centreFilled ? 255 : 0);
  // This pixel is about 16.5 from the centre, inside the band between radii 10 and 24. The next
  // one, at 27.5, is outside both circles.
  EXPECT_EQ(AlphaAt(img, 32, 15), 255);
  EXPECT_EQ(AlphaAt(img, 32, 4), 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, ArtSelfOverlap,
                         ::testing::Values(WindingCase{"non_zero", FillRule::NonZero, true},
                                           WindingCase{"even_odd", FillRule::EvenOdd, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ArtWinding, ConcaveNotchStaysEmpty) {
  // The outline never crosses itself, so both rules must agree. Row 40 meets edges at x 8, 24, 40
  // and 56, giving two filled legs with the notch between them.
  for (FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
    Image img(64, 64);
    Painter(img).FillPolygon(kNotched, Color::white(), rule);
    EXPECT_EQ(AlphaAt(img, 32, 40), 0) << "inside the notch";
    EXPECT_EQ(AlphaAt(img, 16, 40), 255) << "left leg";
    EXPECT_EQ(AlphaAt(img, 48, 40), 255) << "right leg";
    EXPECT_EQ(AlphaAt(img, 32, 16), 255) << "bridge";
    // The leg ends exactly at x 24, so column 23 is wholly covered and column 24 not at all, with
    // no soft pixel between.
    EXPECT_EQ(AlphaAt(img, 23, 40), 255) << "edges on pixel borders stay crisp";
    EXPECT_EQ(AlphaAt(img, 24, 40), 0) << "edges on pixel borders stay crisp";
  }
}

TEST(ArtWinding, OppositeDirectionCutsAHoleUnderNonZero) {
  Path path;
  // The inner circle counts -1 against the outer circle's +1, so the winding in the middle is 0
  // and even NonZero leaves a hole.
  path.AddCircle({32, 32}, 24).AddCircle({32, 32}, 10, /*counterClockwise=*/true);
  Image img(64, 64);
  Painter(img).FillPath(path, Color::white(), FillRule::NonZero);
  EXPECT_EQ(AlphaAt(img, 32, 32), 0);
  EXPECT_EQ(AlphaAt(img, 32, 15), 255);
}

TEST(ArtWinding, PolygonEdgesAreExactAlongScanlines) {
  // A vertical edge at x = 20.25 leaves three quarters of column 20 uncovered.
  Image img(40, 8);
  Painter(img).FillPolygon({{20.25f, 0}, {40, 0}, {40, 8}, {20.25f, 8}}, Color::white());
  // The polygon covers x 20.25..21 of this column, and 0.75 * 255 is 191.25.
  EXPECT_NEAR(AlphaAt(img, 20, 4), 191, 2);
  EXPECT_EQ(AlphaAt(img, 19, 4), 0);
  EXPECT_EQ(AlphaAt(img, 21, 4), 255);
}

TEST(ArtPaths, CurvesAreFlattenedSmoothly) {
  // A path circle and the analytic circle must agree to within anti-aliasing.
  Path path;
  path.AddCircle({32, 32}, 20);
  Image fromPath(64, 64), analytic(64, 64);
  Painter(fromPath).FillPath(path, Color::white());
  Painter(analytic).FillCircle({32, 32}, 20, Color::white());
  int worst = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) worst = std::max(worst, std::abs(fromPath.At(x, y).a - analytic.At(x, y).a));
  // A difference of 40 is about 16 percent of one pixel's coverage. It leaves room for two ways of
  // estimating edges, but not for visibly flat segments.
  EXPECT_LE(worst, 40);
}

TEST(ArtPaths, ArcsRoundRectsAndStrokes) {
  Path rounded;
  rounded.AddRoundRect({8, 8, 48, 48}, 12);
  Image filled(64, 64);
  Painter(filled).FillPath(rounded, Color::white());
  EXPECT_EQ(AlphaAt(filled, 8, 8), 0);
  EXPECT_EQ(AlphaAt(filled, 32, 32), 255);
  EXPECT_EQ(AlphaAt(filled, 8, 32), 255);

  Path open;
  // The curve does not reach its control point at y 0. Halfway along, y is 0.25 * 32.5 + 0.5 * 0 +
  // 0.25 * 32.5 = 16.25, which is why the apex is probed in row 16.
  open.MoveTo({8, 32.5f}).QuadTo({32, 0}, {56, 32.5f});
  Image stroked(64, 64);
  Painter(stroked).StrokePath(open, 3, Color::white());
  EXPECT_GT(AlphaAt(stroked, 32, 16), 200) << "apex of the curve";
  // A closing line would run along y 32.5, straight through this pixel.
  EXPECT_EQ(AlphaAt(stroked, 32, 32), 0) << "open path: no closing line";
  EXPECT_GT(AlphaAt(stroked, 8, 32), 100) << "round cap at the start";
}

}  // namespace
}  // namespace engine::art
