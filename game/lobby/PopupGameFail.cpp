/*
 * Offers a way on after a failed stage and acts on it in two steps. Paying coins or watching the
 * advert sets _bContinue and passes RESUME to the inherited OnClick; the game goes on later, in
 * OnHide. Show resets both the flag and the type, so a choice from an earlier failure cannot carry
 * over.
 */
#include "game/lobby/PopupGameFail.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/lobby/PopupGoodsLack.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

int32_t ContinueCoin() {
  GameManager* gm = GameManager::singletonInstance();
  return gm != nullptr ? gm->continueCoin : 0;
}

}  // namespace

void PopupGameFail::VellmoraAwake() {
  PopupGameResume::VellmoraAwake();
  if (buttonContinueAD) buttonContinueAD->onClick().AddListener([this] { OnClickContinueAD(); });
}

void PopupGameFail::Show() {
  PopupGameResume::Show();
  // Has to follow the base Show, which sets RESUME; with HOME, a hide without a choice does not
  // resume play.
  _eType = E_Type::HOME;
  _bContinue = false;
  const bool used = PrefsManager::GetInt(PrefsManager::CONTINUE_AD, 0) == 1;
  if (groupContinueAD) {
    groupContinueAD->set_alpha(used ? CONTINUE_AD_USED_ALPHA : 1.0f);
    groupContinueAD->set_interactable(!used);
  }
  TopGoodsUI::Instance()->Attach(this);
  if (textCoinPrice) textCoinPrice->set_text(std::to_string(ContinueCoin()));
  SoundManager::Instance()->bgm()->Stop();
  SoundManager::Instance()->jingle()->Play(E_Jingle::game_fail);
}

void PopupGameFail::OnClickX() { OnClick(E_Type::HOME); }

void PopupGameFail::OnClickResume() {
  const int32_t price = ContinueCoin();
  // Coins equal to the price are enough: 100 coins pay a price of 100.
  if (UserInfoManager::Instance().coin() < price) {
    PopupGoodsLack::Open(PopupShop::E_Type::COIN);
    return;
  }
  TopGoodsUI::Instance()->ConsumeCoin(price);
  _bContinue = true;
  OnClick(E_Type::RESUME);
}

void PopupGameFail::OnClickContinueAD() {
  engine::Ref<PopupGameFail> self(this);
  AdvertManager::Instance().ShowRewardAD(
      CONTINUE_AD_PLACEMENT,
      [self] {
        // The popup may be gone when the reward arrives; the continue is then not marked as used.
        if (!self) return;
        PrefsManager::SetInt(PrefsManager::CONTINUE_AD, 1);
        self->_bContinue = true;
        self->OnClick(E_Type::RESUME);
      },
      nullptr);
}

void PopupGameFail::Hide() {
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) bar->Detach(this);
  PopupGameResume::Hide();
}

void PopupGameFail::OnHide() {
  PopupGameResume::OnHide();
  if (!_bContinue) return;
  // For RESUME the base OnHide has already called Resume, so Continue comes after it.
  if (Game* game = Game::singletonInstance()) game->Continue();
}

}  // namespace Vellmora
