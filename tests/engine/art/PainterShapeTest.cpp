/*
 * Draws each kind of shape in white on a transparent 64 by 64 image and checks alpha at chosen
 * pixels, inside, on and just outside the edges. ShapeCases builds a table that pairs a drawing
 * callback with its probes, and one parameterised test runs the callback and then walks the
 * probes. A separate test passes empty, negative, infinite and NaN geometry and expects the image
 * to stay untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/art/Painter.h"

namespace engine::art {
namespace {

// Coverage shows as alpha when opaque white is drawn onto a transparent image.
struct Probe {
  int x, y;
  int lo, hi;  // expected alpha range
};

constexpr int kFull = 255;
// The bands leave room for rounding and approximate edge coverage. Half is for pixels whose centre
// lies on the edge, where alpha should be near 127.
Probe Full(int x, int y) { return {x, y, 250, 255}; }
Probe Empty(int x, int y) { return {x, y, 0, 5}; }
Probe Half(int x, int y) { return {x, y, 105, 150}; }

// The callback gets a fresh painter, so a case can call whichever drawing method it needs with its
// own arguments.
struct ShapeCase {
  const char* name;
  std::function<void(Painter&)> draw;
  std::vector<Probe> probes;
};

const Color kWhite = Color::white();

// Many shapes are centred on 32.5 so that a whole radius ends on a pixel centre. The circle of
// radius 10 ends at 42.5, which makes pixel 41 full, 42 half and 43 empty. Strokes are centred on
// the outline: width 4 on the edge at x 8 covers 6..10. Angles start at the right and grow towards
// the bottom, as y points down, so the pie from 0 to 90 fills the lower right quarter.
std::vector<ShapeCase> ShapeCases() {
  // Some probes exist to tell two behaviours apart. A radius of 100 on a rect 20 high must shrink
  // to 10, leaving (9, 9) empty and (10, 18) full. The closing line of the stroked polygon runs
  // from (56, 56) to (8, 8.5) and passes through pixel (32, 32), so that pixel is empty in the
  // open case and full in the closed one.
  return {
      {"rect_half_pixel_edges", [](Painter& p) { p.FillRect({8.5f, 8.0f, 20.0f, 20.0f}, kWhite); },
       {Half(8, 15), Full(9, 15), Empty(7, 15), Full(18, 18), Half(28, 15), Empty(29, 15), Full(18, 8), Empty(18, 7)}},
      {"circle", [](Painter& p) { p.FillCircle({32.5f, 32.5f}, 10.0f, kWhite); },
       {Full(32, 32), Full(41, 32), Half(42, 32), Empty(43, 32), Half(32, 22), Empty(32, 21)}},
      {"round_rect_corner", [](Painter& p) { p.FillRoundRect({8, 8, 48, 48}, 12, kWhite); },
       {Empty(8, 8), Full(8, 32), Empty(7, 32), Full(32, 32), {11, 11, 100, 150}, Full(14, 14)}},
      {"per_corner_radii", [](Painter& p) { p.FillRoundRect({8, 8, 48, 48}, CornerRadii{0, 20, 0, 0}, kWhite); },
       {Full(8, 8), Empty(55, 8), Full(55, 55), Full(8, 55)}},
      {"round_rect_radius_clamped", [](Painter& p) { p.FillRoundRect({8, 8, 48, 20}, 100, kWhite); },
       {Full(32, 18), Full(10, 18), Empty(9, 9), Empty(7, 18)}},
      {"stroke_round_rect", [](Painter& p) { p.StrokeRoundRect({8, 8, 48, 48}, 8, 4, kWhite); },
       {Full(6, 32), Full(9, 32), Empty(5, 32), Empty(10, 32), Empty(32, 32), Full(32, 6)}},
      {"ring", [](Painter& p) { p.FillRing({32.5f, 32.5f}, 20, 10, kWhite); },
       {Empty(32, 32), Full(47, 32), Half(52, 32), Half(42, 32), Empty(54, 32)}},
      {"stroke_circle", [](Painter& p) { p.StrokeCircle({32.5f, 32.5f}, 15, 2, kWhite); },
       {Full(47, 32), Half(48, 32), Empty(32, 32), Empty(50, 32)}},
      {"ellipse", [](Painter& p) { p.FillEllipse({32.5f, 32.5f}, {20, 10}, kWhite); },
       {Full(32, 32), Half(52, 32), Half(32, 42), Empty(32, 45), Full(50, 32), Empty(54, 32)}},
      {"line_round_caps", [](Painter& p) { p.Line({10.5f, 32.5f}, {50.5f, 32.5f}, 8, kWhite); },
       {Full(30, 32), Half(30, 36), Empty(30, 38), Half(6, 32), Empty(4, 32), Half(54, 32)}},
      {"pie_quarter", [](Painter& p) { p.FillPie({32.5f, 32.5f}, 20, 0, 90, kWhite); },
       {Full(42, 42), Empty(22, 42), Empty(42, 22), Half(42, 32), Half(32, 42)}},
      {"arc_top_half", [](Painter& p) { p.StrokeArc({32.5f, 32.5f}, 15, 180, 180, 4, kWhite); },
       {Full(32, 17), Empty(32, 47), Empty(32, 32), Half(17, 34), Half(47, 34)}},
      {"triangle", [](Painter& p) { p.FillPolygon({{8, 8.5f}, {56, 8.5f}, {32, 56}}, kWhite); },
       {Half(32, 8), Full(32, 9), Empty(32, 7), Full(32, 40), Empty(10, 40)}},
      {"star", [](Painter& p) { p.FillStar({32.5f, 32.5f}, 5, 20, 8, kWhite); },
       {Full(32, 32), Full(32, 15), Empty(40, 20), Empty(32, 10)}},
      {"hexagon", [](Painter& p) { p.FillRegularPolygon({32.5f, 32.5f}, 6, 20, kWhite); },
       {Full(32, 32), Full(32, 14), Empty(32, 11), Empty(50, 14)}},
      {"stroke_polygon_open", [](Painter& p) { p.StrokePolygon({{8, 8.5f}, {56, 8.5f}, {56, 56}}, 2, kWhite, false); },
       {Full(32, 8), Full(56, 32), Empty(32, 32), Empty(30, 31)}},
      {"stroke_polygon_closed", [](Painter& p) { p.StrokePolygon({{8, 8.5f}, {56, 8.5f}, {56, 56}}, 2, kWhite); },
       {Full(32, 8), Full(56, 32), Empty(40, 20), Full(32, 32)}},
  };
}

class ArtShapeCoverage : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ArtShapeCoverage, EdgesAreSmoothAndCentresSolid) {
  const ShapeCase& c = GetParam();
  Image img(64, 64);
  Painter p(img);
  c.draw(p);
  for (const Probe& probe : c.probes) {
    int a = img.At(probe.x, probe.y).a;
    EXPECT_TRUE(a >= probe.lo && a <= probe.hi)
        << c.name << ": alpha " << a << " at " << probe.x << "," << probe.y << " not in " << probe.lo << ".." << probe.hi;
    // A fully transparent pixel has no meaningful colour, so it is skipped. Elsewhere red must be
    // 255 even at half coverage, where premultiplied storage would show about 127.
    if (a > 0) {
      EXPECT_EQ(img.At(probe.x, probe.y).r, kFull) << c.name << ": colour must stay white at the edge";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArtShapeCoverage, ::testing::ValuesIn(ShapeCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ArtPainterShapes, DegenerateShapesDrawNothingAndDoNotCrash) {
  Image img(16, 16);
  Painter p(img);
  // A shape with no area must not cast a shadow either.
  p.Shadow({2, 2}, 4, Color::black()).FillCircle({8, 8}, 0, kWhite);
  p.FillCircle({8, 8}, -3, kWhite).FillRect({4, 4, 0, 8}, kWhite).FillRect({4, 4, -3, 8}, kWhite);
  // Zero stroke width, equal outer and inner radii, and a zero sweep each leave no area to fill.
  p.StrokeCircle({8, 8}, 4, 0, kWhite).FillRing({8, 8}, 5, 5, kWhite).FillPie({8, 8}, 5, 0, 0, kWhite);
  // Two points enclose nothing, and a single point gives a stroke no segment to follow.
  p.FillPolygon({{1, 1}, {5, 5}}, kWhite).StrokePolygon({{3, 3}}, 2, kWhite);
  // Neither 1e30 nor infinity fits in an int, and converting such a float is undefined in C++, so
  // bounds have to be limited or rejected before they become pixel indices.
  p.FillCircle({1e30f, 1e30f}, 5, kWhite).FillCircle({8, 8}, std::numeric_limits<float>::infinity(), kWhite);
  // Comparisons with NaN are false, so a NaN vertex can slip through ordinary range checks. The
  // whole polygon is expected to be dropped.
  p.FillPolygon({{0, 0}, {std::numeric_limits<float>::quiet_NaN(), 3}, {9, 9}}, kWhite);
  p.FillPath(Path{}, kWhite).StrokePath(Path{}, 3, kWhite);
  // Nothing is cleared between the calls, so this one check catches ink left by any of them.
  EXPECT_EQ(img.OpaqueBounds(), RectI{});
}

}  // namespace
}  // namespace engine::art
