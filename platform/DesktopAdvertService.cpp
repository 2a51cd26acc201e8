#include "platform/DesktopAdvertService.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/VellmoraSDK.h"
#include "game/lobby/CoverManager.h"

namespace Vellmora {

void DesktopAdvertService::ShowRewarded(int32_t /*nPlacement_*/, Callback onReward_, Callback onNoReward_) {
  if (_goOverlay) {
    // One advert at a time, as the SDK does.
    if (onNoReward_) onNoReward_();
    return;
  }
  CoverManager::Instance()->ShowImmediately(CoverManager::E_Type::AD, true);
  _goOverlay = MakeOverlay();
  VellmoraSDK::Instance()->StartRoutine(RewardedRoutine(std::move(onReward_)));
}

void DesktopAdvertService::ShowInterstitial(int32_t /*nPlacement_*/, Callback onClose_) {
  if (onClose_) onClose_();
}

engine::Routine DesktopAdvertService::RewardedRoutine(Callback onReward_) {
  co_await engine::WaitForSecondsRealtime{SAMPLE_SECONDS};
  if (_goOverlay) engine::Destroy(_goOverlay.get());
  _goOverlay = nullptr;
  if (CoverManager* cover = CoverManager::singletonInstance()) cover->Hide(CoverManager::E_Type::AD);
  if (onReward_) onReward_();
}

engine::GameObject* DesktopAdvertService::MakeOverlay() {
  const int layer = engine::LayerMask::NameToLayer("UI");
  engine::Transform* parent = nullptr;
  if (engine::Runtime* rt = engine::Runtime::TryCurrent()) {
    for (engine::Canvas* canvas : rt->FindObjectsOfType<engine::Canvas>()) {
      if (canvas->gameObject()->layer() == layer) parent = canvas->transform();
    }
  }
  engine::GameObject* go = engine::GameObject::Create("SampleAdvert", parent);
  go->set_layer(layer < 0 ? 0 : layer);
  go->AddComponent<engine::RectTransform>()->Stretch();
  go->AddComponent<engine::Image>()->set_color(engine::Color(0.08f, 0.08f, 0.12f, 0.94f));
  engine::GameObject* label = engine::GameObject::Create("Title", go->transform());
  label->AddComponent<engine::RectTransform>()->set_sizeDelta({600.0f, 120.0f});
  auto* text = label->AddComponent<engine::Text>();
  text->set_text("Sample advert");
  text->set_fontSize(48);
  text->set_alignment(engine::TextAnchor::MiddleCenter);
  return go;
}

}  // namespace Vellmora
