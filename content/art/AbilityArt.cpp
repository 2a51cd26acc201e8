/*
 * Draws the ability icons and merge tiles as vector shapes on a square of 100 design units, and
 * registers a drawing function for each with the catalog. For the three levelled abilities, the
 * level is first split into a tier and a step: the tier decides which parts and colors appear, the
 * step mostly how many small marks there are. The layers are painted from back to front, so the
 * order of calls in each Draw method decides what covers what. The y axis points down throughout.
 */
#include "content/art/AbilityArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtPalette.h"
#include "content/art/ArtStyle.h"
#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;

namespace {

constexpr Vector2 kCenter{50.0f, 50.0f};

// What a level adds: its tier (0..5) and its place in the tier (0..4).
struct Rank {
  int level;
  int tier;
  int step;
  Color color;
  Color accent;  // gems and marks: gold at first, white-hot at the top
};

// Taking one off the level before dividing keeps level 5 in the first tier: level 5 gives tier 0,
// step 4, and level 6 gives tier 1, step 0. Level 13 gives tier 2, step 2. Clamping comes first,
// so level 0 draws as level 1.
Rank RankOf(int ability, int level) {
  Rank r;
  r.level = std::clamp(level, 1, AbilityArt::LEVEL_COUNT);
  r.tier = (r.level - 1) / 5;
  r.step = (r.level - 1) % 5;
  r.color = ArtPalette::AbilityLevelColor(ability, r.level);
  r.accent = r.tier >= 5 ? Color::Hex(0xfff6c8) : ArtPalette::GOLD;
  return r;
}

// The glow and rays behind the piece from tier 3 on.
void DrawAura(Painter& p, const Rank& r, float radius) {
  if (r.tier < 3) return;
  // Four steps of 0.03 equal one tier of 0.12, so the glow never drops at a tier change: tier 3
  // step 4 and tier 4 step 0 both give 0.37. The strongest, tier 5 step 4, is 0.61.
  float strength = 0.25f + 0.12f * static_cast<float>(r.tier - 3) + 0.03f * static_cast<float>(r.step);
  ArtStyle::Halo(p, kCenter, std::min(radius * 1.7f, 48.0f), Lighten(r.color, 0.45f).WithAlpha(strength));
  if (r.tier < 4) return;
  // From 8 points at step 0 to 16 at step 4.
  int points = 8 + 2 * r.step;
  Color spike = r.tier >= 5 ? ArtPalette::GOLD : Lighten(r.color, 0.15f);
  // Kept inside the picture, outline and all.
  float outer = std::min(radius * (r.tier >= 5 ? 1.55f : 1.45f), 42.0f);
  PieceStyle s;
  s.outline = 2.6f;
  s.gloss = false;
  ArtStyle::Piece(p, ArtStyle::Star(kCenter, points, outer, radius * 1.05f, 180.0f / points), spike, s);
}

// Orbit ring around the piece at tier 3 and above (two from tier 5).
void DrawOrbit(Painter& p, const Rank& r, float radius, bool front) {
  if (r.tier < 3) return;
  int rings = r.tier >= 5 ? 2 : 1;
  for (int i = 0; i < rings; ++i) {
    float tilt = i == 0 ? -18.0f : 22.0f;
    // Save and Restore bracket each ring, so the second tilt of 22 degrees starts from the upright
    // picture and not from the first ring's -18.
    p.Save().RotateAround(kCenter, tilt);
    Vector2 radii{radius * 1.42f, radius * 0.42f};
    // Back half first (behind the body), front half over it.
    float start = front ? 0.0f : 180.0f;
    Path arc;
    const int n = 24;
    for (int k = 0; k <= n; ++k) {
      float a = (start + 180.0f * static_cast<float>(k) / n) * 0.017453292f;
      Vector2 q{kCenter.x + radii.x * std::cos(a), kCenter.y + radii.y * std::sin(a)};
      if (k == 0)
        arc.MoveTo(q);
      else
        arc.LineTo(q);
    }
    // The wide ink line goes first and the accent over it, which leaves an ink edge of (7.0 - 3.6)
    // / 2 = 1.7 units on each side.
    p.StrokePath(arc, 7.0f, ArtStyle::INK);
    p.StrokePath(arc, 3.6f, r.accent);
    p.Restore();
  }
}

// Small marks that count the level within its tier.
void DrawPips(Painter& p, const Rank& r, Vector2 center, float radius, float fromDeg, float spreadDeg) {
  int count = r.step + 1;
  for (int i = 0; i < count; ++i) {
    // A single mark sits in the middle of the spread, which also avoids dividing by zero. With 90
    // and 100 degrees passed in, one mark lands at 90 and three land at 40, 90 and 140.
    float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
    Vector2 q = ArtStyle::OnCircle(center, radius, fromDeg + spreadDeg * (t - 0.5f));
    p.FillCircle(q, 4.6f, ArtStyle::INK);
    p.FillCircle(q, 3.0f, r.accent);
    p.FillCircle({q.x - 0.9f, q.y - 0.9f}, 1.1f, Color::white());
  }
}

// A diamond 1.6 sizes wide and 2 sizes tall, centered on c. The outline is stroked before the
// fill, so the fill covers its inner half and only the outer half stays visible.
void DrawGem(Painter& p, Vector2 c, float size, Color color) {
  Vector2 gem[4] = {{c.x, c.y - size}, {c.x + size * 0.8f, c.y}, {c.x, c.y + size}, {c.x - size * 0.8f, c.y}};
  p.StrokePolygon(gem, 3.2f, ArtStyle::INK);
  p.FillPolygon(gem, VerticalGradient({c.x - size, c.y - size, size * 2, size * 2}, Lighten(color, 0.55f),
                                      Darken(color, 0.1f)));
  // Top, right corner and center make the upper right quarter, which a thin white layer turns into
  // a lit facet.
  Vector2 facet[3] = {{c.x, c.y - size}, {c.x + size * 0.8f, c.y}, {c.x, c.y}};
  p.FillPolygon(facet, Color(1, 1, 1, 0.35f));
  ArtStyle::Twinkle(p, {c.x - size * 0.25f, c.y - size * 0.35f}, size * 0.35f, Color::white());
}

// The base point is the middle of the lower edge, and the middle spike rises 1.15 h above it: a
// width of 20 gives h = 11 and a spike of 12.65. Callers put the base a few units below the top of
// the body, so the crown overlaps it and leaves no gap.
void DrawCrown(Painter& p, Vector2 base, float width) {
  float h = width * 0.55f;
  Vector2 crown[7] = {{base.x - width * 0.5f, base.y},
                      {base.x - width * 0.55f, base.y - h},
                      {base.x - width * 0.22f, base.y - h * 0.5f},
                      {base.x, base.y - h * 1.15f},
                      {base.x + width * 0.22f, base.y - h * 0.5f},
                      {base.x + width * 0.55f, base.y - h},
                      {base.x + width * 0.5f, base.y}};
  PieceStyle s;
  s.outline = 2.6f;
  ArtStyle::Piece(p, ArtStyle::Polygon(crown), ArtPalette::GOLD, s);
  p.FillCircle({base.x, base.y - h * 0.35f}, width * 0.09f, Color::Hex(0xff3d6e));
}

void Sparkles(Painter& p, const Rank& r, float radius) {
  if (r.tier < 5) return;
  for (int i = 0; i <= r.step; ++i) {
    // Steps of 72 degrees put the five sparkles of step 4 evenly round the circle; lower steps
    // fill only part of it. The 17 degrees per step turn the whole set, so neighboring levels
    // differ in more than the count.
    float a = -60.0f + 72.0f * static_cast<float>(i) + 17.0f * static_cast<float>(r.step);
    // With the cap at 39, a twinkle of size 6 reaches about 45 units from the center, inside the
    // 50 of the picture.
    ArtStyle::Twinkle(p, ArtStyle::OnCircle(kCenter, std::min(radius * 1.5f, 39.0f), a), 6.0f,
                      Color::white());
  }
}

// --- power: the ball ---

void PowerBody(Painter& p, const Rank& r, float radius) {
  Paint fill = RadialGradient({kCenter.x - radius * 0.35f, kCenter.y - radius * 0.4f}, radius * 1.6f,
                              Lighten(r.color, 0.55f), Darken(r.color, 0.25f));
  // The middle stop holds the plain ability color, so the ball goes from light through its true
  // color to dark, and not straight from light to dark.
  fill.AddStop(0.45f, r.color);
  PieceStyle s;
  s.outline = 3.6f;
  ArtStyle::PaintedPiece(
      p, ArtStyle::Circle(kCenter, radius), fill, ArtStyle::InkFor(r.color), s, [&](Painter& q) {
        if (r.tier >= 1) {
          // A band round the middle with studs.
          Color band = r.tier >= 4 ? ArtPalette::GOLD : Darken(r.color, 0.35f);
          q.FillRect({kCenter.x - radius, kCenter.y - radius * 0.2f, radius * 2, radius * 0.4f},
                     ArtStyle::INK);
          q.FillRect({kCenter.x - radius, kCenter.y - radius * 0.13f, radius * 2, radius * 0.26f}, band);
        }
      });
  if (r.tier >= 2) {
    // The gem grows with the tier, from 0.34 of the radius at tier 2 to 0.43 at tier 5.
    DrawGem(p, kCenter, radius * (0.34f + 0.03f * static_cast<float>(r.tier - 2)),
            r.tier >= 4 ? Color::Hex(0x7df9ff) : ArtPalette::GOLD);
  }
}

}  // namespace

