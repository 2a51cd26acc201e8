/*
 * Turns a boss number and a walk frame into a creature description, and registers a picture for
 * each pair in the catalog. A shared preset gives the starting values; one builder per boss then
 * replaces colours, face and outline, and attaches drawing callbacks to the figure. CreatureArt
 * does the painting after the builder has returned, so the callbacks hold copies of the values
 * they need. The builders tell frame 0 apart from other frames, and shift limbs, hems, flames or
 * lights between them.
 */
#include "content/art/BossArt.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/art/ArtPalette.h"
#include "content/art/CreatureArt.h"
#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;
using Eye = ArtFace::Eye;
using Mouth = ArtFace::Mouth;

namespace {

// Indexed by boss number, in the order of the cases in BossArt::Figure; a new boss needs an entry
// in both and a higher BOSS_COUNT.
constexpr std::array<std::uint32_t, BossArt::BOSS_COUNT> kColors{0x6fd64a, 0x9c8f86, 0xff5a3c,
                                                                 0x9fd8ff, 0x8a5cff, 0xb7c3d6};

// Small parts get a thinner outline than the PieceStyle default of 4, which would crowd shapes
// only a few units wide.
PieceStyle Part(float outline = 2.4f) {
  PieceStyle s;
  s.outline = outline;
  s.shadowAlpha = 0.3f;
  return s;
}

void Horn(Painter& p, Vector2 base, float side, float length, Color color) {
  // side is -1 for a left horn and 1 for a right one, and mirrors the outline about base.x. With
  // base (74, 34), side 1 and length 24 the foot runs from x 68 to 82 and the tip lands at (84.8,
  // 10).
  Path horn;
  horn.MoveTo({base.x - side * 6, base.y + 2});
  horn.QuadTo({base.x + side * length * 0.2f, base.y - length * 0.3f},
              {base.x + side * length * 0.45f, base.y - length});
  horn.QuadTo({base.x + side * length * 0.45f, base.y - length * 0.35f}, {base.x + side * 8, base.y + 2});
  horn.Close();
  ArtStyle::Piece(p, horn, color, Part(), [&](Painter& q) {
    for (int i = 1; i <= 2; ++i) {
      float t = 0.3f * i;
      Vector2 c{base.x + side * length * 0.12f * i, base.y - length * t};
      q.Line({c.x - 6, c.y + 1}, {c.x + 6, c.y - 1}, 1.6f, Darken(color, 0.3f));
    }
  });
}

void Fist(Painter& p, Vector2 c, float r, Color color) {
  ArtStyle::Piece(p, ArtStyle::Blob({c.x - r, c.y - r * 0.9f, 2 * r, 1.8f * r}, 0.8f, 0.05f), color,
                  Part(2.6f));
  // The finger lines go straight onto the painter, so Piece doesn't trim them; their offsets,
  // given as fractions of r, keep them inside the blob.
  for (int i = 0; i < 3; ++i) {
    float x = c.x - r * 0.5f + r * 0.5f * i;
    p.Line({x, c.y - r * 0.7f}, {x, c.y - r * 0.2f}, 1.4f, Darken(color, 0.45f));
  }
}

void Spikes(Painter& p, const RectF& body, int count, Color color, float height) {
  for (int i = 0; i < count; ++i) {
    float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    float x = body.x + body.width * (0.15f + 0.7f * t);
    float y = body.y + 4.0f + std::fabs(t - 0.5f) * 10.0f;
    std::vector<Vector2> tri = {{x - 5, y + 3}, {x, y - height + std::fabs(t - 0.5f) * 6.0f}, {x + 5, y + 3}};
    ArtStyle::Piece(p, ArtStyle::Polygon(tri), color, Part(2.2f));
  }
}

void Crown(Painter& p, Vector2 base, float width) {
  float h = width * 0.5f;
  std::vector<Vector2> crown = {{base.x - width * 0.5f, base.y},
                                {base.x - width * 0.58f, base.y - h},
                                {base.x - width * 0.25f, base.y - h * 0.45f},
                                {base.x, base.y - h * 1.2f},
                                {base.x + width * 0.25f, base.y - h * 0.45f},
                                {base.x + width * 0.58f, base.y - h},
                                {base.x + width * 0.5f, base.y}};
  ArtStyle::Piece(p, ArtStyle::Polygon(crown), ArtPalette::GOLD, Part(2.4f));
  p.FillCircle({base.x, base.y - h * 0.35f}, width * 0.08f, Color::Hex(0xff2d6a));
  p.FillCircle({base.x - width * 0.3f, base.y - h * 0.2f}, width * 0.05f, Color::Hex(0x3fd6ff));
  p.FillCircle({base.x + width * 0.3f, base.y - h * 0.2f}, width * 0.05f, Color::Hex(0x3fd6ff));
}

CreatureFigure Fierce(Color c) {
  // The boss builders start from this and then overwrite fields, so a change here reaches each
  // boss that doesn't set the field itself.
  CreatureFigure f;
  f.color = c;
  f.body = {16, 28, 68, 54};
  f.roundness = 0.75f;
  f.eye = Eye::Glow;
  f.eyeGlow = Color::Hex(0xffd23f);
  f.eyeRadius = 6.5f;
  f.eyeSpacing = 26.0f;
  f.mouth = Mouth::Fangs;
  f.mouthWidth = 24.0f;
  f.cheeks = false;
  f.brows = true;
  f.angryBrows = true;
  f.feetSpread = 19.0f;
  return f;
}

// --- the bosses ---

CreatureFigure SlimeKing(Color c, int frame) {
  CreatureFigure f = Fierce(c);
  f.eye = Eye::Angry;
  f.feet = false;
  float wob = frame == 0 ? 0.0f : 2.0f;
  Path slime;
  slime.MoveTo({12, 84});
  slime.CubicTo({8, 50 + wob}, {22, 22 - wob}, {50, 22 - wob});
  slime.CubicTo({78, 22 - wob}, {92, 50 + wob}, {88, 84});
  // Drips along the bottom.
  slime.QuadTo({80, 92}, {72, 84});
  // A control point pulls the curve without lying on it: this drip aims at 96 but bottoms out near
  // 90. When wob is 2 it shortens while the drip aimed at 97 lengthens, so the hem seems to flow.
  slime.QuadTo({64, 96 - wob}, {56, 85});
  slime.QuadTo({48, 90}, {40, 85});
  slime.QuadTo({30, 97 + wob}, {24, 84});
  slime.QuadTo({18, 90}, {12, 84});
  slime.Close();
  f.customBody = slime;
  f.body = {12, 22, 76, 66};
  f.faceY = 4.0f;
  f.markings = [c](Painter& p) {
    for (auto [x, y, r] :
         {std::array{30.0f, 66.0f, 4.0f}, std::array{66.0f, 72.0f, 3.0f}, std::array{72.0f, 46.0f, 2.5f}}) {
      p.FillCircle({x, y}, r, Lighten(c, 0.5f).WithAlpha(0.8f));
    }
  };
  // The slime's top is at 22 - wob, so the crown's lower edge at 29 - wob stays 7 units below it
  // and rides along.
  f.front = [wob](Painter& p) { Crown(p, {50, 29 - wob}, 32); };
  return f;
}

CreatureFigure RockGolem(Color c, int frame) {
  CreatureFigure f = Fierce(c);
  f.eyeGlow = Color::Hex(0xff8a1f);
  f.eye = Eye::Glow;
  f.mouth = Mouth::Grin;
  f.mouthWidth = 22.0f;
  std::vector<Vector2> rock = {{20, 36}, {32, 22}, {54, 18}, {72, 24}, {84, 40},
                               {84, 66}, {74, 82}, {26, 82}, {16, 64}};
  f.customBody = ArtStyle::Polygon(rock);
  f.body = {16, 18, 68, 64};
  f.faceY = 0.0f;
  f.footColor = Darken(c, 0.3f);
  Color crack = Darken(c, 0.45f);
  f.markings = [crack](Painter& p) {
    std::vector<Vector2> a = {{34, 24}, {38, 32}, {34, 38}};
    std::vector<Vector2> b = {{76, 58}, {70, 64}, {74, 72}};
    p.StrokePolygon(a, 2.0f, crack, false);
    p.StrokePolygon(b, 2.0f, crack, false);
    p.FillEllipse({62, 24}, {10, 4}, Color::Hex(0x6fbf4a));  // moss
  };
  float swing = frame == 0 ? -3.0f : 3.0f;
  Color fist = Darken(c, 0.1f);
  f.front = [fist, swing](Painter& p) {
    // Opposite signs make the fists swing in turn: frame 0 puts the left one at y 59 and the right
    // one at 65, and other frames reverse that.
    Fist(p, {15, 62 + swing}, 9, fist);
    Fist(p, {85, 62 - swing}, 9, fist);
  };
  return f;
}

CreatureFigure FireDemon(Color c, int frame) {
  CreatureFigure f = Fierce(c);
  f.eyeGlow = Color::Hex(0xfff06a);
  float flick = frame == 0 ? 0.0f : 3.0f;
  f.behind = [flick](Painter& p) {
    // Flames behind the head.
    for (int i = 0; i < 5; ++i) {
      float x = 26.0f + 12.0f * i;
      // Heights alternate between 18 and 24 along the row, and the added 1 swaps the tall and
      // short flames in other frames. Only the sign of flick matters here, not its size.
      float h = 18.0f + static_cast<float>((i + (flick > 0 ? 1 : 0)) % 2) * 6.0f;
      Path flame;
      flame.MoveTo({x - 8, 38});
      flame.QuadTo({x - 6, 24 - h * 0.3f}, {x + (i % 2 == 0 ? 3.0f : -3.0f), 30 - h});
      flame.QuadTo({x + 8, 24 - h * 0.3f}, {x + 8, 38});
      flame.Close();
      // The gradient box starts at the tip, y 30 - h, and is h + 8 high, so it ends at the flame's
      // foot at 38 for either height.
      ArtStyle::PaintedPiece(
          p, flame, VerticalGradient({x - 8, 30 - h, 16, h + 8}, Color::Hex(0xfff06a), Color::Hex(0xff6a1f)),
          Color::Hex(0x5a1a10), Part(2.2f));
    }
  };
  f.front = [](Painter& p) {
    Horn(p, {26, 34}, -1.0f, 24, Color::Hex(0xfff1d0));
    Horn(p, {74, 34}, 1.0f, 24, Color::Hex(0xfff1d0));
  };
  f.markings = [c](Painter& p) { p.FillEllipse({50, 72}, {18, 8}, Lighten(c, 0.35f).WithAlpha(0.7f)); };
  return f;
}

CreatureFigure IceYeti(Color c, int frame) {
  CreatureFigure f = Fierce(c);
  f.eye = Eye::Angry;
  f.eyeGlow = Color::Hex(0x3fd6ff);
  f.mouth = Mouth::Fangs;
  // A shaggy outline: many small bumps.
  std::vector<Vector2> fur;
  // Keep n even: points alternate between the full radius and 0.92 of it, and an odd count would
  // put two full ones side by side where the last point meets the first. 40 points make 20 tufts.
  const int n = 40;
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / n;
    float r = (i % 2 == 0) ? 1.0f : 0.92f;
    fur.push_back({50 + 36 * r * std::cos(a), 54 + 32 * r * std::sin(a)});
  }
  f.customBody = ArtStyle::Polygon(fur);
  // The box around that ellipse: 50 - 36 = 14 and 54 - 32 = 22 for the corner, twice the radii for
  // the size.
  f.body = {14, 22, 72, 64};
  f.faceY = -2.0f;
  f.footColor = Color::Hex(0x6fa8d6);
  Color face = Color::Hex(0x7fb6e8);
  f.markings = [face](Painter& p) { p.FillEllipse({50, 54}, {24, 18}, face); };
  float swing = frame == 0 ? -3.0f : 3.0f;
  f.front = [swing, c](Painter& p) {
    Horn(p, {30, 28}, -1.0f, 18, Color::Hex(0x5fb0ff));
    Horn(p, {70, 28}, 1.0f, 18, Color::Hex(0x5fb0ff));
    Fist(p, {15, 64 + swing}, 8.5f, Lighten(c, 0.2f));
    Fist(p, {85, 64 - swing}, 8.5f, Lighten(c, 0.2f));
  };
  return f;
}

