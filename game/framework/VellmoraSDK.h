#pragma once
#include <functional>

#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// The framework bootstrap: applies the frame rate and physics step, sets up
// language and fonts, loads the tables, and hosts framework routines that must
// not stop with the component that asked for them.
class VellmoraSDK : public SingletonForSceneObject<VellmoraSDK> {
 public:
  static constexpr const char* SDK_VERSION = "1.6.6";
  static constexpr int TARGET_FRAME_RATE = 60;

  // onComplete_ runs once the tables are loaded; a failed load never calls it.
  void Initialize(std::function<void()> onComplete_);
  void SetCDNServer();
  void OnAssetBundleInitialize();
  void OnLoadTable();
  // The tables' texts from the data bundles over those of the plain files;
  // each one a bundle cannot give keeps its file's text (logged).
  void TakeTablesFromBundles();

 private:
  std::function<void()> _onComplete;
};

}  // namespace Vellmora
