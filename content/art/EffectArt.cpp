/*
 * Draws the effect and reward pictures from vector shapes and registers them with the art catalog.
 * Each drawing function puts its own Painter on the target image, sets up a design box and layers
 * shapes back to front, so call order decides what covers what. The box is 100 units square except
 * in Thunder, which uses 60 by 150. The table in AddTo ties each catalog name to a pixel size and
 * a drawing function. DrawCoin, DrawJewel and DrawChest are public because IconArt also renders
 * them for its icons.
 */
#include "content/art/EffectArt.h"

#include <cmath>
#include <vector>

#include "content/art/ArtFace.h"
#include "content/art/ArtPalette.h"
#include "content/art/ArtRandom.h"
#include "content/art/ArtStyle.h"
#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;

namespace {

// Centre of the 100-unit design box. Thunder has a different box and places its points without it.
constexpr Vector2 kMid{50, 50};

// Changes just the outline width and leaves the other style fields at their defaults. Smoke and
// Ghost go on to replace the ink colour as well.
PieceStyle Outlined(float outline = 3.2f) {
  PieceStyle s;
  s.outline = outline;
  return s;
}

// Builds a spiky outline by alternating outer and inner radii, starting at -90 degrees and
// stepping 180 / points. With 8 points that is 16 vertices, 22.5 degrees apart. Jitter is a
// fraction of the radius: 40 with 0.08 lands between 36.8 and 43.2. Each vertex takes one value
// from rng, so changing the point count shifts what later users of the same generator receive.
// Zero points gives an empty list.
std::vector<Vector2> Burst(Vector2 c, int points, float outer, float inner, ArtRandom& rng, float jitter) {
  std::vector<Vector2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0 ? outer : inner) * (1.0f + rng.Range(-jitter, jitter));
    pts.push_back(ArtStyle::OnCircle(c, r, -90.0f + 180.0f * static_cast<float>(i) / points));
  }
  return pts;
}

void HitSpark(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  ArtStyle::Halo(p, kMid, 46, Color::Hex(0xfff2a0, 0.7f));
  // Eight rays sit 45 degrees apart, turned by 10 degrees, with long and short ones alternating.
  // Each is a triangle whose base spans 7 units to either side of the centre. The disc of radius
  // 14 drawn after the loop hides those bases, so it has to come later.
  for (int i = 0; i < 8; ++i) {
    float a = 45.0f * i + 10.0f;
    float len = i % 2 == 0 ? 44.0f : 30.0f;
    Vector2 tip = ArtStyle::OnCircle(kMid, len, a);
    Vector2 l = ArtStyle::OnCircle(kMid, 7, a - 90), r = ArtStyle::OnCircle(kMid, 7, a + 90);
    Vector2 ray[3] = {l, tip, r};
    p.FillPolygon(ray, Color::Hex(0xffe066));
  }
  p.FillCircle(kMid, 14, Color::Hex(0xfff6c8));
  ArtStyle::Twinkle(p, kMid, 24, Color::white());
}

void Explosion(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  // One generator feeds both bursts and the embers in turn. Adding or removing a draw early on
  // changes the look of everything after it.
  ArtRandom rng("explosion");
  ArtStyle::Halo(p, kMid, 48, Color::Hex(0xff9a3c, 0.55f));
  std::vector<Vector2> outer = Burst(kMid, 11, 40, 28, rng, 0.08f);
  ArtStyle::PaintedPiece(p, ArtStyle::Polygon(outer),
                         RadialGradient(kMid, 44, Color::Hex(0xffb347), Color::Hex(0xff4d2e)),
                         Color::Hex(0x5a1a14), Outlined(3.0f));
  // Nine spikes against the outer burst's eleven put the tips 40 degrees apart instead of about
  // 32.7, so past the top one the two layers do not line up.
  std::vector<Vector2> mid = Burst(kMid, 9, 30, 20, rng, 0.12f);
  p.FillPolygon(mid, RadialGradient(kMid, 30, Color::Hex(0xfff6c0), Color::Hex(0xffc23d)));
  p.FillCircle(kMid, 12, Color::Hex(0xffffff, 0.9f));
  // Each ember owns a 60-degree sector and wanders through its first 30 degrees, which keeps
  // neighbours at least 30 degrees apart. The dark disc has radius 3 to 5 and the bright one 2 to
  // 3, so the dark colour shows as a rim.
  for (int i = 0; i < 6; ++i) {
    Vector2 q = ArtStyle::OnCircle(kMid, rng.Range(36, 41), 60.0f * i + rng.Range(0, 30));
    p.FillCircle(q, rng.Range(3, 5), Color::Hex(0x5a1a14));
    p.FillCircle(q, rng.Range(2, 3), Color::Hex(0xffd23f));
  }
}

