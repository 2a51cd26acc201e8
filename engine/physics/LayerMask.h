#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers and masks built from them. Layers 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI" and 31 "Highlight"
// are named from the start; the game names its own with SetLayerName when it boots.
class LayerMask {
 public:
  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Bits of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static bool SetLayerName(int layer, std::string name);
  static int MaskOf(int layer) { return layer >= 0 && layer <= 31 ? static_cast<int>(1u << layer) : 0; }
};

}  // namespace engine
