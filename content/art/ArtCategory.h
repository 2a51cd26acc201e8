#pragma once
#include <array>
#include <string_view>

namespace Vellmora::content {

// The groups of the generated art set, in the order the gallery lays them out.
enum class ArtCategory : int {
  Power,
  Speed,
  RateOfFire,
  HitPoint,
  MergeTile,
  Shape,
  Enemy,
  Boss,
  Episode,
  Dungeon,
  Effect,
  Interface,
  Thrower,
};

inline constexpr int ART_CATEGORY_COUNT = 13;

inline constexpr std::array<std::string_view, ART_CATEGORY_COUNT> ART_CATEGORY_NAMES{
    "power", "speed",   "rate of fire", "hit point", "merge tile", "shape",  "enemy",
    "boss",  "episode", "dungeon",      "effect",    "interface",  "thrower"};

constexpr std::string_view ArtCategoryName(ArtCategory category) {
  return ART_CATEGORY_NAMES[static_cast<std::size_t>(category)];
}

}  // namespace Vellmora::content