void Smoke(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  struct Puff {
    float x, y, r;
  };
  const Puff puffs[] = {{34, 58, 20}, {56, 54, 24}, {46, 38, 20}, {68, 64, 16}, {30, 68, 14}};
  // All puffs go into one path, so the cloud is painted as a single piece rather than as five
  // pieces stacked on each other.
  Path cloud;
  for (const Puff& f : puffs) cloud.AddCircle({f.x, f.y}, f.r);
  PieceStyle s = Outlined(2.8f);
  s.ink = Color::Hex(0x6a6480);
  ArtStyle::Piece(p, cloud, Color::Hex(0xe8e4f0), s);
}

void StarPiece(Image& img, Color c) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  Path star = ArtStyle::Star(kMid, 5, 42, 19);
  ArtStyle::Piece(p, star, c, Outlined(3.6f));
  ArtStyle::Twinkle(p, {38, 36}, 8, Color::white());
}

void Sparkle(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  ArtStyle::Halo(p, kMid, 40, Color::Hex(0xfff6c8, 0.6f));
  ArtStyle::Twinkle(p, kMid, 44, Color::Hex(0xfff6c8));
  ArtStyle::Twinkle(p, kMid, 26, Color::white());
}

// The scale comes from the width alone, so the image must keep the 60 to 150 ratio for the bolt to
// fit. The catalog size of 64 by 160 does: 64 / 60 is about 1.067, and 150 times that is 160.
void Thunder(Image& img) {
  Painter p(img);
  // Drawn in a 60 x 150 design box.
  float s = static_cast<float>(img.width()) / 60.0f;
  p.Scale(s);
  std::vector<Vector2> bolt = {{34, 4}, {52, 4}, {38, 58}, {54, 58}, {18, 146}, {26, 82}, {10, 82}};
  Path path = ArtStyle::Polygon(bolt);
  // The fill is clear, so the visible body of the bolt comes from the painted piece that follows.
  p.Glow(8 * s, Color::Hex(0xfff06a, 0.8f)).FillPath(path, Color::clear());
  ArtStyle::PaintedPiece(p, path,
                         VerticalGradient({0, 0, 60, 150}, Color::Hex(0xfffbe0), Color::Hex(0xffc21f)),
                         Color::Hex(0x4a3210), Outlined(3.0f));
}

void Rock(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  std::vector<Vector2> rock = {{24, 40}, {40, 18}, {66, 20}, {82, 40},
                               {78, 70}, {58, 84}, {30, 78}, {18, 60}};
  Color c = Color::Hex(0x9c8f86);
  ArtStyle::Piece(p, ArtStyle::Polygon(rock), c, Outlined(3.4f), [c](Painter& q) {
    q.Line({40, 40}, {48, 52}, 2.4f, Darken(c, 0.4f));
    q.Line({48, 52}, {44, 62}, 2.4f, Darken(c, 0.4f));
    q.FillEllipse({64, 32}, {8, 4}, Lighten(c, 0.3f));
  });
}

