/*
 * Draws cartoon eyes, mouths, cheeks and brows through a Painter. Sizes are fractions of the
 * radius or width passed in, so a face scales as a whole, and y grows downwards. Later shapes
 * cover earlier ones: usually a larger ink shape comes first, then the fill, then pupils and
 * highlights, so the order of the calls is part of the picture. DrawEyes places two DrawEye calls
 * about a centre, while the caller positions the other parts itself.
 */
#include "content/art/ArtFace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/ArtStyle.h"
#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;

namespace {

const Color kWhite = Color::Hex(0xffffff);
const Color kPupil = Color::Hex(0x1e1430);

// Thirty-six points, 10 degrees (0.17453292 radians) apart. The outline is convex, as ClipBelow
// requires.
std::vector<Vector2> EllipsePoints(Vector2 c, Vector2 radii) {
  std::vector<Vector2> pts;
  for (int i = 0; i < 36; ++i) {
    float a = static_cast<float>(i) * 0.17453292f;
    pts.push_back({c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)});
  }
  return pts;
}

// Keeps the part of a convex polygon on the lower side of the line a-b (y down).
std::vector<Vector2> ClipBelow(const std::vector<Vector2>& pts, Vector2 a, Vector2 b) {
  // A cross product: its sign tells the side of the line, and its size grows with the distance
  // from it.
  auto side = [&](Vector2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
  // Tests a point far below the line, so that the kept side comes out positive whichever way a-b
  // runs. From (0, 0) to (10, 0) the point gives 10000 and sign 1; with the ends swapped it gives
  // -10000 and sign -1.
  float sign = side({(a.x + b.x) * 0.5f, std::max(a.y, b.y) + 1000.0f}) > 0 ? 1.0f : -1.0f;
  std::vector<Vector2> out;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    Vector2 p0 = pts[i], p1 = pts[(i + 1) % pts.size()];
    float s0 = side(p0) * sign, s1 = side(p1) * sign;
    if (s0 >= 0) out.push_back(p0);
    // The edge crosses the line, so the crossing point is added. With s0 = 3 and s1 = -1, t is 3 /
    // 4, three quarters of the way to p1. The signs differ here, so the divisor can't be zero.
    if ((s0 >= 0) != (s1 >= 0)) {
      float t = s0 / (s0 - s1);
      out.push_back(p0 + (p1 - p0) * t);
    }
  }
  return out;
}

void RoundEye(Painter& p, Vector2 c, float r, Vector2 look) {
  float w = r * 0.28f;
  p.FillEllipse(c, {r + w, r * 1.12f + w}, ArtStyle::INK);
  p.FillEllipse(c, {r, r * 1.12f}, kWhite);
  // A sideways look of 1 shifts the pupil by 0.32 r; with its radius of 0.62 r it reaches 0.94 r,
  // still inside the white.
  Vector2 pc{c.x + look.x * r * 0.32f, c.y + look.y * r * 0.3f + r * 0.08f};
  p.FillCircle(pc, r * 0.62f, kPupil);
  p.FillCircle({pc.x - r * 0.22f, pc.y - r * 0.26f}, r * 0.24f, kWhite);
  p.FillCircle({pc.x + r * 0.2f, pc.y + r * 0.2f}, r * 0.1f, kWhite.WithAlpha(0.8f));
}

}  // namespace

