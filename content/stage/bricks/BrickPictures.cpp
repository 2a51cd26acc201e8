/*
 * Paints the three small pictures around a brick and packs them into one atlas, on the first call
 * of Get; later calls return the same object.
 */
#include "content/stage/bricks/BrickPictures.h"

#include <vector>

#include "engine/art/Image.h"
#include "engine/art/Painter.h"

namespace Vellmora::content {

namespace {

using engine::Color;
using engine::art::Image;
using engine::art::Paint;
using engine::art::Painter;

Image Shadow() {
  Image img(64, 20);
  Painter p(img);
  p.FillEllipse({32, 10}, {31, 9}, Paint::Radial({32, 10}, 31, Color(0.04f, 0.02f, 0.1f, 0.55f), Color(0.04f, 0.02f, 0.1f, 0)));
  return img;
}

Image GaugeBack() {
  Image img(64, 12);
  Painter p(img);
  // One pixel stays free on every side: 62 by 10 inside 64 by 12.
  p.FillPill({1, 1, 62, 10}, Color::Hex(0x1c1230, 0.85f));
  return img;
}

Image GaugeFill() {
  Image img(60, 8);
  Painter p(img);
  p.FillPill({0, 0, 60, 8}, engine::art::VerticalGradient({0, 0, 60, 8}, Color::Hex(0xb8ff6a), Color::Hex(0x3ccf4e)));
  p.FillPill({3, 1, 54, 2}, Color(1, 1, 1, 0.55f));
  return img;
}

}  // namespace

const BrickPictures& BrickPictures::Get() {
  static const BrickPictures pictures;
  return pictures;
}

BrickPictures::BrickPictures() {
  const Image shadow = Shadow();
  const Image back = GaugeBack();
  const Image fill = GaugeFill();
  // The sources hold only pointers, so the three images must stay alive until the atlas is built.
  const std::vector<engine::SpriteSource> sources{
      {"shadow", &shadow},
      {"gauge_back", &back},
      {"gauge_fill", &fill, {0.0f, 0.5f}},
  };
  atlas_ = engine::SpriteAtlas::Build(sources);
}

}  // namespace Vellmora::content