void Fireball(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  Path flame;
  flame.MoveTo({50, 6});
  flame.QuadTo({58, 28}, {72, 34});
  flame.CubicTo({92, 50}, {82, 88}, {50, 90});
  flame.CubicTo({18, 88}, {8, 50}, {28, 34});
  flame.QuadTo({34, 44}, {40, 40});
  flame.QuadTo({36, 20}, {50, 6});
  flame.Close();
  // The gradient box below starts at y 6 and is 84 high, ending at 90. Those are the top and
  // bottom of the flame path, so moving either end of the path means changing the box too.
  ArtStyle::Halo(p, {50, 62}, 44, Color::Hex(0xff7a2b, 0.5f));
  ArtStyle::PaintedPiece(p, flame,
                         VerticalGradient({0, 6, 100, 84}, Color::Hex(0xffe066), Color::Hex(0xff3d1f)),
                         Color::Hex(0x5a1a10), Outlined(3.0f));
  p.FillEllipse({50, 66}, {16, 18}, Color::Hex(0xfff6c0));
}

void Ghost(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  Path g;
  g.MoveTo({24, 52});
  g.CubicTo({24, 14}, {76, 14}, {76, 52});
  g.LineTo({76, 82});
  // The hem is four curves, each 13 units wide. A quadratic curve reaches halfway to its control
  // point, so with ends at y 82 and controls at 92 the lobes hang down to 87.
  g.QuadTo({68, 92}, {63, 82});
  g.QuadTo({56, 92}, {50, 82});
  g.QuadTo({44, 92}, {37, 82});
  g.QuadTo({30, 92}, {24, 82});
  g.Close();
  PieceStyle s = Outlined(3.0f);
  s.ink = Color::Hex(0x8a84a0);
  ArtStyle::Piece(p, g, Color::white(), s);
  ArtFace::DrawEyes(p, {50, 48}, 18, 5, ArtFace::Eye::Round);
  ArtFace::DrawMouth(p, {50, 62}, 8, ArtFace::Mouth::Oh);
}

void SoftDot(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  // Circle and gradient share the radius 48, so alpha reaches zero exactly at the rim and no hard
  // edge remains. The outer stop stays white and changes just its alpha, which keeps the fade from
  // shifting the colour.
  p.FillCircle(kMid, 48, RadialGradient(kMid, 48, Color::white(), Color::white().WithAlpha(0.0f)));
}

void Shard(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  Vector2 shard[4] = {{50, 8}, {78, 50}, {50, 92}, {26, 50}};
  p.FillPolygon(shard, Color::white());
  // Shades the part left of the vertical axis with a light grey, so the two facets still differ
  // once a tint is applied.
  Vector2 shade[3] = {{50, 8}, {50, 92}, {26, 50}};
  p.FillPolygon(shade, Color(0.82f, 0.82f, 0.86f, 1.0f));
}

void Ring(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  p.Glow(6, Color(1, 1, 1, 0.8f)).FillRing(kMid, 44, 36, Color::white());
}

void Damage(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  ArtRandom rng("damage");
  std::vector<Vector2> burst = Burst(kMid, 8, 40, 20, rng, 0.08f);
  ArtStyle::Piece(p, ArtStyle::Polygon(burst), Color::Hex(0xff3d5a), Outlined(3.2f));
  // Uses the same 8 points as the red burst, so the pale spikes lie along the red ones. Pale tips
  // reach at most 24.2 where red tips reach at least 36.8, and pale valleys at most 13.2 against
  // at least 18.4, so a red border remains all round.
  p.FillPolygon(Burst(kMid, 8, 22, 12, rng, 0.1f), Color::Hex(0xffe0e6));
}

}  // namespace