// Mirroring changes only the Angry slant; highlights stay at the upper left in both eyes. The glow
// colour matters only to Glow and Slit, and Happy and Dizzy ignore the look.
void ArtFace::DrawEye(Painter& p, Vector2 c, float r, Eye kind, Vector2 look, Color glow, bool mirrored) {
  const float w = r * 0.3f;
  const float side = mirrored ? -1.0f : 1.0f;
  switch (kind) {
    case Eye::Round:
      RoundEye(p, c, r, look);
      break;
    case Eye::Happy:
      // The arc runs from 200 to 340 degrees, centred on 270, which is the top of the circle with
      // y down: an upward arch.
      p.StrokeArc({c.x, c.y + r * 0.35f}, r * 0.75f, 200.0f, 140.0f, w * 1.5f, ArtStyle::INK);
      break;
    case Eye::Angry: {
      // The top of the eye cut by a slant that drops towards the nose.
      Vector2 outer{c.x - r * 1.6f * side, c.y - r * 0.55f};
      // The two points only set the slope, as ClipBelow cuts along the whole line. It passes 0.25
      // r above the eye's centre.
      Vector2 inner{c.x + r * 1.6f * side, c.y + r * 0.05f};
      auto below = [&](std::vector<Vector2> pts) { return ClipBelow(pts, outer, inner); };
      std::vector<Vector2> white = below(EllipsePoints(c, {r, r * 1.05f}));
      std::vector<Vector2> pupil =
          below(EllipsePoints({c.x + look.x * r * 0.3f, c.y + r * 0.2f}, {r * 0.6f, r * 0.6f}));
      // The stroke is twice the wanted width because the white fill then hides its inner half.
      p.StrokePolygon(white, w * 2.0f, ArtStyle::INK);
      p.FillPolygon(white, kWhite);
      p.FillPolygon(pupil, kPupil);
      p.FillCircle({c.x + look.x * r * 0.3f - r * 0.15f, c.y + r * 0.05f}, r * 0.16f, kWhite);
      break;
    }
    case Eye::Sleepy:
      p.FillEllipse(c, {r + w, r * 0.75f + w}, ArtStyle::INK);
      p.FillEllipse(c, {r, r * 0.75f}, kWhite);
      p.FillCircle({c.x + look.x * r * 0.3f, c.y + r * 0.2f}, r * 0.55f, kPupil);
      // The lid comes last, to cover the top of both the white and the pupil; it ends 0.15 r above
      // the centre.
      p.FillRect({c.x - r - w, c.y - r, 2 * (r + w), r * 0.85f}, ArtStyle::INK);
      break;
    case Eye::Dizzy:
      p.FillCircle(c, r + w, ArtStyle::INK);
      p.FillCircle(c, r, kWhite);
      p.StrokeArc(c, r * 0.62f, 0.0f, 300.0f, w * 0.8f, kPupil);
      p.StrokeArc(c, r * 0.28f, 180.0f, 240.0f, w * 0.8f, kPupil);
      break;
    case Eye::Glow: {
      // Only the halo is added as light. Restore must come before the ink, which would hardly show
      // if it were added.
      p.Save().SetBlend(BlendMode::Add);
      ArtStyle::Halo(p, c, r * 2.2f, glow.WithAlpha(0.55f));
      p.Restore();
      p.FillEllipse(c, {r + w, r * 0.8f + w}, ArtStyle::INK);
      Paint hot = RadialGradient(c, r, Lighten(glow, 0.7f), glow);
      p.FillEllipse(c, {r, r * 0.8f}, hot);
      p.FillCircle({c.x + look.x * r * 0.3f, c.y}, r * 0.25f, kWhite);
      break;
    }
    case Eye::Slit:
      p.FillEllipse(c, {r + w, r * 1.05f + w}, ArtStyle::INK);
      p.FillEllipse(c, {r, r * 1.05f}, Lighten(glow, 0.2f));
      p.FillEllipse({c.x + look.x * r * 0.3f, c.y}, {r * 0.2f, r * 0.85f}, kPupil);
      p.FillCircle({c.x - r * 0.35f, c.y - r * 0.4f}, r * 0.2f, kWhite);
      break;
  }
}

void ArtFace::DrawEyes(Painter& p, Vector2 c, float spacing, float r, Eye kind, Vector2 look, Color glow) {
  DrawEye(p, {c.x - spacing * 0.5f, c.y}, r, kind, look, glow, false);
  DrawEye(p, {c.x + spacing * 0.5f, c.y}, r, kind, look, glow, true);
}

