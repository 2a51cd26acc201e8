/*
 * Shows the result of a cleared stage or boss dungeon and pays for it. Show advances the progress,
 * stores the collected merge objects and works out the coins, then shakes a closed chest. When the
 * chest's shrink tween completes, OnShakeBox opens it, reveals the buttons, sends the reward
 * widgets flying and pays the coins or jewels. Closing may pass through an interstitial advert
 * before Finish returns to the lobby. Values saved in Show, such as _nPlayStage and _nRewardCoin,
 * serve the later steps.
 */
#include "game/lobby/PopupGameClear.h"

#include <string>

#include "engine/anim/Tween.h"
#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/framework/E_Ability.h"
#include "game/framework/Utility.h"
#include "game/framework/VellmoraSDK.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupShare.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameTreasureBox.h"
#include "game/stage/ShakeManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

constexpr int32_t SHAKE_COUNT = 9999;
constexpr float SHAKE_RANGE = 7.0f;

void SetShown(engine::GameObject* go_, bool bShown_) {
  if (go_ != nullptr) go_->SetActive(bShown_);
}

void SetShown(engine::Component* c_, bool bShown_) {
  if (c_ != nullptr) c_->gameObject()->SetActive(bShown_);
}

// May be null, so callers test the result and fall back to a zero reward or no advert.
GameManager* Balance() { return GameManager::singletonInstance(); }

}  // namespace

void PopupGameClear::VellmoraAwake() {
  if (buttonClose) buttonClose->onClick().AddListener([this] { OnClickClose(); });
  if (buttonShare) buttonShare->onClick().AddListener([this] { OnClickShare(); });
  if (buttonCoinAD) buttonCoinAD->onClick().AddListener([this] { OnClickCoinAD(); });
  // Resting places are recorded once, before any tween moves the widgets, so every showing ends at
  // the same layout. An empty slot still adds an entry, which keeps both lists on the same index.
  _listOriginalPositionForTween.clear();
  for (engine::Ref<engine::Transform>& t : arrTransformForTween) {
    engine::Vector3 p = t ? t->position() : engine::Vector3{};
    _listOriginalPositionForTween.push_back({p.x, p.y});
  }
}

bool PopupGameClear::IsBossDungeon() {
  Game* game = Game::singletonInstance();
  return game != nullptr && game->isBossDungeon();
}

void PopupGameClear::Show() {
  AbstractPopup::Show();
  UserInfoManager& user = UserInfoManager::Instance();
  // Both stage numbers are read before AddStage below, because the test for a first clear compares
  // them as they were during play.
  _nPlayStage = user.playStage();
  const int32_t current = user.currentStage();
  TopGoodsUI::Instance()->Attach(this);
  _bWatchedRewardAD = false;
  SetShown(goAcquire.get(), false);
  SetShown(buttonClose.get(), false);
  SetShown(buttonShare.get(), false);
  SetShown(goSunlight.get(), false);
  SetShown(goParticle.get(), false);
  SetShown(goParticleReady.get(), true);
  // Called ahead of AddStage, so the label's GetStage is read before this clear changes the
  // progress.
  SetStageIcon();
  AddMergeObjects();
  _bCompleteEpisode = false;
  if (IsBossDungeon()) {
    SetShown(goCoin.get(), false);
    // A dungeon pays no coins to double: the advert would pay the last stage's again.
    SetShown(goCoinAD.get(), false);
    SetShown(goJewel.get(), true);
    user.AddStage();
  } else {
    SetShown(goCoin.get(), true);
    SetShown(goCoinAD.get(), true);
    SetShown(goJewel.get(), false);
    GameManager* gm = Balance();
    // A fixed part plus a part per brick: with 50 default coins, 30 bricks and 2 coins per brick
    // the reward is 110. The sum is kept because the payment, the counter and the advert bonus all
    // use it later.
    _nRewardCoin = gm != nullptr ? gm->clearDefaultCoin + gm->GetBrickCount() * gm->clearCoinPerBrick : 0;
    // Replaying an earlier stage still earns coins, but moves no progress and completes no
    // episode.
    if (_nPlayStage == current) {
      // Episodes are 20 stages long, so clearing stage 40 for the first time sets this and stage
      // 41 does not. It must be worked out from the stage just cleared, before AddStage.
      _bCompleteEpisode = current % 20 == 0;
      user.AddStage();
    }
  }
  ShakeBox();
  if (textComplete) {
    textComplete->stringTableID = IsBossDungeon() ? StringId::BOSS_DUNGEON_CLEAR : StringId::STAGE_CLEAR;
    if (textComplete->gameObject()->activeInHierarchy()) textComplete->LocalizationLanguage();
  }
}

