#pragma once
#include "engine/core/GameObject.h"

namespace Vellmora {
class ResourceManager;
}

namespace Vellmora::content {

// The scene data of the three small meta popups: the store review request,
// the language choice and the share picture of a result.
class MetaPopupTemplates {
 public:
  static void Register(ResourceManager& resources_);

  static void BuildReview(engine::GameObject& root);
  static void BuildLanguage(engine::GameObject& root);
  static void BuildShare(engine::GameObject& root);
};

}  // namespace Vellmora::content
