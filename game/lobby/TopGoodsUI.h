#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/ui/AbstractPopup.h"

namespace Vellmora {

class EffectFlyGoodsToBar;

// The coin and jewel bar at the top of the screen, and the one way coins and
// jewels are paid out. A payout is credited in full when it starts, so a game
// closed mid-flight keeps it; it then flies in chunks and the bar's number
// counts up as each chunk lands (it shows what is stored less what is still
// on its way). Popups that want the bar over them attach to it; the bar keeps
// itself drawn just above the newest attached popup that still exists.
class TopGoodsUI : public SingletonForSceneObject<TopGoodsUI> {
 public:
  enum class E_Goods : int32_t { COIN = 0, JEWEL = 1 };
  static constexpr float COUNT_SECONDS = 0.5f;

  // Set in the scene.
  engine::Ref<engine::Transform> transCoinIcon;
  engine::Ref<engine::Transform> transJewelIcon;
  engine::Ref<engine::Text> textCoin;
  engine::Ref<engine::Text> textJewel;
  engine::Ref<engine::Button> buttonAddCoin;
  engine::Ref<engine::Button> buttonAddJewel;
  // The flying icon (an EffectFlyGoodsToBar at its root) and where the icons fly;
  // the bar's parent when unset, so that flights outlive a hidden bar.
  engine::Template templateFlyGoods;
  engine::Ref<engine::Transform> transFlyRoot;

  void VellmoraAwake() override;

  void Initialize();
  void Show();
  void Hide();
  void SetCoin(int32_t n_);
  void SetJewel(int32_t n_);
  void ConsumeCoin(int32_t n_);
  void ConsumeJewel(int32_t n_);
  void AddGoods(E_Goods eGoods_, int32_t nQuantity_, engine::Vector3 vecOccur_);
  // Credits n_ at once and flies it as one chunk.
  void AddCoin(int32_t n_, engine::Vector3 vecOccur_);
  void AddJewel(int32_t n_, engine::Vector3 vecOccur_);
  // The number the bar counts to: what is stored less what has not landed yet.
  int32_t Shown(E_Goods eGoods_) const;
  void Attach(AbstractPopup* popup_);
  void Detach(AbstractPopup* popup_);
  void OnClickCoin();
  void OnClickJewel();

  // The size of one flying chunk of the currency.
  static int32_t ChunkSize(E_Goods eGoods_);
  const std::vector<engine::Ref<AbstractPopup>>& listPopupRequested() const { return _listPopupRequested; }
  const std::vector<engine::Ref<EffectFlyGoodsToBar>>& listFlyGoods() const { return _listFlyGoods; }

 private:
  static engine::Routine AddGoodsRoutine(engine::Ref<TopGoodsUI> bar_, E_Goods eGoods_, int32_t nQuantity_,
                                         engine::Vector3 vecOccur_);
  static void Credit(E_Goods eGoods_, int32_t n_);
  void Fly(E_Goods eGoods_, int32_t n_, engine::Vector3 vecOccur_);
  void OnArrive(E_Goods eGoods_);
  EffectFlyGoodsToBar* TakeFlyGoods(engine::Vector3 vecOccur_);
  void CountTo(engine::Text* text_, int32_t n_);
  void Restack();

  std::vector<engine::Ref<AbstractPopup>> _listPopupRequested;
  std::vector<engine::Ref<EffectFlyGoodsToBar>> _listFlyGoods;
  // Credited chunks of running payouts that have not taken off yet, per currency.
  int32_t _arrNotLaunched[2] = {0, 0};
  engine::Ref<engine::Transform> _trans;
};

}  // namespace Vellmora