void PopupGameClear::SetStageIcon() {
  const bool boss = IsBossDungeon();
  SetShown(goStageNormal.get(), !boss);
  SetShown(goStageBoss.get(), boss);
  if (textStage) textStage->set_text(std::to_string(UserInfoManager::Instance().GetStage()));
}

void PopupGameClear::AddMergeObjects() {
  Game* game = Game::singletonInstance();
  InGameTreasureBox* box = game != nullptr && game->gameUI ? game->gameUI->inGameTreasureBox.get() : nullptr;
  const std::array<std::pair<E_Ability, engine::Text*>, 4> abilities{{
      {E_Ability::POWER, textAcquirePower.get()},
      {E_Ability::SPEED, textAcquireSpeed.get()},
      {E_Ability::RATE_OF_FIRE, textAcquireRateOfFire.get()},
      {E_Ability::HP, textAcquireHP.get()},
  }};
  for (const auto& [ability, text] : abilities) {
    int32_t count = 0;
    if (box != nullptr) {
      // Adds up the amounts over all levels: 2 at one level and 1 at another give 3. With no
      // treasure box the count stays 0, which is still written so an old number does not remain.
      for (const auto& [level, n] : box->GetAcquireAbility(ability)) count += n;
    }
    MergeData* merge = UserInfoManager::Instance().mergeData();
    if (count > 0 && merge != nullptr) merge->AddMergeObjects(ability, 1, count, true);
    if (text != nullptr) text->set_text(std::to_string(count));
  }
}

void PopupGameClear::ShakeBox() {
  if (!transTreasureBox) return;
  if (imageTreasureBox) imageTreasureBox->set_sprite(spriteBoxClose);
  transTreasureBox->set_localScale({1.0f, 1.0f, 1.0f});
  ShakeManager* shake = ShakeManager::Instance();
  shake->Regist(transTreasureBox.get());
  // The shake is not timed to the tween; OnShakeBox calls Stop once the shrink has completed.
  shake->Shake(SHAKE_COUNT, SHAKE_RANGE, 0.0f, nullptr);
  engine::Ref<PopupGameClear> self(this);
  engine::Tween::Scale(transTreasureBox.get(), 0.8f, BOX_SHRINK_SECONDS).OnComplete([self] {
    if (self) self->OnShakeBox();
  });
}

// The point where the popup becomes usable: until now the close and share buttons were hidden and
// nothing had been paid.
void PopupGameClear::OnShakeBox() {
  ShakeManager::Instance()->Stop();
  if (transTreasureBox) engine::Tween::Scale(transTreasureBox.get(), 1.0f, BOX_RETURN_SECONDS);
  if (imageTreasureBox) imageTreasureBox->set_sprite(spriteBoxOpen);
  SetShown(goAcquire.get(), true);
  SetShown(buttonClose.get(), true);
  SetShown(buttonShare.get(), true);
  SetShown(goSunlight.get(), true);
  SetShown(goParticle.get(), true);
  SetShown(goParticleReady.get(), false);
  FlyRewardWidgets();
  const float n = static_cast<float>(arrTransformForTween.size());
  // The last widget starts after n - 1 delays and then needs one move time, so 4 widgets take 3
  // delays plus one move. The routine is started on VellmoraSDK and uses no member of this popup;
  // keep it so, as it is not tied to the popup's own routines.
  VellmoraSDK::Instance()->StartRoutine(
      TutorialRoutine((n - 1.0f) * OBJECT_DELAY_SECONDS + OBJECT_MOVE_SECONDS));
  SetReward();
  SoundManager::Instance()->sfx()->Play(E_SFX::chest_open);
}

void PopupGameClear::FlyRewardWidgets() {
  const engine::Vector3 from = transTreasureBox ? transTreasureBox->position() : engine::Vector3{};
  for (std::size_t i = 0; i < arrTransformForTween.size(); ++i) {
    engine::Transform* t = arrTransformForTween[i].get();
    if (t == nullptr) continue;
    const float delay = static_cast<float>(i) * OBJECT_DELAY_SECONDS;
    // Relies on arrTransformForTween having kept the size and order it had in VellmoraAwake.
    const engine::Vector2 rest = _listOriginalPositionForTween[i];
    t->set_localScale({0.0f, 0.0f, 0.0f});
    // Each widget starts at the chest with zero scale but keeps its own z, so the flight does not
    // change its depth. The delay grows with the index, and an empty slot still uses up its turn.
    t->set_position({from.x, from.y, t->position().z});
    engine::Tween::Move(t, {rest.x, rest.y, t->position().z}, OBJECT_MOVE_SECONDS)
        .SetEase(engine::Ease::OutQuad)
        .SetDelay(delay);
    engine::Tween::Scale(t, 1.0f, OBJECT_MOVE_SECONDS).SetEase(engine::Ease::OutQuad).SetDelay(delay);
  }
}