CreatureFigure ShadowWizard(Color c, int frame) {
  CreatureFigure f = Fierce(c);
  f.eye = Eye::Glow;
  f.eyeGlow = Color::Hex(0x7dffb0);
  f.mouth = Mouth::Flat;
  f.mouthWidth = 0.0f;
  f.brows = false;
  f.feet = false;
  float sway = frame == 0 ? 0.0f : 2.0f;
  Path robe;
  robe.MoveTo({50, 8});
  robe.QuadTo({70, 14}, {74, 40});
  robe.LineTo({88, 86});
  // Opposite signs of sway drop one side of the hem as the other lifts, while the middle and the
  // corners stay put.
  robe.QuadTo({70, 92 + sway}, {50, 88});
  robe.QuadTo({30, 92 - sway}, {12, 86});
  robe.LineTo({26, 40});
  robe.QuadTo({30, 14}, {50, 8});
  robe.Close();
  f.customBody = robe;
  f.body = {12, 28, 76, 50};
  f.faceY = -8.0f;
  f.eyeSpacing = 20.0f;
  f.markings = [c](Painter& p) {
    // The dark of the hood and a trim.
    p.FillEllipse({50, 46}, {17, 15}, Darken(c, 0.8f));
    p.FillRect({46, 62, 8, 30}, Lighten(c, 0.3f));
    p.FillStar({50, 72}, 5, 6, 2.6f, ArtPalette::GOLD);
  };
  f.front = [sway](Painter& p) {
    // Staff with a glowing orb.
    float x = 88 + sway;
    // The same line twice, 6 wide in ink and then 3 wide in brown, leaves 1.5 of outline on either
    // side. The orb comes last and reaches down to 27, which hides the staff's end at 24.
    p.Line({x, 24}, {x - 4, 96}, 6.0f, ArtStyle::INK);
    p.Line({x, 24}, {x - 4, 96}, 3.0f, Color::Hex(0xa0703a));
    ArtStyle::Halo(p, {x, 20}, 16, Color::Hex(0xff6af0, 0.7f));
    ArtStyle::Piece(p, ArtStyle::Circle({x, 20}, 7), Color::Hex(0xff6af0), Part(2.4f));
  };
  return f;
}