void AbilityArt::DrawPower(Image& image, int level) {
  Painter p(image);
  ArtStyle::FitDesign(p, 100.0f);
  Rank r = RankOf(0, level);
  // The ball grows from 25 units at tier 0 to 29 at tier 5; the aura, orbit, pips and crown are
  // all placed from this radius, so they follow it.
  float radius = 25.0f + 0.8f * static_cast<float>(r.tier);
  DrawAura(p, r, radius);
  DrawOrbit(p, r, radius, false);
  PowerBody(p, r, radius);
  DrawOrbit(p, r, radius, true);
  DrawPips(p, r, kCenter, radius + 1.0f, 90.0f, 100.0f);
  if (r.tier >= 5) DrawCrown(p, {kCenter.x, kCenter.y - radius + 5.0f}, 20.0f + r.step * 0.8f);
  Sparkles(p, r, radius);
}

// --- speed: a comet with streaks ---

namespace {

void SpeedStreaks(Painter& p, const Rank& r, float radius) {
  // Motion lines behind the drop, apart from it; one more per level in the tier.
  int count = r.step + 2;
  // Down and to the left, straight away from the drop's tip; side is at right angles to it and
  // spreads the streaks apart.
  const Vector2 dir{-0.7071f, 0.7071f};
  const Vector2 side{0.7071f, 0.7071f};
  for (int i = 0; i < count; ++i) {
    // Runs from -0.5 to 0.5 across the streaks. The count is at least 2, so the divisor is never
    // zero.
    float t = static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f;
    float off = t * radius * 1.5f;
    float gap = radius * (1.12f + 0.18f * std::fabs(t));
    Vector2 from = kCenter + side * off + dir * gap;
    // The remainder cycles through three lengths, so neighboring streaks differ: at step 1 the
    // factors are 0.75, 0.55 and 0.95 of the radius.
    float len = radius * (0.55f + 0.2f * static_cast<float>((i * 2 + r.step) % 3));
    // Ends stay inside the picture.
    len = std::min({len, (from.x - 7.0f) / 0.7071f, (93.0f - from.y) / 0.7071f});
    // Drops stubs, and also a length that came out negative because the start was already past the
    // margin.
    if (len < 4.0f) continue;
    Vector2 to = from + dir * len;
    p.Line(from, to, 7.0f, ArtStyle::INK);
    p.Line(from, to, 3.6f, Lighten(r.color, 0.6f));
  }
}

void SpeedWings(Painter& p, const Rank& r, float radius) {
  if (r.tier < 2) return;
  Color wing = r.tier >= 5 ? ArtPalette::GOLD : Color::Hex(0xf4fbff);
  // The sign mirrors only the x offsets, so one set of points makes both wings. Their roots start
  // at 0.85 of the radius, where the body drawn afterwards covers them.
  for (float s : {-1.0f, 1.0f}) {
    float x = kCenter.x + s * radius * 0.85f;
    float y = kCenter.y - radius * 0.15f;
    std::vector<Vector2> w = {{x, y + radius * 0.35f},
                              {x + s * radius * 0.72f, y - radius * 0.6f},
                              {x + s * radius * 0.5f, y - radius * 0.05f},
                              {x + s * radius * 0.75f, y - radius * 0.02f},
                              {x + s * radius * 0.48f, y + radius * 0.3f},
                              {x + s * radius * 0.62f, y + radius * 0.42f},
                              {x + s * radius * 0.12f, y + radius * 0.6f}};
    PieceStyle st;
    st.outline = 2.8f;
    ArtStyle::Piece(p, ArtStyle::Polygon(w), wing, st);
  }
}

void SpeedBody(Painter& p, const Rank& r, float radius) {
  // A drop whose point leads up and to the right.
  Path drop;
  // The sides leave the circle along its tangents, so the drop is smooth.
  const float reach = 1.65f;
  // The tangent from a point 1.65 radii away touches the circle acos(1 / 1.65), about 52.7
  // degrees, to either side of the tip's direction. The arc therefore starts at 7.7 degrees and
  // sweeps 254.6 round the back, and closing the path draws the second side. Changing reach keeps
  // the sides smooth as long as it stays above 1.
  const float tangent = std::acos(1.0f / reach) * 57.29578f;
  Vector2 tip = ArtStyle::OnCircle(kCenter, radius * reach, -45.0f);
  drop.MoveTo(tip);
  drop.ArcTo(kCenter, radius, -45.0f + tangent, 360.0f - 2.0f * tangent);
  drop.Close();
  Paint fill = RadialGradient({kCenter.x - radius * 0.3f, kCenter.y - radius * 0.35f}, radius * 1.7f,
                              Lighten(r.color, 0.6f), Darken(r.color, 0.25f));
  fill.AddStop(0.45f, r.color);
  PieceStyle s;
  s.outline = 3.6f;
  ArtStyle::PaintedPiece(p, drop, fill, ArtStyle::InkFor(r.color), s, [&](Painter& q) {
    if (r.tier >= 1) {
      // A lightning stripe across the drop.
      Vector2 bolt[6] = {{kCenter.x - radius * 0.15f, kCenter.y - radius * 0.95f},
                         {kCenter.x + radius * 0.35f, kCenter.y - radius * 0.95f},
                         {kCenter.x + radius * 0.05f, kCenter.y - radius * 0.1f},
                         {kCenter.x + radius * 0.45f, kCenter.y - radius * 0.1f},
                         {kCenter.x - radius * 0.3f, kCenter.y + radius * 1.0f},
                         {kCenter.x - radius * 0.05f, kCenter.y + radius * 0.15f}};
      Color c = r.tier >= 4 ? ArtPalette::GOLD : Color::Hex(0xf4fbff);
      q.StrokePolygon(bolt, 3.0f, ArtStyle::InkFor(r.color));
      q.FillPolygon(bolt, c);
    }
  });
  if (r.tier >= 3) DrawGem(p, {kCenter.x, kCenter.y + radius * 0.1f}, radius * 0.3f, Color::Hex(0xfff2a8));
}

}  // namespace

