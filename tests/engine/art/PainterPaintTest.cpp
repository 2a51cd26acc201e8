/*
 * Paints gradients, flat colours and images onto small canvases and compares the resulting pixels
 * with values computed by hand. Painter calls chain, and clip, transform, opacity and blend
 * settings act on the drawing that comes after them, so the order within a chain matters. Expected
 * gradient values assume sampling at pixel centres, which is why the probes at the ends allow a
 * small tolerance. Colours are stored with straight alpha, so partial coverage or opacity lowers
 * alpha and leaves the hue alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/art/ColorTools.h"
#include "engine/art/Painter.h"

namespace engine::art {
namespace {

const Color kRed = Color::Hex(0xff0000);
const Color kBlue = Color::Hex(0x0000ff);
const Color kGreen = Color::Hex(0x00ff00);

// Uses EXPECT so that one call can report several wrong channels. The int casts make the channels
// print as numbers, where an 8-bit type would print as a character.
void ExpectNear(Pixel p, Pixel want, int tolerance, const char* what) {
  EXPECT_LE(std::abs(p.r - want.r), tolerance) << what << " r=" << int(p.r);
  EXPECT_LE(std::abs(p.g - want.g), tolerance) << what << " g=" << int(p.g);
  EXPECT_LE(std::abs(p.b - want.b), tolerance) << what << " b=" << int(p.b);
  EXPECT_LE(std::abs(p.a - want.a), tolerance) << what << " a=" << int(p.a);
}

TEST(ArtGradients, LinearReachesBothEnds) {
  Image img(100, 4);
  Painter p(img);
  p.FillRect({0, 0, 100, 4}, LinearGradient({0, 0}, {100, 0}, kRed, kBlue));
  ExpectNear(img.At(0, 1), {255, 0, 0, 255}, 2, "start");
  ExpectNear(img.At(99, 1), {0, 0, 255, 255}, 2, "end");
  // The centre of pixel 50 is at 50.5, so t = 0.505: red is 255 * 0.495 = 126 and blue is 129.
  ExpectNear(img.At(50, 1), {126, 0, 129, 255}, 3, "middle");
  for (int x = 1; x < 100; ++x) ASSERT_LE(img.At(x, 2).r, img.At(x - 1, 2).r) << "monotonic at " << x;
}

TEST(ArtGradients, EndColoursContinueBeyondTheEnds) {
  Image img(100, 1);
  Painter p(img);
  p.FillRect({0, 0, 100, 1}, LinearGradient({40, 0}, {60, 0}, kRed, kBlue));
  // Zero tolerance: outside 40..60 the end colour must be held exactly, not extrapolated or
  // repeated.
  ExpectNear(img.At(5, 0), {255, 0, 0, 255}, 0, "before");
  ExpectNear(img.At(95, 0), {0, 0, 255, 255}, 0, "after");
}

TEST(ArtGradients, VerticalFollowsTheRect) {
  RectF r{0, 10, 4, 40};
  Image img(4, 60);
  Painter p(img);
  p.FillRect(r, VerticalGradient(r, kRed, kBlue));
  // Row 10 is sampled at 10.5, half a pixel into a height of 40, so it is about 3 levels from pure
  // red. Were the gradient spread over the whole image, it would be about 45 levels off.
  ExpectNear(img.At(2, 10), {255, 0, 0, 255}, 8, "top");
  ExpectNear(img.At(2, 49), {0, 0, 255, 255}, 8, "bottom");
}

TEST(ArtGradients, RadialFromCentreToRadius) {
  Image img(64, 64);
  Painter p(img);
  p.FillRect({0, 0, 64, 64}, RadialGradient({32, 32}, 20, kRed, kBlue));
  // The pixel's centre is 0.71 from the gradient's centre, and 0.71 / 20 * 255 is about 9, hence
  // the tolerance of 10.
  ExpectNear(img.At(32, 32), {255, 0, 0, 255}, 10, "centre");
  ExpectNear(img.At(52, 32), {0, 0, 255, 255}, 2, "at the radius");
  ExpectNear(img.At(63, 63), {0, 0, 255, 255}, 0, "beyond");
  ExpectNear(img.At(42, 32), img.At(32, 42), 1, "round");
}

TEST(ArtGradients, StopsSitBetweenTheEnds) {
  Image img(101, 1);
  Painter p(img);
  // The half pixel shift puts pixel centres on round values of t: pixel 50 lands on 0.5, the stop
  // itself, and pixel 25 on 0.25, halfway between red and green.
  p.FillRect({0, 0, 101, 1}, LinearGradient({0.5f, 0}, {100.5f, 0}, kRed, kBlue).AddStop(0.5f, kGreen));
  ExpectNear(img.At(50, 0), {0, 255, 0, 255}, 2, "middle stop");
  ExpectNear(img.At(25, 0), {128, 128, 0, 255}, 3, "between start and stop");
}

TEST(ArtGradients, FadeToTransparentKeepsItsHue) {
  Image img(100, 1);
  Painter p(img);
  p.FillRect({0, 0, 100, 1}, LinearGradient({0, 0}, {100, 0}, kRed, Color::Hex(0x0000ff, 0.0f)));
  Pixel mid = img.At(50, 0);
  // Colours must be weighted by their alpha, so the fully transparent blue end adds no blue.
  // Mixing the channels separately would give about 126 red and 129 blue here.
  EXPECT_EQ(mid.r, 255);
  EXPECT_EQ(mid.b, 0);
  EXPECT_NEAR(mid.a, 126, 3);
}

TEST(ArtGradients, FollowTheTransform) {
  Image img(100, 1);
  Painter p(img);
  // The gradient's points go through the same transform as the rect. Left in image coordinates,
  // the gradient would already have ended at x 50 and the rect would be solid blue.
  p.Translate({50, 0}).FillRect({0, 0, 50, 1}, LinearGradient({0, 0}, {50, 0}, kRed, kBlue));
  EXPECT_EQ(img.At(49, 0).a, 0);
  ExpectNear(img.At(50, 0), {255, 0, 0, 255}, 6, "start moved");
  ExpectNear(img.At(99, 0), {0, 0, 255, 255}, 6, "end moved");
}

TEST(ArtPainterState, OpacityAndStraightAlpha) {
  Image img(4, 4);
  Painter p(img);
  p.SetOpacity(0.5f).FillRect({0, 0, 4, 4}, kRed.WithAlpha(0.5f));
  // Opacity and colour alpha multiply: 0.5 * 0.5 * 255 is about 64, while red stays at 255.
  ExpectNear(img.At(1, 1), {255, 0, 0, 64}, 1, "quarter red");
  Image over(4, 4, kBlue);
  Painter q(over);
  q.FillRect({0, 0, 4, 4}, kRed.WithAlpha(0.5f));
  ExpectNear(over.At(1, 1), {128, 0, 127, 255}, 1, "red over blue");
}

TEST(ArtPainterState, BlendModes) {
  Image img(16, 16, Color::Bytes(100, 100, 100));
  Painter p(img);
  p.SetBlend(BlendMode::Add).FillRect({0, 0, 8, 16}, Color::Bytes(200, 50, 0));
  // Red would be 300 and is held at 255; green is 100 + 50 and blue 100 + 0.
  ExpectNear(img.At(2, 2), {255, 150, 100, 255}, 1, "added");
  p.SetBlend(BlendMode::Erase).FillCircle({12, 8}, 3, Color::white());
  EXPECT_EQ(img.At(12, 8).a, 0);
  EXPECT_EQ(img.At(15, 0).a, 255);
}

TEST(ArtPainterState, TransformsMoveScaleAndRotate) {
  Image moved(32, 16);
  Painter(moved).Translate({10, 0}).FillRect({0, 0, 10, 10}, kRed);
  EXPECT_EQ(moved.At(5, 5).a, 0);
  EXPECT_EQ(moved.At(12, 5).a, 255);

  Image scaled(64, 64);
  Painter(scaled).Scale(2.0f).FillCircle({16, 16}, 5, kRed);
  // The scaled circle has centre (32, 32) and radius 10, so its edge is at x 42. Pixel 41 lies
  // just inside, where smoothing may take off a few levels.
  EXPECT_GE(scaled.At(41, 31).a, 250);
  EXPECT_EQ(scaled.At(43, 32).a, 0);

  Image turned(64, 64);
  // The upright bar, x 30..34 and y 10..54, turns into a flat one, x 10..54 and y 30..34.
  Painter(turned).RotateAround({32, 32}, 90).FillRect({30, 10, 4, 44}, kRed);
  EXPECT_EQ(turned.At(15, 32).a, 255);
  EXPECT_EQ(turned.At(32, 15).a, 0);
}

TEST(ArtPainterState, SaveRestoreAndClip) {
  Image img(32, 32);
  Painter p(img);
  p.Save().ClipRect({0, 0, 16, 32}).Translate({100, 0}).Restore();
  EXPECT_EQ(p.clip(), img.bounds());
  EXPECT_EQ(p.transform(), Affine::Identity());
  p.Save().ClipRect({8, 8, 8, 8}).FillRect({0, 0, 32, 32}, kRed).Restore();
  EXPECT_EQ(img.OpaqueBounds(), (RectI{8, 8, 8, 8}));
  p.Restore();  // one too many is harmless
}

TEST(ArtPainterImages, AlignedDrawIsAnExactBlit) {
  Image sprite(3, 3);
  sprite.At(0, 0) = {10, 20, 30, 255};
  sprite.At(2, 2) = {40, 50, 60, 128};
  Image img(8, 8);
  // The transform and the position add up to a whole-pixel move of (3, 2), so no resampling may
  // alter the half-transparent corner pixel either.
  Painter(img).Translate({2, 1}).DrawImage(sprite, {1, 1});
  EXPECT_EQ(img.At(3, 2), sprite.At(0, 0));
  EXPECT_EQ(img.At(5, 4), sprite.At(2, 2));
}

TEST(ArtPainterImages, TransformedDrawResamples) {
  Image sprite(8, 8, kRed);
  Image img(32, 32);
  Painter p(img);
  p.DrawImageScaled(sprite, {8, 8, 16, 16}, Color::white().WithAlpha(0.5f));
  EXPECT_EQ(img.At(16, 16).r, 255);
  EXPECT_NEAR(img.At(16, 16).a, 128, 1);
  EXPECT_EQ(img.At(4, 16).a, 0);
  Image rotated(32, 32);
  // The 8 pixel square becomes a diamond around (16, 16) that reaches 5.66 pixels along each axis,
  // so its top is near y 10.3.
  Painter(rotated).RotateAround({16, 16}, 45).DrawImage(sprite, {12, 12});
  EXPECT_EQ(rotated.At(16, 16), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(rotated.At(11, 11).a, 0) << "corner turned away";
  EXPECT_GT(rotated.At(16, 11).a, 200) << "edge midpoint turned towards the top";
}

TEST(ArtPainterImages, ImagesCastShadows) {
  Image sprite(8, 8, Color::white());
  Image img(32, 32);
  Painter(img).Shadow({0, 4}, 2, Color::black()).DrawImage(sprite, {12, 12});
  EXPECT_EQ(img.At(15, 15), (Pixel{255, 255, 255, 255}));
  // The sprite ends at y 20 and its shadow covers y 16..24, so row 21 shows shadow only.
  Pixel below = img.At(15, 21);
  EXPECT_GT(below.a, 100);
  EXPECT_EQ(below.r, 0);
}

}  // namespace
}  // namespace engine::art