CreatureFigure MechaBot(Color c, int frame) {
  CreatureFigure f = Fierce(c);
  f.customBody = ArtStyle::RoundRect({18, 26, 64, 56}, 10);
  f.body = {18, 26, 64, 56};
  f.eye = Eye::Round;
  // Shrinks the figure's own eyes to almost nothing, because the visor in the front callback
  // brings its own light.
  f.eyeRadius = 0.1f;
  f.mouth = Mouth::Grin;
  f.mouthWidth = 20.0f;
  f.brows = false;
  f.footColor = Color::Hex(0x6a7384);
  f.markings = [](Painter& p) {
    for (auto [x, y] : {std::pair{24.0f, 32.0f}, std::pair{76.0f, 32.0f}, std::pair{24.0f, 76.0f},
                        std::pair{76.0f, 76.0f}}) {
      p.FillCircle({x, y}, 2.2f, Color::Hex(0x6a7384));
    }
    p.FillRect({18, 64, 64, 3}, Color::Hex(0x8894a8));
  };
  bool blink = frame == 1;
  f.front = [blink](Painter& p) {
    // Visor with a red scanning eye.
    p.FillRoundRect({26, 38, 48, 16}, 8, ArtStyle::INK);
    // The light spans 34 to 50 or 50 to 66, both within the visor's 26 to 74.
    float x = blink ? 58.0f : 42.0f;
    ArtStyle::Halo(p, {x, 46}, 14, Color::Hex(0xff3b3b, 0.6f));
    p.FillRoundRect({x - 8, 42, 16, 8}, 4, Color::Hex(0xff3b3b));
    p.FillRoundRect({x - 5, 43.5f, 6, 3}, 1.5f, Color::Hex(0xffd0d0));
    // Antenna.
    p.Line({50, 26}, {50, 12}, 5.0f, ArtStyle::INK);
    p.Line({50, 26}, {50, 12}, 2.4f, Color::Hex(0xc9d3e0));
    ArtStyle::Piece(p, ArtStyle::Circle({50, 10}, 5), Color::Hex(0xff3b3b), Part(2.2f));
    Spikes(p, {18, 22, 64, 10}, 0, Color::white(), 0);
  };
  float swing = frame == 0 ? -3.0f : 3.0f;
  f.behind = [swing](Painter& p) {
    for (float s : {-1.0f, 1.0f}) {
      // s mirrors the arm and the sign of its swing, so the hands move in turn: y 71 on the left
      // and 65 on the right in frame 0. The arm starts 2 units inside the body's side, which
      // leaves no gap at the shoulder.
      Vector2 from{50 + s * 30, 50}, to{50 + s * 38, 68 + s * swing};
      p.Line(from, to, 9.0f, ArtStyle::INK);
      p.Line(from, to, 5.0f, Color::Hex(0x8894a8));
      ArtStyle::Piece(p, ArtStyle::Circle(to, 7), Color::Hex(0xffb02e), Part(2.2f));
    }
  };
  return f;
}

}  // namespace