void AbilityArt::DrawSpeed(Image& image, int level) {
  Painter p(image);
  ArtStyle::FitDesign(p, 100.0f);
  Rank r = RankOf(1, level);
  float radius = 22.0f + 0.8f * static_cast<float>(r.tier);
  DrawAura(p, r, radius);
  // Streaks and wings have to come before the body, which hides their inner ends. There are no
  // pips here: the number of streaks shows the step.
  SpeedStreaks(p, r, radius);
  SpeedWings(p, r, radius);
  SpeedBody(p, r, radius);
  if (r.tier >= 5) DrawCrown(p, {kCenter.x - 4.0f, kCenter.y - radius + 5.0f}, 19.0f + r.step * 0.8f);
  Sparkles(p, r, radius);
}

// --- rate of fire: a hexagon badge with a fan of shots ---

namespace {

// One upright round: a copper tip on a brass case.
void Shot(Painter& p, Vector2 base, float width, float length, Color tip, Color casing) {
  // The base is the middle of the lower edge, so rounds of different lengths stand on the same
  // line.
  RectF body{base.x - width * 0.5f, base.y - length, width, length};
  float head = length * 0.42f;
  Path round;
  round.MoveTo({body.x, body.bottom()});
  round.LineTo({body.x, body.y + head});
  round.CubicTo({body.x, body.y + head * 0.35f}, {base.x - width * 0.2f, body.y}, {base.x, body.y});
  round.CubicTo({base.x + width * 0.2f, body.y}, {body.right(), body.y + head * 0.35f},
                {body.right(), body.y + head});
  round.LineTo({body.right(), body.bottom()});
  round.Close();
  p.StrokePath(round, 5.0f, ArtStyle::INK);
  // The whole outline is filled with the tip color first, and the case is then painted over the
  // lower 58 percent. A length of 30 leaves 12.6 for the tip and 17.4 for the case.
  p.FillPath(round, VerticalGradient(body, Lighten(tip, 0.45f), Darken(tip, 0.1f)));
  RectF caseRect{body.x, body.y + head, body.width, length - head};
  p.FillRect(caseRect, LinearGradient({caseRect.x, 0}, {caseRect.right(), 0}, Lighten(casing, 0.5f),
                                      Darken(casing, 0.15f)));
  p.FillRect({caseRect.x, caseRect.y, caseRect.width, 2.0f}, ArtStyle::INK.WithAlpha(0.7f));
  p.FillRect({caseRect.x, caseRect.bottom() - 3.5f, caseRect.width, 3.5f}, Darken(casing, 0.35f));
}

}  // namespace

