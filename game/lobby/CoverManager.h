#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// The input-blocking cover, held by any number of owners at once and shown
// while at least one holds it, with an optional loading icon. The back key is
// ignored while it is up. Main thread only.
class CoverManager : public SingletonForSceneObject<CoverManager> {
 public:
  enum class E_Type : int32_t {
    POPUP_ANIMATION = 0,
    PURCHASE_INITIALIZE = 1,
    IN_APP_PURCHASE = 2,
    IN_APP_PURCHASE_CONSUME = 3,
    AD = 4,
  };
  static constexpr float COLOR_INTERVAL_SECONDS = 0.5f;

  // Set in the scene.
  std::vector<engine::Ref<engine::Image>> arrImage;  // the loading icon's nine dots
  engine::Ref<engine::GameObject> goBlackBg;
  engine::Ref<engine::GameObject> goIcon;

  void VellmoraAwake() override;

  void ShowImmediately(E_Type eType_, bool bImageOn_);
  void ShowWithImageAndAddDic(E_Type eType_);
  void ShowDelay(E_Type eType_, bool bImageOn_, float nDelaySeconds_);
  void SetShowImage(bool bImageOn_);
  void Hide(E_Type eType_);
  void HideAll();
  bool IsShowInHierarchy() const;
  bool IsHolding(E_Type eType_) const;
  const std::vector<E_Type>& callees() const { return _listCallee; }

 private:
  engine::Routine ColorRoutine();
  engine::Routine DelayRoutine(E_Type eType_, bool bImageOn_, float nDelaySeconds_);
  void RandomizeColors();

  std::vector<E_Type> _listCallee;
  engine::RoutineHandle _colorRoutine;
  bool _bColorRunning = false;
};

}  // namespace Vellmora
