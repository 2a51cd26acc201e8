/*
 * Maps layer names to indexes and masks through one table of 32 strings shared by the whole
 * process. Lookups scan that table from layer 0 up, and renaming uses the same scan so that no two
 * layers share a non-empty name. An index outside 0 to 31 is turned away before it can reach the
 * table.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    // Objects lifted above a dimming cover; the last layer, out of the way of the game's own.
    n[31] = "Highlight";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) mask |= MaskOf(NameToLayer(n));
  return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    Log::Error("SetLayerName: layer must be between 0 and 31");
    return false;
  }
  // An empty name gives -1 here, so any number of layers may have their names cleared.
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Error("SetLayerName: the name '" + name + "' already belongs to another layer");
    return false;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace engine