void AbilityArt::DrawRateOfFire(Image& image, int level) {
  Painter p(image);
  ArtStyle::FitDesign(p, 100.0f);
  Rank r = RankOf(2, level);
  float radius = 26.0f + 0.8f * static_cast<float>(r.tier);
  DrawAura(p, r, radius);
  Paint fill = RadialGradient({kCenter.x - radius * 0.3f, kCenter.y - radius * 0.45f}, radius * 1.8f,
                              Lighten(r.color, 0.55f), Darken(r.color, 0.3f));
  fill.AddStop(0.45f, r.color);
  PieceStyle s;
  s.outline = 3.6f;
  Path hex = ArtStyle::RegularPolygon(kCenter, 6, radius * 1.08f, 30.0f);
  ArtStyle::PaintedPiece(p, hex, fill, ArtStyle::InkFor(r.color), s, [&](Painter& q) {
    if (r.tier >= 1) {
      // Inner rim: a second, lighter hexagon line.
      Path inner = ArtStyle::RegularPolygon(kCenter, 6, radius * 0.86f, 30.0f);
      q.StrokePath(inner, 2.6f, r.tier >= 4 ? ArtPalette::GOLD : Lighten(r.color, 0.6f));
    }
  });
  // A row of rounds: one more per level within the tier.
  int shots = r.step + 1;
  // Tips are grey up to tier 1, orange at tiers 2 and 3, and pink from tier 4, where the next line
  // overrides this choice.
  Color tip = r.tier >= 2 ? Color::Hex(0xff7a3d) : Color::Hex(0xd9dde8);
  if (r.tier >= 4) tip = Color::Hex(0xff4fa0);
  Color casing = r.tier >= 1 ? ArtPalette::GOLD : Color::Hex(0xe8c070);
  // The rounds get narrower as the row fills: at radius 26 one round would be 39 wide and is cut
  // to 12, while five are 7.8 each.
  float width = std::min(12.0f, radius * 1.5f / static_cast<float>(shots));
  float pitch = width + 2.5f;
  float length = radius * (1.15f - 0.05f * static_cast<float>(shots - 1));
  for (int i = 0; i < shots; ++i) {
    // Centers the row for odd and even counts alike: five rounds stand at -2 to 2 pitches from the
    // center, two at -0.5 and 0.5.
    float x = kCenter.x + (static_cast<float>(i) - static_cast<float>(shots - 1) * 0.5f) * pitch;
    // From three rounds on, the outer two stand 3 units higher; negative is up.
    float lift = (shots > 2 && (i == 0 || i == shots - 1)) ? -3.0f : 0.0f;
    Shot(p, {x, kCenter.y + radius * 0.55f + lift}, width, length, tip, casing);
  }
  if (r.tier >= 3) {
    for (float sx : {-1.0f, 1.0f}) {
      DrawGem(p, {kCenter.x + sx * radius * 0.95f, kCenter.y + radius * 0.55f}, 6.5f, Color::Hex(0x7df9ff));
    }
  }
  if (r.tier >= 5) DrawCrown(p, {kCenter.x, kCenter.y - radius + 6.0f}, 20.0f + r.step * 0.8f);
  Sparkles(p, r, radius);
}