std::string BossArt::Name(int boss, int frame) {
  return "boss/" + std::to_string(boss) + "/walk" + std::to_string(frame);
}

Color BossArt::BossColor(int boss) {
  // A number out of range gets the colour of boss 0, so the array isn't read past its ends.
  return Color::Hex(kColors[static_cast<std::size_t>(boss < 0 || boss >= BOSS_COUNT ? 0 : boss)]);
}

CreatureFigure BossArt::Figure(int boss, int frame) {
  Color c = BossColor(boss);
  CreatureFigure f;
  switch (boss) {
    case 0:
      f = SlimeKing(c, frame);
      break;
    case 1:
      f = RockGolem(c, frame);
      break;
    case 2:
      f = FireDemon(c, frame);
      break;
    case 3:
      f = IceYeti(c, frame);
      break;
    case 4:
      f = ShadowWizard(c, frame);
      break;
    // The last boss, 5, is handled here, so a new one needs its own case above.
    default:
      f = MechaBot(c, frame);
      break;
  }
  return f;
}

void BossArt::AddTo(ArtCatalog& catalog) {
  for (int boss = 0; boss < BOSS_COUNT; ++boss) {
    for (int frame = 0; frame < WALK_FRAMES; ++frame) {
      // boss and frame are copied because the loop variables change each round. The figure is
      // built when the painter runs, and frame goes both to the builder and to Draw.
      catalog.Add(Name(boss, frame), ArtCategory::Boss, PICTURE_SIZE, PICTURE_SIZE,
                  [boss, frame](Image& img) { CreatureArt::Draw(img, Figure(boss, frame), frame); });
    }
  }
}

}  // namespace Vellmora::content
