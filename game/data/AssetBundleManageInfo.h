#pragma once

namespace Vellmora {

// Whether the game reads its data from bundles fetched from the content
// server. Off: the game's tables come from the plain data files, and nothing
// starts the bundle store at start-up.
class AssetBundleManageInfo {
 public:
  static constexpr bool JSON_ASSETBUNDLE_USE_CLOUD = false;
};

}  // namespace Vellmora