void AbilityArt::DrawHeart(Image& image) {
  Painter p(image);
  ArtStyle::FitDesign(p, 100.0f);
  Path heart;
  // The curve starts and ends at the lower point, and its right half mirrors the left about x = 50
  // (20 with 80, 10 with 90, 18 with 82). A change to a point on one side needs the same change on
  // the other to keep the heart even.
  heart.MoveTo({50, 84});
  heart.CubicTo({20, 64}, {10, 44}, {18, 30});
  heart.CubicTo({26, 16}, {44, 16}, {50, 31});
  heart.CubicTo({56, 16}, {74, 16}, {82, 30});
  heart.CubicTo({90, 44}, {80, 64}, {50, 84});
  heart.Close();
  Color base = ArtPalette::AbilityColors()[3];
  PieceStyle s;
  s.outline = 3.8f;
  ArtStyle::Piece(p, heart, base, s);
  ArtStyle::Twinkle(p, {31, 33}, 7.0f, Color::white());
}

void AbilityArt::DrawMergeTile(Image& image, int ability) {
  Painter p(image);
  ArtStyle::FitDesign(p, 100.0f);
  // The clamp keeps the palette index within 0 to 3. The switch below uses the number as it came,
  // and whatever is not 0, 1 or 2 gets the star.
  Color base = Color::Lerp(ArtPalette::AbilityColors()[static_cast<std::size_t>(std::clamp(ability, 0, 3))],
                           Color::white(), 0.72f);
  RectF tile{5, 5, 90, 90};
  p.FillRoundRect(tile, 18, Darken(base, 0.28f));
  // The face is 6 units shorter than the tile under it, so the darker tile shows as a lip along
  // the bottom. The mark is centered on the face, at 5 + 84 / 2 = 47, not on the whole tile.
  RectF face{5, 5, 90, 84};
  p.InnerShadow({0, 3}, 4, Color(1, 1, 1, 0.7f))
      .FillRoundRect(face, 18, VerticalGradient(face, Lighten(base, 0.35f), base));
  // A faint mark of the ability, so each board is known at a glance.
  Color mark = Darken(base, 0.12f).WithAlpha(0.55f);
  Vector2 c{50, 47};
  switch (ability) {
    case 0:
      p.FillCircle(c, 16, mark);
      break;
    case 1: {
      Vector2 bolt[6] = {{46, 28}, {60, 28}, {52, 44}, {62, 44}, {42, 68}, {48, 50}};
      p.FillPolygon(bolt, mark);
      break;
    }
    case 2:
      p.FillRegularPolygon(c, 6, 17, mark, 30);
      break;
    default:
      p.FillStar(c, 5, 18, 8, mark);
      break;
  }
}

