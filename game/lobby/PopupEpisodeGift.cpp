/*
 * Presents the episode gift and pays its jewels. Show records the gift as due, attaches to the
 * currency bar and starts PlayRoutine, which waits for the animation, pays, pauses, then detaches
 * and hides. ShowDue reopens the popup while the due setting remains.
 */
#include "game/lobby/PopupEpisodeGift.h"

#include <string>

#include "game/framework/VellmoraSDK.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/save/PrefsManager.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

// Used for both the label and the payment, so the two agree as long as the configured amount does
// not change in between.
int32_t GiftJewel() {
  const GameManager* gm = GameManager::singletonInstance();
  return gm != nullptr ? gm->episodeGiftJewel : 0;
}

}  // namespace

void PopupEpisodeGift::VellmoraAwake() { _bApplyAndroidBackButton = false; }

bool PopupEpisodeGift::isDue() { return PrefsManager::GetInt(DUE_KEY, 0) > 0; }

bool PopupEpisodeGift::ShowDue() {
  if (!isDue() || !PopupManager::HasTemplate(E_Resource::PopupEpisodeGift)) return false;
  PopupManager::Instance()->Show(E_Resource::PopupEpisodeGift);
  return true;
}

void PopupEpisodeGift::Show() {
  AbstractPopup::Show();
  _bPaid = false;
  // Due from now until paid: closing the game early must not lose it.
  if (!isDue()) PrefsManager::SetInt(DUE_KEY, 1);
  if (textCount) textCount->set_text(std::to_string(GiftJewel()));
  TopGoodsUI::Instance()->Attach(this);
  if (aniGift && aniGift->HasState(ANIMATION_NAME)) aniGift->Play(ANIMATION_NAME, -1, 0.0f);
  StartRoutine(PlayRoutine());
}

engine::Routine PopupEpisodeGift::PlayRoutine() {
  // Posed this frame, it advances from the next.
  co_await engine::NextFrame{};
  // Without an animator or the named state the loop ends at once, so the jewels are still paid.
  while (aniGift && aniGift->HasState(ANIMATION_NAME) && aniGift->currentNormalizedTime() < 1.0f)
    co_await engine::NextFrame{};
  Pay();
  co_await engine::WaitForSeconds{CLOSE_SECONDS};
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) bar->Detach(this);
  Hide();
}

void PopupEpisodeGift::Pay() {
  // Guards against a second payment within one showing; Show resets the flag for the next gift.
  if (_bPaid) return;
  _bPaid = true;
  PrefsManager::DeleteKey(DUE_KEY);
  TopGoodsUI::Instance()->AddGoods(TopGoodsUI::E_Goods::JEWEL, GiftJewel(),
                                   transIcon ? transIcon->position() : engine::Vector3{});
}

}  // namespace Vellmora
