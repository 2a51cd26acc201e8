#include "game/lobby/TopGoodsUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/framework/VellmoraSDK.h"
#include "game/lobby/EffectFlyGoodsToBar.h"
#include "game/lobby/PopupShop.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

int32_t DisplayedNumber(const engine::Text* text_) {
  if (text_ == nullptr) return 0;
  const std::string& s = text_->text();
  int32_t n = 0;
  std::from_chars(s.data(), s.data() + s.size(), n);
  return n;
}

}  // namespace

void TopGoodsUI::VellmoraAwake() {
  SingletonForSceneObject<TopGoodsUI>::VellmoraAwake();
  if (buttonAddCoin) buttonAddCoin->onClick().AddListener([this] { OnClickCoin(); });
  if (buttonAddJewel) buttonAddJewel->onClick().AddListener([this] { OnClickJewel(); });
  _trans = transform();
  _listPopupRequested.clear();
  if (textCoin) textCoin->set_text("0");
}

void TopGoodsUI::Initialize() { SetCoin(UserInfoManager::Instance().coin()); }

void TopGoodsUI::Show() {
  gameObject()->SetActive(true);
  SetCoin(UserInfoManager::Instance().coin());
  SetJewel(UserInfoManager::Instance().jewel());
}

void TopGoodsUI::Hide() { gameObject()->SetActive(false); }

void TopGoodsUI::SetCoin(int32_t n_) {
  UserInfoManager::Instance().set_coin(n_);
  CountTo(textCoin.get(), Shown(E_Goods::COIN));
}

void TopGoodsUI::SetJewel(int32_t n_) {
  UserInfoManager::Instance().set_jewel(n_);
  CountTo(textJewel.get(), Shown(E_Goods::JEWEL));
}

// Worked out from the flights themselves, so a flight cut short (its icon
// hidden or destroyed) leaves nothing owed on the bar.
int32_t TopGoodsUI::Shown(E_Goods eGoods_) const {
  const bool coin = eGoods_ == E_Goods::COIN;
  int64_t n = coin ? UserInfoManager::Instance().coin() : UserInfoManager::Instance().jewel();
  n -= _arrNotLaunched[static_cast<int>(eGoods_)];
  for (const engine::Ref<EffectFlyGoodsToBar>& effect : _listFlyGoods) {
    if (effect && effect->gameObject()->activeSelf() && effect->goods() == eGoods_) n -= effect->pending();
  }
  return static_cast<int32_t>(std::max<int64_t>(0, n));
}

void TopGoodsUI::Credit(E_Goods eGoods_, int32_t n_) {
  if (n_ <= 0) return;
  UserInfoManager& user = UserInfoManager::Instance();
  const bool coin = eGoods_ == E_Goods::COIN;
  const int64_t sum = static_cast<int64_t>(coin ? user.coin() : user.jewel()) + n_;
  const auto n = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
  if (coin) {
    user.set_coin(n);
  } else {
    user.set_jewel(n);
  }
}

// Counts from the number on show, so a change during a count carries on from there.
void TopGoodsUI::CountTo(engine::Text* text_, int32_t n_) {
  if (text_ == nullptr) return;
  const int32_t from = DisplayedNumber(text_);
  engine::Tween::KillAll(text_);
  engine::Ref<engine::Text> ref(text_);
  engine::Tween::Value(text_, static_cast<float>(from), static_cast<float>(n_), COUNT_SECONDS,
                       [ref](float v) {
                         if (ref) ref->set_text(std::to_string(static_cast<int32_t>(std::lround(v))));
                       });
}

void TopGoodsUI::ConsumeCoin(int32_t n_) { SetCoin(std::max(0, UserInfoManager::Instance().coin() - n_)); }

void TopGoodsUI::ConsumeJewel(int32_t n_) { SetJewel(std::max(0, UserInfoManager::Instance().jewel() - n_)); }

int32_t TopGoodsUI::ChunkSize(E_Goods eGoods_) {
  GameManager* gm = GameManager::singletonInstance();
  if (gm == nullptr) return 1;
  if (eGoods_ == E_Goods::COIN) return gm->arrCoinPrice.size() > 1 ? gm->arrCoinPrice[1].quantity : 1;
  return gm->arrJewelQuantity.size() > 1 ? gm->arrJewelQuantity[1].quantity : 1;
}

void TopGoodsUI::AddGoods(E_Goods eGoods_, int32_t nQuantity_, engine::Vector3 vecOccur_) {
  if (nQuantity_ <= 0) return;
  // Stored before anything flies: quitting or being killed mid-flight loses nothing.
  Credit(eGoods_, nQuantity_);
  _arrNotLaunched[static_cast<int>(eGoods_)] += nQuantity_;
  // On the bootstrap, so the payout goes on when the popup that started it closes.
  VellmoraSDK::Instance()->StartRoutine(
      AddGoodsRoutine(engine::Ref<TopGoodsUI>(this), eGoods_, nQuantity_, vecOccur_));
}