// Each entry stores a small function that captures its level or ability by value, so it stays
// valid after the loop has ended, whenever the catalog calls it. Levels in the names start at 1,
// as the Draw methods expect.
void AbilityArt::AddTo(ArtCatalog& catalog) {
  for (int level = 1; level <= LEVEL_COUNT; ++level) {
    catalog.Add("power/" + std::to_string(level), ArtCategory::Power, PICTURE_SIZE, PICTURE_SIZE,
                [level](Image& img) { DrawPower(img, level); });
  }
  for (int level = 1; level <= LEVEL_COUNT; ++level) {
    catalog.Add("speed/" + std::to_string(level), ArtCategory::Speed, PICTURE_SIZE, PICTURE_SIZE,
                [level](Image& img) { DrawSpeed(img, level); });
  }
  for (int level = 1; level <= LEVEL_COUNT; ++level) {
    catalog.Add("rate_of_fire/" + std::to_string(level), ArtCategory::RateOfFire, PICTURE_SIZE, PICTURE_SIZE,
                [level](Image& img) { DrawRateOfFire(img, level); });
  }
  catalog.Add("hp/1", ArtCategory::HitPoint, PICTURE_SIZE, PICTURE_SIZE, [](Image& img) { DrawHeart(img); });
  // The order has to match the ability numbers used above: 0, 1 and 2 as passed to RankOf, and 3
  // for the color of the heart. Swapping two names would file a tile under the wrong ability.
  static constexpr const char* kTileNames[4] = {"power", "speed", "rate_of_fire", "hp"};
  for (int ability = 0; ability < 4; ++ability) {
    catalog.Add(std::string("merge_tile/") + kTileNames[ability], ArtCategory::MergeTile, TILE_SIZE,
                TILE_SIZE, [ability](Image& img) { DrawMergeTile(img, ability); });
  }
}

}  // namespace Vellmora::content
