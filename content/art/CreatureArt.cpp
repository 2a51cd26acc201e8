/*
 * Turns a CreatureFigure into a picture and registers one drawing job for each kind, look and walk
 * frame. Draw paints in layers from back to front: the behind layer, the feet, the body with its
 * markings, the face, then the front layer. Only what comes after the feet moves with the body's
 * bob, so a figure's choice of layer also decides whether a part bobs.
 */
#include "content/art/CreatureArt.h"

#include <string>

#include "content/art/CreatureKinds.h"
#include "engine/art/ColorTools.h"
#include "game/stage/BrickKindNames.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;

std::string CreatureArt::Name(int kindIndex, int look, int frame) {
  return "enemy/" + BrickKindNames::Name(BrickKindNames::KindAt(kindIndex)) + "/" + std::to_string(look) +
         "/walk" + std::to_string(frame);
}

Color CreatureArt::LookColor(int kindIndex, int look) { return CreatureKinds::LookColor(kindIndex, look); }

void CreatureArt::DrawFeet(Painter& p, Vector2 c, float spread, Color color, int frame) {
  // One foot on the ground, the other lifted and a little forward; the walk
  // swaps them.
  PieceStyle s;
  s.outline = 2.8f;
  s.gloss = false;
  s.shadowAlpha = 0.25f;
  for (int side = 0; side < 2; ++side) {
    // In frame 0 side 0 stands and side 1 is lifted; in frame 1 it is the other way round. For
    // side 0 in frame 0 the test is true == false, so that foot stays down.
    bool lifted = (side == 0) == (frame % 2 == 1);
    float x = c.x + (side == 0 ? -spread : spread);
    float y = c.y - (lifted ? 4.5f : 0.0f);
    float dx = lifted ? (side == 0 ? -1.5f : 1.5f) : 0.0f;
    ArtStyle::Piece(p, ArtStyle::Ellipse({x + dx, y}, {8.5f, 5.5f}), color, s);
  }
}

void CreatureArt::Draw(Image& image, const CreatureFigure& f, int frame) {
  Painter p(image);
  ArtStyle::FitDesign(p, 100.0f);
  const RectF& b = f.body;
  // The lean applies to everything drawn below. The pivot is at foot height: the default body ends
  // at y 76 and its feet are centred at 80.
  p.RotateAround({50, 80}, f.tilt);
  if (f.behind) f.behind(p);
  Color foot = f.footColor.a > 0.0f ? f.footColor : Darken(f.color, 0.25f);
  if (f.feet) DrawFeet(p, {b.center().x, b.bottom() + 4.0f}, f.feetSpread, foot, frame);
  // The body bobs up as the feet pass each other.
  float bob = frame % 2 == 1 ? -2.0f : 0.0f;
  // The shift starts only here, after the feet are drawn, so they stay on the ground while the
  // body rises. Restore at the end undoes it.
  p.Save().Translate({0, bob});
  Path shape = f.customBody.empty() ? ArtStyle::Blob(b, f.roundness, f.bulge) : f.customBody;
  PieceStyle s;
  s.outline = 3.2f;
  Color fill = f.color;
  if (f.bodyAlpha < 1.0f) {
    // A shadow would show through a translucent body.
    s.shadow = false;
    fill = fill.WithAlpha(f.bodyAlpha);
  }
  ArtStyle::Piece(p, shape, fill, s, f.markings ? ArtStyle::Decorate(f.markings) : ArtStyle::Decorate{});
  Vector2 face{b.center().x, b.center().y + f.faceY};
  ArtFace::DrawEyes(p, {face.x, face.y - 3.0f}, f.eyeSpacing, f.eyeRadius, f.eye, f.look, f.eyeGlow);
  if (f.brows)
    ArtFace::DrawBrows(p, {face.x, face.y - 3.0f - f.eyeRadius * 1.55f}, f.eyeSpacing, 9.0f, f.angryBrows);
  if (f.cheeks) ArtFace::DrawCheeks(p, {face.x, face.y + 6.0f}, f.eyeSpacing + 12.0f, 4.5f);
  ArtFace::DrawMouth(p, {face.x, face.y + 9.0f}, f.mouthWidth, f.mouth);
  if (f.front) f.front(p);
  p.Restore();
}

void CreatureArt::AddTo(ArtCatalog& catalog) {
  for (int kind = 0; kind < BrickKindNames::KIND_COUNT; ++kind) {
    for (int look = 0; look < LOOKS_PER_KIND; ++look) {
      for (int frame = 0; frame < WALK_FRAMES; ++frame) {
        // The indices are captured by value, so the job does not depend on the loop variables, and
        // the figure is built when the job draws.
        ArtJob& job = catalog.Add(
            Name(kind, look, frame), ArtCategory::Enemy, PICTURE_SIZE, PICTURE_SIZE,
            [kind, look, frame](Image& img) { Draw(img, CreatureKinds::Figure(kind, look, frame), frame); });
        job.pixelsPerUnit = PIXELS_PER_UNIT;
      }
    }
  }
}

}  // namespace Vellmora::content