engine::Routine PopupGameClear::TutorialRoutine(float nSeconds_) {
  co_await engine::WaitForSeconds{nSeconds_};
  TutorialManager::Check(TutorialManager::E_Phase::STAGE_CLEAR);
}

void PopupGameClear::SetReward() {
  TopGoodsUI* bar = TopGoodsUI::Instance();
  if (IsBossDungeon()) {
    GameManager* gm = Balance();
    // Without a reward entry the popup counts to 0 and adds 0 jewels.
    const BossDungeonReward* reward = gm != nullptr ? gm->GetDungeonReward() : nullptr;
    const int32_t r = reward != nullptr ? reward->reward : 0;
    if (textJewel) Utility::AnimateNumber(textJewel.get(), 0, r, false);
    bar->AddGoods(TopGoodsUI::E_Goods::JEWEL, r, transJewel ? transJewel->position() : engine::Vector3{});
    return;
  }
  if (textCoin) Utility::AnimateNumber(textCoin.get(), 0, _nRewardCoin, false);
  // The whole amount is handed to the bar here; the counter above only animates the text.
  bar->AddGoods(TopGoodsUI::E_Goods::COIN, _nRewardCoin,
                transCoin ? transCoin->position() : engine::Vector3{});
}

void PopupGameClear::OnClickCoinAD() {
  engine::Ref<PopupGameClear> self(this);
  AdvertManager::Instance().ShowRewardAD(
      COIN_AD_PLACEMENT,
      [self] {
        if (!self) return;
        // Also makes Hide skip the interstitial, so a player who watched this advert does not get
        // another on closing.
        self->_bWatchedRewardAD = true;
        SetShown(self->goCoinAD.get(), false);
        if (self->textCoin)
          Utility::AnimateNumber(self->textCoin.get(), self->_nRewardCoin, 2 * self->_nRewardCoin, false);
        // Adds only the second half, as SetReward has already paid the first. With a reward of
        // 110, another 110 is paid while the text counts from 110 to 220.
        TopGoodsUI::Instance()->AddGoods(TopGoodsUI::E_Goods::COIN, self->_nRewardCoin,
                                         self->transCoin ? self->transCoin->position() : engine::Vector3{});
      },
      nullptr);
}

void PopupGameClear::OnClickShare() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  if (auto* share = dynamic_cast<PopupShare*>(PopupManager::ShowOrComingSoon(E_Resource::PopupShare))) {
    share->SetData(IsBossDungeon() ? PopupShare::E_Type::BOSS_DUNGEON : PopupShare::E_Type::GAME_CLEAR);
  }
}

void PopupGameClear::OnClickClose() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  Hide();
}

void PopupGameClear::AndroidBackButton() {
  // goAcquire becomes active in OnShakeBox, so the back key is ignored while the chest is still
  // closed and the reward unpaid.
  if (goAcquire && goAcquire->activeSelf()) Hide();
}

void PopupGameClear::Hide() {
  GameManager* gm = Balance();
  // The stage saved in Show is used, and the limit is inclusive: with interstitialShowADStage at
  // 5, stage 5 already counts.
  const bool pastThreshold = gm != nullptr && _nPlayStage >= gm->interstitialShowADStage;
  engine::Ref<PopupGameClear> self(this);
  auto finish = [self] {
    if (self) self->Finish();
  };
  if (!_bWatchedRewardAD && pastThreshold) {
    if (IsBossDungeon()) {
      // The same finish goes in as both callbacks, so either outcome closes the popup. Until one
      // is called the popup stays up. A boss dungeon does not ask IsShowInterstitial, while a
      // normal stage does.
      AdvertManager::Instance().ShowInterstitialAD(BOSS_INTERSTITIAL_PLACEMENT, finish, finish);
      return;
    }
    if (UserInfoManager::Instance().IsShowInterstitial()) {
      AdvertManager::Instance().ShowInterstitialAD(BOSS_INTERSTITIAL_PLACEMENT, finish, finish);
      return;
    }
  }
  Finish();
}

void PopupGameClear::Finish() {
  HideImmediately();
  if (Game* game = Game::singletonInstance()) game->Hide();
  if (Lobby* lobby = Lobby::singletonInstance()) {
    if (_bCompleteEpisode) {
      lobby->ShowWithGift();
    } else {
      lobby->Show();
    }
  }
  // Detached last, after the lobby's Show has brought up the currency bar for its own use.
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) bar->Detach(this);
}

}  // namespace Vellmora