// Both views share this code and differ in the horizontal radius, 42 or 18. The face is 76 percent
// of the radii, and the highlight sits half a radius up and left of the centre: (29, 29) face on,
// (41, 29) edge on.
void EffectArt::DrawCoin(Image& image, bool edgeOn) {
  Painter p(image);
  ArtStyle::FitDesign(p, 100);
  Vector2 radii = edgeOn ? Vector2{18, 42} : Vector2{42, 42};
  Color gold = ArtPalette::GOLD;
  ArtStyle::Piece(p, ArtStyle::Ellipse(kMid, radii), Darken(gold, 0.12f), Outlined(3.4f), [&](Painter& q) {
    Vector2 face{radii.x * 0.76f, radii.y * 0.76f};
    q.FillEllipse({kMid.x - 1, kMid.y - 1}, face,
                  VerticalGradient({0, 8, 100, 84}, Lighten(gold, 0.45f), gold));
    q.StrokeEllipse(kMid, face, 2.2f, Darken(gold, 0.35f));
    // Squashes the star about the coin's centre; without the two translations it would also slide
    // sideways. Edge on, the factor is 18 / 42, so a point at x 68 moves to about 57.7. Restore
    // ends the squash before later drawing.
    q.Save().Translate(kMid).Scale({radii.x / 42.0f, 1.0f}).Translate(-kMid);
    q.FillStar(kMid, 5, 18, 8, Darken(gold, 0.28f));
    q.FillStar({kMid.x - 1, kMid.y - 1}, 5, 16, 7, Lighten(gold, 0.5f));
    q.Restore();
  });
  ArtStyle::Twinkle(p, {kMid.x - radii.x * 0.5f, kMid.y - radii.y * 0.5f}, 8, Color::white());
}

void EffectArt::DrawJewel(Image& image) {
  Painter p(image);
  ArtStyle::FitDesign(p, 100);
  Color c = ArtPalette::JEWEL;
  std::vector<Vector2> gem = {{30, 20}, {70, 20}, {90, 42}, {50, 88}, {10, 42}};
  // The facets reuse corners of the gem outline, so both must be edited together. The middle
  // triangle from (28, 42) and (72, 42) down to (50, 88) is not repainted and keeps the base
  // colour.
  ArtStyle::Piece(p, ArtStyle::Polygon(gem), c, Outlined(3.4f), [c](Painter& q) {
    Vector2 table[4] = {{36, 20}, {64, 20}, {72, 42}, {28, 42}};
    q.FillPolygon(table, Lighten(c, 0.45f));
    Vector2 left[3] = {{10, 42}, {28, 42}, {50, 88}};
    q.FillPolygon(left, Lighten(c, 0.15f));
    Vector2 right[3] = {{72, 42}, {90, 42}, {50, 88}};
    q.FillPolygon(right, Darken(c, 0.25f));
    q.Line({10, 42}, {90, 42}, 1.6f, Darken(c, 0.4f));
  });
  ArtStyle::Twinkle(p, {38, 28}, 9, Color::white());
}