void ArtFace::DrawMouth(Painter& p, Vector2 c, float width, Mouth kind) {
  const float h = width * 0.5f;
  // Keeps the line of a small mouth visible: below a width of 7.5 the minimum of 1.2 takes over.
  const float line = std::max(1.2f, width * 0.16f);
  const Color inside = Color::Hex(0x5a1a32);
  const Color tongue = Color::Hex(0xff6f91);
  switch (kind) {
    case Mouth::Smile:
      p.StrokeArc({c.x, c.y - h * 0.55f}, h, 30.0f, 120.0f, line, ArtStyle::INK);
      break;
    case Mouth::Open: {
      Path m;
      m.MoveTo({c.x - h, c.y - h * 0.25f});
      m.CubicTo({c.x - h * 0.8f, c.y + h * 1.1f}, {c.x + h * 0.8f, c.y + h * 1.1f},
                {c.x + h, c.y - h * 0.25f});
      m.Close();
      p.StrokePath(m, line, ArtStyle::INK);
      p.FillPath(m, inside);
      // The tongue reaches down to 0.67 h, just short of the mouth's lowest point at about 0.76 h,
      // so it needs no clipping.
      p.FillEllipse({c.x, c.y + h * 0.45f}, {h * 0.45f, h * 0.22f}, tongue);
      break;
    }
    case Mouth::Grin: {
      Path m;
      m.MoveTo({c.x - h, c.y - h * 0.2f});
      m.CubicTo({c.x - h * 0.7f, c.y + h * 0.9f}, {c.x + h * 0.7f, c.y + h * 0.9f},
                {c.x + h, c.y - h * 0.2f});
      m.Close();
      p.StrokePath(m, line, ArtStyle::INK);
      p.FillPath(m, inside);
      // The teeth start level with the mouth's upper edge and stay narrower than the opening, so
      // they don't cover the outline at the sides.
      p.FillRect({c.x - h * 0.7f, c.y - h * 0.2f, h * 1.4f, h * 0.3f}, Color::white());
      break;
    }
    case Mouth::Flat:
      p.Line({c.x - h * 0.7f, c.y}, {c.x + h * 0.7f, c.y}, line, ArtStyle::INK);
      break;
    case Mouth::Oh:
      p.FillEllipse(c, {h * 0.42f + line * 0.5f, h * 0.55f + line * 0.5f}, ArtStyle::INK);
      p.FillEllipse(c, {h * 0.42f - line * 0.3f, h * 0.55f - line * 0.3f}, inside);
      break;
    case Mouth::Fangs: {
      Path m;
      m.MoveTo({c.x - h, c.y - h * 0.3f});
      m.QuadTo({c.x, c.y + h * 0.2f}, {c.x + h, c.y - h * 0.3f});
      m.QuadTo({c.x, c.y + h * 1.1f}, {c.x - h, c.y - h * 0.3f});
      m.Close();
      p.StrokePath(m, line, ArtStyle::INK);
      p.FillPath(m, inside);
      // Drawn after the mouth so that the fangs overlap the lower lip: their tips reach 0.55 h,
      // while the lip's lowest point is at 0.4 h.
      for (float s : {-1.0f, 1.0f}) {
        Vector2 fang[3] = {{c.x + s * h * 0.65f, c.y - h * 0.12f},
                           {c.x + s * h * 0.25f, c.y - h * 0.02f},
                           {c.x + s * h * 0.45f, c.y + h * 0.55f}};
        p.FillPolygon(fang, Color::white());
      }
      break;
    }
    case Mouth::Wavy: {
      Path m;
      m.MoveTo({c.x - h, c.y});
      m.QuadTo({c.x - h * 0.5f, c.y - h * 0.4f}, {c.x, c.y});
      m.QuadTo({c.x + h * 0.5f, c.y + h * 0.4f}, {c.x + h, c.y});
      p.StrokePath(m, line, ArtStyle::INK);
      break;
    }
    case Mouth::Tongue:
      p.FillEllipse({c.x + h * 0.25f, c.y + h * 0.35f}, {h * 0.3f + line * 0.5f, h * 0.4f + line * 0.5f},
                    ArtStyle::INK);
      p.FillEllipse({c.x + h * 0.25f, c.y + h * 0.35f}, {h * 0.3f, h * 0.4f}, tongue);
      // The smile is stroked over the tongue's top, so the tongue seems to hang out of it.
      p.StrokeArc({c.x, c.y - h * 0.55f}, h, 30.0f, 120.0f, line, ArtStyle::INK);
      break;
  }
}

void ArtFace::DrawCheeks(Painter& p, Vector2 c, float spacing, float r) {
  Color blush = Color::Hex(0xff5c8a, 0.45f);
  p.FillEllipse({c.x - spacing * 0.5f, c.y}, {r, r * 0.6f}, blush);
  p.FillEllipse({c.x + spacing * 0.5f, c.y}, {r, r * 0.6f}, blush);
}

void ArtFace::DrawBrows(Painter& p, Vector2 c, float spacing, float width, bool angry) {
  // Positive tilt lowers the inner ends. At a width of 20, angry brows drop 7 at the nose and rise
  // 7 outside; otherwise the inner ends rise 3 and the outer ones drop 3.
  float tilt = angry ? width * 0.35f : -width * 0.15f;
  float line = std::max(1.5f, width * 0.28f);
  for (float s : {-1.0f, 1.0f}) {
    float x = c.x + s * spacing * 0.5f;
    Vector2 inner{x - s * width * 0.5f, c.y + tilt};
    Vector2 outer{x + s * width * 0.5f, c.y - tilt};
    p.Line(inner, outer, line, ArtStyle::INK);
  }
}

}  // namespace Vellmora::content
