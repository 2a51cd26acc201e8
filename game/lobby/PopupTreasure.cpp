/*
 * Takes a chest from a rewarded advert to its payout. Show resets the look and stores in _eAbility
 * which merge board, if one, blocks opening; OnClickInventory later passes that value to the merge
 * screen. Otherwise control runs from OnClickOpen through the advert's callback to OnRewarded,
 * then by a tween's completion to OnShakeBox, which starts the widgets' flight and pays in the
 * same call. The flight depends on rest positions recorded when the popup woke.
 */
#include "game/lobby/PopupTreasure.h"

#include <array>

#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "game/audio/SoundManager.h"
#include "game/framework/TimerManager.h"
#include "game/framework/Utility.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/merge/PopupMerge.h"
#include "game/save/MergeData.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"
#include "game/stage/ShakeManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

// Both overloads accept null, so a widget that is not set in the scene is passed over.
void SetShown(engine::GameObject* go_, bool bShown_) {
  if (go_ != nullptr) go_->SetActive(bShown_);
}

void SetShown(engine::Component* c_, bool bShown_) {
  if (c_ != nullptr) c_->gameObject()->SetActive(bShown_);
}

// Uniform from min to max, both included.
int32_t Between(const MinMaxInt& range_) {
  // An equal or reversed range gives min without a draw. Otherwise the upper end of Range is left
  // out, hence the + 1: {2, 5} calls Range(2, 6) and gives 2 to 5.
  if (range_.max <= range_.min) return range_.min;
  return engine::Random::Range(range_.min, range_.max + 1);
}

void PlayButton() {
  if (SoundManager* sound = SoundManager::singletonInstance()) sound->sfx()->Play(E_SFX::button);
}

}  // namespace

void PopupTreasure::VellmoraAwake() {
  if (buttonOpen) buttonOpen->onClick().AddListener([this] { OnClickOpen(); });
  if (buttonX) buttonX->onClick().AddListener([this] { OnClickClose(); });
  if (buttonClose) buttonClose->onClick().AddListener([this] { OnClickClose(); });
  if (buttonInventory) buttonInventory->onClick().AddListener([this] { OnClickInventory(); });
  _listOriginalPositionForTween.clear();
  // Rest positions are taken here, before FlyRewardWidgets first moves the widgets to the chest.
  // An empty entry still adds a zero position, which keeps both lists on the same index.
  for (engine::Ref<engine::Transform>& t : arrTransformForTween) {
    const engine::Vector3 p = t ? t->position() : engine::Vector3{};
    _listOriginalPositionForTween.push_back({p.x, p.y});
  }
}

void PopupTreasure::Show() {
  AnimatorPopup::Show();
  _bPrevent = false;
  TopGoodsUI::Instance()->Attach(this);
  SetShown(goAcquire.get(), false);
  SetShown(buttonClose.get(), false);
  SetShown(goSunlight.get(), false);
  SetShown(goParticle.get(), false);
  SetShown(goParticleReady.get(), false);
  if (imageTreasureBox) imageTreasureBox->set_sprite(spriteBoxClose);
  if (transTreasureBox) transTreasureBox->set_localScale({1.0f, 1.0f, 1.0f});
  Lobby* lobby = Lobby::singletonInstance();
  // Without a lobby there is no board to ask about, so the chest counts as free to open.
  _eAbility = lobby != nullptr ? lobby->GetMergeInventoryFull() : E_Ability::NONE;
  // No chest while a board could not take what it pays.
  const bool full = _eAbility != E_Ability::NONE;
  SetShown(goInventoryAlmostFull.get(), full);
  SetShown(buttonInventory.get(), full);
  SetShown(buttonOpen.get(), !full);
}

void PopupTreasure::OnClickOpen() {
  // The popup may be gone when the reward arrives, so the callback holds a Ref and tests it before
  // use.
  engine::Ref<PopupTreasure> self(this);
  // A closed or failed advert leaves the popup as it was.
  AdvertManager::Instance().ShowRewardAD(TREASURE_AD_PLACEMENT, [self] {
    if (self) self->OnRewarded();
  });
}

void PopupTreasure::OnRewarded() {
  SetShown(buttonOpen.get(), false);
  SetShown(goParticleReady.get(), true);
  // Cleared again in PayReward, so every path from here has to reach that method or the back key
  // stays dead until the next Show.
  _bPrevent = true;
  // With no chest to animate, the opening and the payout follow at once.
  if (!transTreasureBox) {
    OnShakeBox();
    return;
  }
  ShakeManager* shake = ShakeManager::Instance();
  shake->Regist(transTreasureBox.get());
  // The shake is not timed to the shrink: OnShakeBox stops it when the scale tween completes.
  shake->Shake(SHAKE_COUNT, SHAKE_RANGE, 0.0f, nullptr);
  engine::Ref<PopupTreasure> self(this);
  engine::Tween::Scale(transTreasureBox.get(), 0.8f, BOX_SHRINK_SECONDS).OnComplete([self] {
    if (self) self->OnShakeBox();
  });
}

// The chest swaps to its open picture while still shrunk to 0.8 and grows back during
// BOX_RETURN_SECONDS. Payment does not wait for that tween or for the widgets' flight.
void PopupTreasure::OnShakeBox() {
  ShakeManager::Instance()->Stop();
  if (transTreasureBox) engine::Tween::Scale(transTreasureBox.get(), 1.0f, BOX_RETURN_SECONDS);
  if (imageTreasureBox) imageTreasureBox->set_sprite(spriteBoxOpen);
  SetShown(goAcquire.get(), true);
  SetShown(buttonClose.get(), true);
  SetShown(buttonOpen.get(), false);
  SetShown(goSunlight.get(), true);
  SetShown(goParticle.get(), true);
  SetShown(goParticleReady.get(), false);
  FlyRewardWidgets();
  PayReward();
}

