/*
 * Draws the pictures for the stage's effects in code and packs them into one atlas under short
 * names. Each picture has a function of its own that paints onto a fresh image in layers, back to
 * front, so the order of the calls decides what covers what. Many shapes are white or nearly so,
 * which leaves their colour to a later tint, while jewel, coin and orb bring their own colours.
 * The constructor runs all of them once, on the first call of Get, and the images are dropped
 * after packing.
 */
#include "content/stage/effects/EffectPictures.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/art/Image.h"
#include "engine/art/Painter.h"
#include "engine/art/Path.h"

namespace Vellmora::content {

namespace {

using engine::Color;
using engine::Vector2;
using engine::art::Image;
using engine::art::Paint;
using engine::art::Painter;
using engine::art::RectF;

constexpr float kPi = 3.14159265f;
constexpr Color kInk = Color::Hex(0x1c1230);

// Image rows count downwards, so -90 degrees is straight up: around {24, 24} with radius 23 it
// gives {24, 1}.
Vector2 OnCircle(Vector2 c, float r, float degrees) {
  const float a = degrees * kPi / 180.0f;
  return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}

// Alternates outer tips and inner notches at equal angles. With 4 points there are 8 corners, 45
// degrees apart: a tip at -90, a notch at -45, a tip at 0 and so on. A smaller inner radius makes
// the tips thinner.
std::vector<Vector2> StarPoints(Vector2 c, int points, float outer, float inner, float start) {
  std::vector<Vector2> pts;
  for (int i = 0; i < points * 2; ++i) {
    pts.push_back(OnCircle(c, (i % 2 == 0) ? outer : inner, start + 180.0f * static_cast<float>(i) / points));
  }
  return pts;
}

// A soft round light that fades to nothing at its rim.
Image Dot() {
  Image img(32, 32);
  Painter p(img);
  p.FillCircle({16, 16}, 15.5f, Paint::Radial({16, 16}, 15.5f, Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
  p.FillCircle({16, 16}, 6.0f, Color(1, 1, 1, 0.9f));
  return img;
}

// A four-pointed glint with a bright core.
Image Twinkle() {
  Image img(48, 48);
  Painter p(img);
  const Vector2 c{24, 24};
  p.FillCircle(c, 22, Paint::Radial(c, 22, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0)));
  p.FillPolygon(StarPoints(c, 4, 23, 4.5f, -90.0f), Color::white());
  p.FillCircle(c, 5, Color::white());
  return img;
}

// A chunk of a broken brick: a rounded shard, light on top and shaded below,
// white so the brick's colour tints it.
Image Shard() {
  Image img(32, 32);
  Painter p(img);
  std::vector<Vector2> pts{{4, 24}, {14, 4}, {29, 12}, {24, 28}};
  p.FillPolygon(pts, Color(0.55f, 0.55f, 0.6f, 1.0f));
  std::vector<Vector2> top{{6, 21}, {14, 7}, {26, 13}, {21, 22}};
  // The white facet covers only the upper part, leaving the grey below as shade. The outline comes
  // last to cover the edges of both.
  p.FillPolygon(top, Color::white());
  p.StrokePolygon(pts, 2.0f, Color(0.25f, 0.22f, 0.3f, 1.0f));
  return img;
}

// A round chunk with a gloss spot, for the bigger pieces.
Image Chunk() {
  Image img(32, 32);
  Painter p(img);
  p.FillCircle({16, 16}, 13, Color(0.6f, 0.6f, 0.66f, 1.0f));
  // Smaller and set up and to the left of the grey disc, so a crescent of shade remains at the
  // lower right.
  p.FillCircle({15, 14}, 10.5f, Color::white());
  p.StrokeCircle({16, 16}, 13, 2.2f, Color(0.25f, 0.22f, 0.3f, 1.0f));
  p.FillEllipse({12, 10}, {4, 2.5f}, Color(1, 1, 1, 0.9f));
  return img;
}

Image Ring() {
  Image img(96, 96);
  Painter p(img);
  // The outer radius of 44 plus the glow of 4 comes to 48, half the image, so the glow just fits.
  p.Glow(4, Color(1, 1, 1, 0.6f)).FillRing({48, 48}, 44, 38, Color::white());
  return img;
}

Image Star() {
  Image img(48, 48);
  Painter p(img);
  // The centre is a pixel below the middle because a five-pointed star reaches further up than
  // down: its top is at 3, its lowest tips near 43.
  auto pts = StarPoints({24, 25}, 5, 22, 10, -90.0f);
  p.FillPolygon(pts, Color::white());
  p.StrokePolygon(pts, 2.2f, Color(0.6f, 0.55f, 0.5f, 1.0f));
  p.FillCircle({20, 20}, 3.5f, Color(1, 1, 1, 0.95f));
  return img;
}

// A soft puff made of a few overlapping blobs.
Image Smoke() {
  Image img(64, 64);
  Painter p(img);
  const Vector2 blobs[] = {{26, 34}, {38, 30}, {32, 22}, {34, 40}};
  // Each blob is at most 0.55 opaque, so the puff is densest where they overlap and thin at its
  // edge.
  for (Vector2 b : blobs) p.FillCircle(b, 16, Paint::Radial(b, 16, Color(1, 1, 1, 0.55f), Color(1, 1, 1, 0)));
  return img;
}

Image Flash() {
  Image img(128, 128);
  Painter p(img);
  p.FillCircle({64, 64}, 63, Paint::Radial({64, 64}, 63, Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
  return img;
}

// A little ghost with two eyes, the boss's soul leaving.
Image Ghost() {
  Image img(64, 64);
  Painter p(img);
  engine::art::Path body;
  body.MoveTo({12, 58}).LineTo({12, 28});
  // Half a circle over the top, starting at 180 degrees, which is the point {12, 28} just reached,
  // and ending at {52, 28}, where the right side goes down.
  body.ArcTo({32, 28}, 20, 180, 180);
  // The hem zigzags between 58 and 52 on its way back to the left side.
  body.LineTo({52, 58}).LineTo({45, 52}).LineTo({38, 58}).LineTo({32, 52}).LineTo({26, 58}).LineTo({19, 52}).Close();
  p.Glow(5, Color(1, 1, 1, 0.7f)).FillPath(body, Color(1, 1, 1, 0.92f));
  p.FillEllipse({25, 30}, {4, 5.5f}, kInk);
  p.FillEllipse({39, 30}, {4, 5.5f}, kInk);
  p.FillEllipse({32, 41}, {3.5f, 2.5f}, kInk);
  return img;
}

// A jagged bolt, white hot in the middle.
Image Bolt() {
  Image img(48, 128);
  Painter p(img);
  std::vector<Vector2> pts{{28, 2}, {10, 58}, {24, 58}, {14, 126}, {40, 50}, {26, 50}, {38, 2}};
  p.Glow(6, Color(0.6f, 0.85f, 1.0f, 0.9f)).FillPolygon(pts, Color(0.85f, 0.95f, 1.0f, 1.0f));
  // Follows the outer bolt corner by corner, pulled inwards, so a bluish rim remains around it.
  std::vector<Vector2> core{{30, 10}, {17, 56}, {27, 56}, {20, 106}, {34, 54}, {25, 54}, {34, 10}};
  p.FillPolygon(core, Color::white());
  return img;
}

Image Jewel() {
  Image img(64, 64);
  Painter p(img);
  std::vector<Vector2> outline{{14, 22}, {24, 10}, {40, 10}, {50, 22}, {32, 56}};
  p.Shadow({0, 3}, 4, Color(0.05f, 0.02f, 0.1f, 0.45f)).FillPolygon(outline, Color::Hex(0xb05cff));
  // The facets share corners with the outline, so no gaps open between them. The lower right one
  // is not painted: there the base colour shows through.
  p.FillPolygon({{14, 22}, {24, 10}, {32, 22}}, Color::Hex(0xd9a6ff));
  p.FillPolygon({{32, 22}, {40, 10}, {50, 22}}, Color::Hex(0xc583ff));
  p.FillPolygon({{14, 22}, {32, 22}, {32, 56}}, Color::Hex(0x9a3df0));
  p.FillPolygon({{24, 10}, {40, 10}, {32, 22}}, Color::Hex(0xf0dcff));
  p.StrokePolygon(outline, 2.5f, Color::Hex(0x3a1060));
  p.FillCircle({22, 18}, 2.5f, Color::white());
  return img;
}

Image Coin() {
  Image img(64, 64);
  Painter p(img);
  p.Shadow({0, 3}, 4, Color(0.05f, 0.02f, 0.1f, 0.45f)).FillCircle({32, 32}, 26, Color::Hex(0xe9a21c));
  // The face sits 2 pixels above the rim's centre, so the rim is 2 thick at the top and 6 at the
  // bottom, which makes the coin look raised.
  p.FillCircle({32, 30}, 22, Color::Hex(0xffd24a));
  p.StrokeCircle({32, 31}, 16, 3, Color::Hex(0xe9a21c));
  p.StrokeCircle({32, 32}, 26, 2.5f, Color::Hex(0x6a3c08));
  p.FillEllipse({24, 22}, {6, 3}, Color(1, 1, 1, 0.75f));
  return img;
}

// The merge object in flight: a gift bubble. Drawn large because the effect
// flies at a quarter of its size.
Image Orb() {
  Image img(256, 256);
  Painter p(img);
  const Vector2 c{128, 128};
  // The gradient's centre lies up and left of the ball's, so the light seems to come from there.
  p.Shadow({0, 10}, 12, Color(0.05f, 0.02f, 0.1f, 0.4f))
      .FillCircle(c, 104, Paint::Radial({110, 100}, 140, Color::Hex(0xfff1b0), Color::Hex(0xff9f1c)));
  // The present inside: a box with a ribbon.
  const RectF box{78, 100, 100, 84};
  p.FillRoundRect(box, 14, Color::Hex(0xff5a7a));
  p.FillRoundRect({70, 84, 116, 30}, 10, Color::Hex(0xff7a94));
  p.FillRect({118, 84, 20, 100}, Color::Hex(0xfff4dc));
  p.FillEllipse({110, 76}, {20, 12}, Color::Hex(0xfff4dc));
  p.FillEllipse({146, 76}, {20, 12}, Color::Hex(0xfff4dc));
  // Outlines follow the fills, since box, lid and ribbon overlap and would otherwise paint over
  // them.
  p.StrokeRoundRect(box, 14, 5, kInk);
  p.StrokeRoundRect({70, 84, 116, 30}, 10, 5, kInk);
  p.StrokeCircle(c, 104, 8, Color::Hex(0x7a3a08));
  p.FillEllipse({92, 64}, {30, 16}, Color(1, 1, 1, 0.7f));
  return img;
}

Image OrbGlow() {
  Image img(128, 128);
  Painter p(img);
  // The colour turns from yellow to orange while the opacity falls to 0.
  p.FillCircle({64, 64}, 63, Paint::Radial({64, 64}, 63, Color(1.0f, 0.85f, 0.4f, 0.9f), Color(1.0f, 0.6f, 0.1f, 0)));
  return img;
}

// The stop skill's frozen band across the board.
Image Frost() {
  Image img(360, 24);
  Painter p(img);
  p.Glow(6, Color(0.5f, 0.85f, 1.0f, 0.9f)).FillPill({4, 9, 352, 6}, Color(0.85f, 0.97f, 1.0f, 0.95f));
  for (int i = 0; i < 12; ++i) {
    // Twelve crystals, 30 apart, from 16 to 346; with a radius of 7 the last one ends at 353,
    // inside the width of 360.
    const float x = 16.0f + static_cast<float>(i) * 30.0f;
    p.FillPolygon(StarPoints({x, 12}, 6, 7, 2, -90.0f), Color(1, 1, 1, 0.9f));
  }
  return img;
}

Image Heart() {
  Image img(48, 48);
  Painter p(img);
  engine::art::Path h;
  // This is the left half, from the bottom tip up to the notch at {24, 15}; the next line returns
  // with the same points mirrored about x = 24, so 13 becomes 35. Change both halves together to
  // keep the heart even.
  h.MoveTo({24, 42}).CubicTo({6, 30}, {2, 16}, {13, 10}).CubicTo({19, 7}, {23, 11}, {24, 15});
  h.CubicTo({25, 11}, {29, 7}, {35, 10}).CubicTo({46, 16}, {42, 30}, {24, 42}).Close();
  p.FillPath(h, Color::white());
  p.StrokePath(h, 2.2f, Color(0.6f, 0.55f, 0.6f, 1.0f));
  p.FillEllipse({15, 17}, {4, 2.5f}, Color(1, 1, 1, 1));
  return img;
}

}  // namespace

// The local static is built once, even if several threads make the first call at the same time.
const EffectPictures& EffectPictures::Get() {
  static const EffectPictures pictures;
  return pictures;
}

EffectPictures::EffectPictures() {
  struct Named {
    const char* name;
    Image image;
  };
  std::vector<Named> images;
  images.push_back({"dot", Dot()});
  images.push_back({"twinkle", Twinkle()});
  images.push_back({"shard", Shard()});
  images.push_back({"chunk", Chunk()});
  images.push_back({"ring", Ring()});
  images.push_back({"star", Star()});
  images.push_back({"smoke", Smoke()});
  images.push_back({"flash", Flash()});
  images.push_back({"ghost", Ghost()});
  images.push_back({"bolt", Bolt()});
  images.push_back({"jewel", Jewel()});
  images.push_back({"coin", Coin()});
  images.push_back({"orb", Orb()});
  images.push_back({"orb_glow", OrbGlow()});
  images.push_back({"frost", Frost()});
  images.push_back({"heart", Heart()});
  std::vector<engine::SpriteSource> sources;
  sources.reserve(images.size());
  // Addresses are taken only after the last push_back, because a growing vector moves its elements
  // and would leave earlier pointers dangling. The images must also outlive the packing below.
  for (const Named& n : images) sources.push_back({n.name, &n.image});
  atlas_ = engine::SpriteAtlas::Build(sources);
}

}  // namespace Vellmora::content
