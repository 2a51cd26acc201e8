#include "content/art/ArtPalette.h"

#include <algorithm>

#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;

const std::array<Color, ArtPalette::BRICK_COLOR_COUNT>& ArtPalette::BrickColors() {
  static const std::array<Color, BRICK_COLOR_COUNT> colors{
      Color::Hex(0xff5d5d),  // red
      Color::Hex(0xff9640),  // orange
      Color::Hex(0xffd23f),  // yellow
      Color::Hex(0x9be04a),  // lime
      Color::Hex(0x3fcf7a),  // green
      Color::Hex(0x2fd4c8),  // teal
      Color::Hex(0x4cb8ff),  // sky
      Color::Hex(0x5b7bff),  // blue
      Color::Hex(0x9a6bff),  // violet
      Color::Hex(0xd865f0),  // purple
      Color::Hex(0xff6fb5),  // pink
      Color::Hex(0xb8a48c),  // stone
  };
  return colors;
}

std::vector<Color> ArtPalette::BrickColorList() {
  const auto& c = BrickColors();
  return {c.begin(), c.end()};
}

const std::array<Color, 4>& ArtPalette::AbilityColors() {
  static const std::array<Color, 4> colors{
      Color::Hex(0xff6a2b),  // power: fire
      Color::Hex(0x32b4ff),  // speed: sky
      Color::Hex(0x52d94a),  // rate of fire: leaf
      Color::Hex(0xff4f7b),  // hit points: heart
  };
  return colors;
}

Color ArtPalette::AbilityLevelColor(int ability, int level) {
  // Hue start and end per family, saturation and value at level 1 and 30.
  struct Family {
    float hue0, hue1, sat0, sat1, val0, val1;
  };
  static constexpr Family families[4] = {
      {38.0f, -12.0f, 0.78f, 0.92f, 1.0f, 0.93f},   // orange to crimson
      {192.0f, 250.0f, 0.70f, 0.85f, 1.0f, 0.95f},  // cyan to royal blue
      {92.0f, 165.0f, 0.72f, 0.88f, 0.95f, 0.86f},  // lime to emerald
      {340.0f, 350.0f, 0.70f, 0.80f, 1.0f, 1.0f},   // rose
  };
  const Family& f = families[std::clamp(ability, 0, 3)];
  float t = static_cast<float>(std::clamp(level, 1, 30) - 1) / 29.0f;
  return engine::art::FromHsv(f.hue0 + (f.hue1 - f.hue0) * t, f.sat0 + (f.sat1 - f.sat0) * t,
                              f.val0 + (f.val1 - f.val0) * t);
}

}  // namespace Vellmora::content
