/*
 * Keeps a list of the owners holding the cover and switches its object on with the first and off
 * with the last. The show methods all pass through ShowWithImageAndAddDic, which adds the owner
 * and starts with the icon off. SetShowImage then sets the icon and keeps one colour routine
 * running while the cover is active.
 */
#include "game/lobby/CoverManager.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Vellmora {

void CoverManager::VellmoraAwake() {
  SingletonForSceneObject<CoverManager>::VellmoraAwake();
  gameObject()->SetActive(false);
}

void CoverManager::ShowImmediately(E_Type eType_, bool bImageOn_) {
  ShowWithImageAndAddDic(eType_);
  SetShowImage(bImageOn_);
}

void CoverManager::ShowWithImageAndAddDic(E_Type eType_) {
  // An owner is listed once however often it shows the cover, so a single Hide releases it.
  if (!IsHolding(eType_)) _listCallee.push_back(eType_);
  // Must come before SetShowImage, which starts the colours only on an active object.
  gameObject()->SetActive(true);
  if (goBlackBg) goBlackBg->SetActive(true);
  SetShowImage(false);
}

void CoverManager::ShowDelay(E_Type eType_, bool bImageOn_, float nDelaySeconds_) {
  ShowWithImageAndAddDic(eType_);
  StartRoutine(DelayRoutine(eType_, bImageOn_, nDelaySeconds_));
}

engine::Routine CoverManager::DelayRoutine(E_Type eType_, bool bImageOn_, float nDelaySeconds_) {
  co_await engine::WaitForSeconds{nDelaySeconds_};
  // The owner may have let go during the wait while another still holds the cover; the icon is
  // then left alone.
  if (IsHolding(eType_)) SetShowImage(bImageOn_);
}

void CoverManager::SetShowImage(bool bImageOn_) {
  // Routines of a hidden cover are gone, so a fresh show starts a fresh one.
  if (!_bColorRunning && gameObject()->activeInHierarchy()) {
    _bColorRunning = true;
    _colorRoutine = StartRoutine(ColorRoutine());
  }
  if (goIcon) goIcon->SetActive(bImageOn_);
}

engine::Routine CoverManager::ColorRoutine() {
  while (gameObject()->activeInHierarchy()) {
    RandomizeColors();
    co_await engine::WaitForSeconds{COLOR_INTERVAL_SECONDS};
  }
  _bColorRunning = false;
}

void CoverManager::RandomizeColors() {
  for (engine::Ref<engine::Image>& image : arrImage) {
    if (!image) continue;
    float r = engine::Random::Range(0.0f, 1.0f);
    float g = engine::Random::Range(0.0f, 1.0f);
    float b = engine::Random::Range(0.0f, 1.0f);
    image->set_color(engine::Color(r, g, b, 1.0f));
  }
}

void CoverManager::Hide(E_Type eType_) {
  auto it = std::find(_listCallee.begin(), _listCallee.end(), eType_);
  // A Hide from an owner that holds nothing must not take the cover from the others.
  if (it == _listCallee.end()) return;
  _listCallee.erase(it);
  if (_listCallee.empty()) HideAll();
}

void CoverManager::HideAll() {
  _listCallee.clear();
  if (_colorRoutine) StopRoutine(_colorRoutine);
  // Left true, this flag would keep the next show from starting the colours.
  _bColorRunning = false;
  gameObject()->SetActive(false);
}

bool CoverManager::IsShowInHierarchy() const { return gameObject()->activeInHierarchy(); }

bool CoverManager::IsHolding(E_Type eType_) const {
  return std::find(_listCallee.begin(), _listCallee.end(), eType_) != _listCallee.end();
}

}  // namespace Vellmora