PopupTreasure::Draw PopupTreasure::DrawReward() {
  Draw draw;
  const GameManager* gm = GameManager::singletonInstance();
  // Without the balancing data the draw stays all zero, and PayReward then adds no merge objects.
  if (gm == nullptr) return draw;
  draw.coin = Between(gm->treasureCoin);
  draw.jewel = Between(gm->treasureJewel);
  const int32_t count = Between(gm->treasureMergeObjectCount);
  // Each object picks one of four abilities, and the pick is the index to count up. Three objects
  // with picks 0, 2, 0 give {2, 0, 1, 0}.
  for (int32_t i = 0; i < count; ++i) ++draw.mergeObjects[engine::Random::Range(0, 4)];
  return draw;
}

void PopupTreasure::PayReward() {
  // Kept in the member so that lastDraw can still report the payout afterwards.
  _draw = DrawReward();
  TopGoodsUI* bar = TopGoodsUI::Instance();
  if (textCoin) Utility::AnimateNumber(textCoin.get(), 0, _draw.coin, false);
  bar->AddGoods(TopGoodsUI::E_Goods::COIN, _draw.coin, transCoin ? transCoin->position() : engine::Vector3{});
  if (textJewel) Utility::AnimateNumber(textJewel.get(), 0, _draw.jewel, false);
  bar->AddGoods(TopGoodsUI::E_Goods::JEWEL, _draw.jewel,
                transJewel ? transJewel->position() : engine::Vector3{});
  _bPrevent = false;
  // The order must follow E_Ability: index i picks the count in mergeObjects, is cast to the
  // ability for the board, and picks the text to fill.
  const std::array<engine::Text*, 4> texts{textAcquirePower.get(), textAcquireSpeed.get(),
                                           textAcquireRateOfFire.get(), textAcquireHP.get()};
  MergeData* merge = UserInfoManager::Instance().mergeData();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int32_t n = _draw.mergeObjects[i];
    if (n <= 0) continue;  // abilities not drawn keep their text
    // A board that is already full takes nothing.
    if (merge != nullptr) merge->AddMergeObjects(static_cast<E_Ability>(i), 1, n, false);
    if (texts[i] != nullptr) texts[i]->set_text(Utility::UseStringBuilder(COUNT_FORMAT, n));
  }
  // One save after the loop covers the objects of all abilities.
  if (merge != nullptr) merge->SaveMergeDataAll();
  if (SoundManager* sound = SoundManager::singletonInstance()) sound->sfx()->Play(E_SFX::chest_open);
  const GameManager* gm = GameManager::singletonInstance();
  // The cool-down starts with the payout, not with the tap or the advert. Without a game manager
  // it is registered with zero seconds.
  TimerManager::Instance()->Regist(GameConfig::TREASE_BOX_TIMER_ID,
                                   gm != nullptr ? gm->treasureSeconds : 0.0f);
}

// Sends each widget from the chest to its rest position, one OBJECT_DELAY_SECONDS after another.
// Widget 3 waits 0.3 s and lands 0.8 s after the start. An empty entry is skipped but still uses
// up its place in the delays.
void PopupTreasure::FlyRewardWidgets() {
  const engine::Vector3 from = transTreasureBox ? transTreasureBox->position() : engine::Vector3{};
  for (std::size_t i = 0; i < arrTransformForTween.size(); ++i) {
    engine::Transform* t = arrTransformForTween[i].get();
    if (t == nullptr) continue;
    const float delay = static_cast<float>(i) * OBJECT_DELAY_SECONDS;
    const engine::Vector2 rest = _listOriginalPositionForTween[i];
    // Zero scale keeps the widget out of sight at the chest until its delay has passed; only x and
    // y change, so its depth stays as set.
    t->set_localScale({0.0f, 0.0f, 0.0f});
    t->set_position({from.x, from.y, t->position().z});
    engine::Tween::Move(t, {rest.x, rest.y, t->position().z}, OBJECT_MOVE_SECONDS)
        .SetEase(engine::Ease::OutQuad)
        .SetDelay(delay);
    engine::Tween::Scale(t, 1.0f, OBJECT_MOVE_SECONDS).SetEase(engine::Ease::OutQuad).SetDelay(delay);
  }
}

void PopupTreasure::OnClickInventory() {
  PlayButton();
  // The merge screen comes back here when it closes.
  AbstractPopup* merge = PopupManager::ShowOrComingSoon(E_Resource::PopupMerge);
  // If no merge screen could be shown, this popup stays open.
  if (merge == nullptr) return;
  // On the board that is almost full.
  if (auto* board = dynamic_cast<PopupMerge*>(merge)) board->SetData(_eAbility);
  merge->set_nextPopup(this);
  Hide();
}

void PopupTreasure::OnClickClose() {
  PlayButton();
  Hide();
}

void PopupTreasure::AndroidBackButton() {
  if (_bPrevent) return;
  Hide();
}

void PopupTreasure::Hide() {
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) bar->Detach(this);
  // The payout may just have filled a board, so the lobby checks its boards again on each close.
  if (Lobby* lobby = Lobby::singletonInstance()) lobby->CheckMergeInventory();
  AnimatorPopup::Hide();
}

}  // namespace Vellmora