// Layer order differs by state. When open, the glow, lid and treasure are drawn before the box, so
// the box front covers the treasure's lower edge. When closed, the lid is drawn after the box and
// overlaps its top. The lock comes last in both cases.
void EffectArt::DrawChest(Image& image, bool open) {
  Painter p(image);
  ArtStyle::FitDesign(p, 100);
  const Color wood = Color::Hex(0xc0763a);
  const Color gold = ArtPalette::GOLD;
  RectF box{14, 46, 72, 42};
  if (open) {
    // Lid tipped back, treasure glowing inside.
    ArtStyle::Halo(p, {50, 44}, 44, Color::Hex(0xfff2a0, 0.75f));
    // The rays run from -160 to -20 degrees in steps of 35, a fan symmetric about straight up. The
    // lid is drawn later and covers part of them.
    for (int i = 0; i < 5; ++i) {
      Vector2 a = ArtStyle::OnCircle({50, 48}, 14, -160.0f + 35.0f * i);
      Vector2 b = ArtStyle::OnCircle({50, 48}, 40, -160.0f + 35.0f * i);
      p.Line(a, b, 5, Color::Hex(0xfff6c8, 0.6f));
    }
    Path lid = ArtStyle::RoundRect({18, 12, 64, 26}, 8);
    ArtStyle::Piece(p, lid, Darken(wood, 0.1f), Outlined(3.0f), [&](Painter& q) {
      q.FillRect({18, 30, 64, 8}, Darken(wood, 0.35f));
    });
    p.FillRect({14, 40, 72, 10}, ArtStyle::INK);
    for (auto [x, y] : {std::pair{30.0f, 44.0f}, std::pair{44.0f, 41.0f}, std::pair{58.0f, 43.0f},
                        std::pair{70.0f, 45.0f}}) {
      // The lowest coin is centred at y 45 and reaches 51, while the box starts at 46, so the
      // coins look sunk into the chest.
      ArtStyle::Piece(p, ArtStyle::Ellipse({x, y}, {7, 6}), gold, Outlined(2.0f));
    }
    ArtStyle::Piece(p, ArtStyle::RegularPolygon({50, 38}, 4, 7), ArtPalette::JEWEL, Outlined(2.0f));
  }
  ArtStyle::Piece(p, ArtStyle::RoundRect(box, 6), wood, Outlined(3.4f), [&](Painter& q) {
    // The straps are centred on x 26 and 74 here and on the closed lid, so they run on across the
    // seam.
    for (float x : {26.0f, 74.0f}) q.FillRect({x - 4, box.y, 8, box.height}, gold);
    q.FillRect({box.x, box.y, box.width, 6}, Darken(wood, 0.3f));
    for (int i = 0; i < 3; ++i)
      q.FillRect({box.x, box.y + 14.0f + 10.0f * i, box.width, 1.6f}, Darken(wood, 0.25f));
  });
  if (!open) {
    Path lid;
    lid.MoveTo({12, 50});
    lid.LineTo({12, 34});
    // With ends at y 34 and controls at 14, the curve peaks at y 19, not at 14.
    lid.CubicTo({12, 14}, {88, 14}, {88, 34});
    lid.LineTo({88, 50});
    lid.Close();
    ArtStyle::Piece(p, lid, Lighten(wood, 0.05f), Outlined(3.4f), [&](Painter& q) {
      for (float x : {26.0f, 74.0f}) q.FillRect({x - 4, 10, 8, 40}, gold);
      q.FillRect({12, 44, 76, 6}, Darken(wood, 0.3f));
    });
  }
  // The lock plate.
  RectF lock{42, open ? 50.0f : 42.0f, 16, 18};
  // Closed, the plate spans y 42 to 60 and bridges the lid's lower edge at 50. Open, it spans 50
  // to 68 and sits wholly on the box. The keyhole is placed from lock.y and follows it.
  ArtStyle::Piece(p, ArtStyle::RoundRect(lock, 4), gold, Outlined(2.6f));
  p.FillCircle({50, lock.y + 7}, 2.6f, ArtStyle::INK);
  p.FillRect({49, lock.y + 8, 2, 6}, ArtStyle::INK);
}

// The draw member is a plain function pointer, so the lambdas must stay free of captures; colours
// and flags are fixed inside their bodies.
void EffectArt::AddTo(ArtCatalog& catalog) {
  struct Item {
    const char* name;
    int w, h;
    void (*draw)(Image&);
  };
  const Item items[] = {
      {"effect/hit_spark", 64, 64, HitSpark},
      {"effect/explosion", 128, 128, Explosion},
      {"effect/smoke", 96, 96, Smoke},
      {"effect/star", 64, 64, [](Image& i) { StarPiece(i, ArtPalette::GOLD); }},
      {"effect/star_small", 32, 32, [](Image& i) { StarPiece(i, Color::Hex(0xfff3a0)); }},
      {"effect/sparkle", 48, 48, Sparkle},
      {"effect/coin", 64, 64, [](Image& i) { DrawCoin(i, false); }},
      {"effect/coin_edge", 64, 64, [](Image& i) { DrawCoin(i, true); }},
      {"effect/jewel", 64, 64, DrawJewel},
      {"effect/chest_closed", 128, 128, [](Image& i) { DrawChest(i, false); }},
      {"effect/chest_open", 128, 128, [](Image& i) { DrawChest(i, true); }},
      {"effect/thunder", 64, 160, Thunder},
      {"effect/rock", 96, 96, Rock},
      {"effect/fireball", 96, 96, Fireball},
      {"effect/ghost", 64, 64, Ghost},
      {"effect/damage", 96, 96, Damage},
      {"effect/ring", 96, 96, Ring},
      {"effect/particle_dot", 32, 32, SoftDot},
      {"effect/particle_shard", 32, 32, Shard},
  };
  for (const Item& item : items) catalog.Add(item.name, ArtCategory::Effect, item.w, item.h, item.draw);
}

}  // namespace Vellmora::content
