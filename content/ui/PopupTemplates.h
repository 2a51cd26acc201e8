#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Vellmora {
class ResourceManager;
}

namespace Vellmora::content {

// The scene data of the popups, the input cover and the currency bar: layouts
// in design units, panels and buttons from the art set (flat colours when no
// art set is loaded), and the animator states the popups play. Register binds every popup template of this set into the registry.
class PopupTemplates {
 public:
  static void Register(ResourceManager& resources_);

  static void BuildPopupCommon(engine::GameObject& root);
  static void BuildGameReady(engine::GameObject& root);
  static void BuildGameClearPreview(engine::GameObject& root);
  static void BuildGamePause(engine::GameObject& root);
  static void BuildGameFail(engine::GameObject& root);
  static void BuildDungeonGameFail(engine::GameObject& root);
  static void BuildGameClear(engine::GameObject& root);
  static void BuildCover(engine::GameObject& root);
  // The bar itself; the root scene places it under its UI canvas.
  static void BuildTopGoods(engine::GameObject& root);
};

}  // namespace Vellmora::content
