#pragma once
#include <functional>

#include "content/art/ArtFace.h"
#include "content/art/ArtStyle.h"
#include "engine/art/Painter.h"
#include "engine/art/Path.h"
#include "engine/art/RectF.h"
#include "engine/core/Color.h"

namespace Vellmora::content {

// A little walking creature, as the kinds describe it; CreatureArt draws it.
// Drawing units are a 100 x 100 design square; frame is the walk frame.
struct CreatureFigure {
  using Layer = std::function<void(engine::art::Painter&)>;

  engine::art::RectF body{20, 24, 60, 52};
  float roundness = 0.9f;        // corners of the blob, 0 square .. 1 round
  float bulge = 0.06f;           // how far the sides swell
  engine::art::Path customBody;  // used instead of the blob when not empty
  engine::Color color;
  float bodyAlpha = 1.0f;
  ArtFace::Eye eye = ArtFace::Eye::Round;
  ArtFace::Mouth mouth = ArtFace::Mouth::Smile;
  engine::Vector2 look{0, 0};
  engine::Color eyeGlow{1.0f, 0.85f, 0.2f, 1.0f};
  float eyeRadius = 7.0f;
  float eyeSpacing = 22.0f;
  float faceY = 0.0f;  // offset of the face from the body's middle
  float mouthWidth = 12.0f;
  bool cheeks = true;
  bool brows = false;
  bool angryBrows = false;
  bool feet = true;
  engine::Color footColor = engine::Color::clear();  // clear: a darker body colour
  float feetSpread = 15.0f;
  float tilt = 0.0f;  // degrees the whole figure leans
  Layer behind;       // under the feet and body: tails, wings, treads
  Layer markings;     // on the body, cut to its shape: stripes, spots
  Layer front;        // over the face: hats, shields, hands
};

}  // namespace Vellmora::content