engine::Routine TopGoodsUI::AddGoodsRoutine(engine::Ref<TopGoodsUI> bar_, E_Goods eGoods_, int32_t nQuantity_,
                                            engine::Vector3 vecOccur_) {
  const int32_t chunk = std::max(1, ChunkSize(eGoods_));
  int32_t remaining = nQuantity_;
  for (;;) {
    // A bar gone with its scene takes the rest of the show with it; the goods are already stored.
    TopGoodsUI* bar = bar_.get();
    if (bar == nullptr) co_return;
    const int32_t n = std::min(chunk, remaining);
    int32_t& notLaunched = bar->_arrNotLaunched[static_cast<int>(eGoods_)];
    notLaunched = std::max(0, notLaunched - n);
    bar->Fly(eGoods_, n, vecOccur_);
    remaining -= n;
    if (remaining <= 0) co_return;
    co_await engine::NextFrame{};
  }
}

void TopGoodsUI::Fly(E_Goods eGoods_, int32_t n_, engine::Vector3 vecOccur_) {
  EffectFlyGoodsToBar* effect = TakeFlyGoods(vecOccur_);
  effect->SetData(vecOccur_, eGoods_, n_, [eGoods_] {
    if (TopGoodsUI* bar = singletonInstance()) bar->OnArrive(eGoods_);
  });
}

void TopGoodsUI::AddCoin(int32_t n_, engine::Vector3 vecOccur_) {
  Credit(E_Goods::COIN, n_);
  Fly(E_Goods::COIN, n_, vecOccur_);
}

void TopGoodsUI::AddJewel(int32_t n_, engine::Vector3 vecOccur_) {
  Credit(E_Goods::JEWEL, n_);
  Fly(E_Goods::JEWEL, n_, vecOccur_);
}

// The chunk is already stored; landing only lets the bar count it in.
void TopGoodsUI::OnArrive(E_Goods eGoods_) {
  CountTo(eGoods_ == E_Goods::COIN ? textCoin.get() : textJewel.get(), Shown(eGoods_));
  SoundManager::Instance()->sfx()->Play(E_SFX::get_goods);
  // The lobby's skill badge is re-checked here once the lobby exists.
}

// Placed before it is shown: the flight starts where the icon stands, which is
// otherwise where its last flight ended (the bar) or, for a new one, the origin.
EffectFlyGoodsToBar* TopGoodsUI::TakeFlyGoods(engine::Vector3 vecOccur_) {
  for (engine::Ref<EffectFlyGoodsToBar>& effect : _listFlyGoods) {
    if (effect && !effect->gameObject()->activeSelf()) {
      effect->SetPosition(vecOccur_);
      effect->Show();
      return effect.get();
    }
  }
  engine::Transform* parent = transFlyRoot ? transFlyRoot.get() : transform()->parent();
  engine::GameObject* go = nullptr;
  if (templateFlyGoods) {
    go = engine::Instantiate(templateFlyGoods, parent, false);
  } else {
    go = engine::GameObject::Create("FlyGoods", parent);
  }
  auto* effect = go->GetComponent<EffectFlyGoodsToBar>();
  if (effect == nullptr) effect = go->AddComponent<EffectFlyGoodsToBar>();
  _listFlyGoods.push_back(effect);
  effect->SetPosition(vecOccur_);
  effect->Show();
  return effect;
}

void TopGoodsUI::Attach(AbstractPopup* popup_) {
  if (popup_ == nullptr) return;
  Show();
  std::erase_if(_listPopupRequested,
                [popup_](const engine::Ref<AbstractPopup>& p) { return p.get() == popup_; });
  _listPopupRequested.emplace_back(popup_);
  Restack();
}

void TopGoodsUI::Detach(AbstractPopup* popup_) {
  if (popup_ == nullptr) return;
  std::erase_if(_listPopupRequested,
                [popup_](const engine::Ref<AbstractPopup>& p) { return p.get() == popup_; });
  if (!_listPopupRequested.empty()) {
    Restack();
    return;
  }
  Game* game = Game::singletonInstance();
  if (game != nullptr && game->IsShow()) {
    Hide();
  } else {
    transform()->SetAsFirstSibling();
  }
}

void TopGoodsUI::Restack() {
  while (!_listPopupRequested.empty()) {
    engine::Ref<AbstractPopup>& last = _listPopupRequested.back();
    if (last) {
      // Directly above it: when the bar sits below the popup, taking the bar
      // out first moves the popup down one.
      const int popupIndex = last->transform()->GetSiblingIndex();
      const int barIndex = transform()->GetSiblingIndex();
      transform()->SetSiblingIndex(barIndex < popupIndex ? popupIndex : popupIndex + 1);
      return;
    }
    _listPopupRequested.pop_back();
  }
  transform()->SetSiblingIndex(0);
}

void TopGoodsUI::OnClickCoin() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  PopupShop::Open(PopupShop::E_Type::COIN);
}

void TopGoodsUI::OnClickJewel() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  PopupShop::Open(PopupShop::E_Type::JEWEL);
}

}  // namespace Vellmora
