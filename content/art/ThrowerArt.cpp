/*
 * Draws the thrower and the aiming marks and registers them under "thrower/". DrawThrower builds
 * the figure from back to front: feet, body, head, cap and face, then the launcher, then the hands
 * that grip it. The throwing flag changes the mouth, the launcher's length, the flash and a small
 * downward kick, so both frames come from the same code. The marks are separate small pictures
 * with dark edges under light strokes.
 */
#include "content/art/ThrowerArt.h"

#include <vector>

#include "content/art/ArtFace.h"
#include "content/art/ArtPalette.h"
#include "content/art/ArtStyle.h"
#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;

namespace {

const Color kHero = Color::Hex(0xffb347);
const Color kSuit = Color::Hex(0x4c6bff);
const Color kMetal = Color::Hex(0xc9d3e0);

PieceStyle Part(float outline = 3.0f) {
  PieceStyle s;
  s.outline = outline;
  return s;
}

// Carried on the right shoulder, pointing straight up.
void Launcher(Painter& p, bool throwing) {
  // When throwing, the muzzle drops from 8 to 14 while the tube's lower end stays at 78, since
  // (top + 4) + (74 - top) is constant. The launcher gets shorter and does not slide.
  float top = throwing ? 14.0f : 8.0f;
  if (throwing) {
    // The flash goes first, so the tube and muzzle cover its lower part.
    ArtStyle::Halo(p, {72, top - 1}, 13, Color::Hex(0xfff2a0, 0.95f));
    ArtStyle::Twinkle(p, {72, top - 2}, 10, Color::white());
  }
  RectF tube{63, top + 4, 18, 74 - top};
  ArtStyle::Piece(p, ArtStyle::RoundRect(tube, 6), kMetal, Part(), [&](Painter& q) {
    q.FillRect({tube.x, tube.y + 12, tube.width, 6}, kSuit);
    q.FillRect({tube.x, tube.bottom() - 14, tube.width, 5}, kSuit);
  });
  ArtStyle::Piece(p, ArtStyle::RoundRect({60, top, 24, 9}, 3), Darken(kMetal, 0.25f), Part(2.6f));
  p.FillEllipse({72, top + 4.5f}, {7, 2.5f}, ArtStyle::INK);
}

void Marker(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  Color c = Color::Hex(0xfff6c8);
  p.StrokeCircle({50, 50}, 32, 13, ArtStyle::INK);
  p.StrokeCircle({50, 50}, 32, 6.5f, c);
  for (int i = 0; i < 4; ++i) {
    // Each tick runs from radius 20 to 41 and so crosses the ring at 32; the wide dark line under
    // the narrow light one leaves an edge of 3.5 units.
    Vector2 a = ArtStyle::OnCircle({50, 50}, 20, 90.0f * i), b = ArtStyle::OnCircle({50, 50}, 41, 90.0f * i);
    p.Line(a, b, 12, ArtStyle::INK);
    p.Line(a, b, 5, c);
  }
  p.FillCircle({50, 50}, 8, ArtStyle::INK);
  p.FillCircle({50, 50}, 4.5f, Color::Hex(0xff4d5e));
}

void Bounce(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  p.StrokeCircle({50, 50}, 32, 12, ArtStyle::INK.WithAlpha(0.8f));
  p.StrokeCircle({50, 50}, 32, 5, Color::white());
  p.FillCircle({50, 50}, 12, ArtStyle::INK.WithAlpha(0.8f));
  p.FillCircle({50, 50}, 8, Color::white());
}

void AimDot(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  p.FillCircle({50, 50}, 42, ArtStyle::INK.WithAlpha(0.7f));
  p.FillCircle({50, 50}, 30, Color::white());
}

void AimDash(Image& img) {
  // Laid along the aiming line: white dashes with dark edges, repeating along x.
  Painter p(img);
  float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  // The dash takes 0.6 of the width and the rest stays empty as the gap: on 32 pixels it runs from
  // 2 to about 21, leaving roughly 13 between repeated dashes.
  p.FillPill({2, 1, w * 0.6f, h - 2}, ArtStyle::INK.WithAlpha(0.7f));
  p.FillPill({4, 3, w * 0.6f - 4, h - 6}, Color::white());
}

}  // namespace

void ThrowerArt::DrawThrower(Image& image, bool throwing) {
  Painter p(image);
  ArtStyle::FitDesign(p, 100);
  const float kick = throwing ? 2.0f : 0.0f;  // recoil pushes the hero down a little
  // Scales about the centre of the design square, not its corner. The kick is applied inside the
  // scale, so 2 units move the figure down by 1.88.
  p.Translate({50, 50}).Scale(0.94f).Translate({-50, -50 + kick});
  for (float s : {-1.0f, 1.0f}) {
    ArtStyle::Piece(p, ArtStyle::Ellipse({42 + s * 12, 90}, {9, 5.5f}), Darken(kSuit, 0.3f), Part(2.6f));
  }
  ArtStyle::Piece(p, ArtStyle::Blob({20, 54, 46, 36}, 0.8f, 0.05f), kSuit, Part(), [](Painter& q) {
    q.FillRect({20, 74, 46, 5}, Darken(kSuit, 0.3f));
    q.FillRoundRect({37, 72, 10, 9}, 3, ArtPalette::GOLD);
  });
  // Head with a cap, eyes up the aim.
  ArtStyle::Piece(p, ArtStyle::Circle({42, 42}, 20), kHero, Part());
  Path cap;
  cap.MoveTo({21, 40});
  cap.CubicTo({21, 14}, {63, 14}, {63, 40});
  cap.QuadTo({42, 32}, {21, 40});
  cap.Close();
  ArtStyle::Piece(p, cap, Color::Hex(0xff5a5a), Part(2.6f));
  p.FillStar({42, 28}, 5, 5.5f, 2.4f, Color::white());
  ArtFace::DrawEyes(p, {43, 45}, 15, 4.8f, ArtFace::Eye::Round, {0.5f, -1});
  ArtFace::DrawCheeks(p, {43, 52}, 26, 3.5f);
  ArtFace::DrawMouth(p, {43, 55}, 8, throwing ? ArtFace::Mouth::Open : ArtFace::Mouth::Smile);
  Launcher(p, throwing);
  // Hands on the launcher.
  ArtStyle::Piece(p, ArtStyle::Circle({66, 62}, 6), kHero, Part(2.6f));
  // Both hands come last, one over each side of the tube, which spans x 63 to 81. This one takes
  // the kick a second time, so it also slips down against the body.
  ArtStyle::Piece(p, ArtStyle::Circle({78, 50 + kick}, 6), kHero, Part(2.6f));
}

void ThrowerArt::AddTo(ArtCatalog& catalog) {
  // Both frames have the same size, so swapping them does not shift the thrower.
  catalog.Add("thrower/idle", ArtCategory::Thrower, PICTURE_SIZE, PICTURE_SIZE,
              [](Image& i) { DrawThrower(i, false); });
  catalog.Add("thrower/throw", ArtCategory::Thrower, PICTURE_SIZE, PICTURE_SIZE,
              [](Image& i) { DrawThrower(i, true); });
  catalog.Add("thrower/aim_marker", ArtCategory::Thrower, 48, 48, Marker);
  catalog.Add("thrower/bounce_marker", ArtCategory::Thrower, 40, 40, Bounce);
  catalog.Add("thrower/aim_dot", ArtCategory::Thrower, 16, 16, AimDot);
  catalog.Add("thrower/aim_dash", ArtCategory::Thrower, 32, 12, AimDash);
}

}  // namespace Vellmora::content
