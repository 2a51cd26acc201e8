#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vellmora {

// One group of the bought-items list: the kind's picture at its level (hit
// points show the level as a number instead), "LV.n" and "xN".
class PurchaseMergeListItemElement : public engine::Behaviour {
 public:
  // Set in the template; the template owns them.
  engine::Ref<engine::Text> textLevel;
  engine::Ref<engine::Text> textQuantity;
  engine::Ref<engine::Image> imagePower;
  engine::Ref<engine::Image> imageSpeed;
  engine::Ref<engine::Image> imageFireRate;
  engine::Ref<engine::Text> textHP;
  std::array<engine::Ref<engine::GameObject>, 4> arrGoAbility;  // by E_Ability

  // Shows group nIndex_ of the last purchase; an index out of range is ignored.
  void SetData(int32_t nIndex_);
  int32_t index() const { return _nIndex; }

 private:
  int32_t _nIndex = -1;
};

}  // namespace Vellmora
