/*
 * Shows one toast at a time in a strip that a realtime timer switches off, and keeps the text of
 * every request.
 */
#include "game/ui/ToastMessage.h"

#include "game/framework/Debug.h"

namespace Vellmora {

void ToastMessage::VellmoraAwake() {
  SingletonForSceneObject<ToastMessage>::VellmoraAwake();
  if (goToast) goToast->SetActive(false);
}

void ToastMessage::ShowToast(const std::string& strToast_) {
  _strToast = strToast_;
  _listHistory.push_back(strToast_);
  OnShowToast();
}

void ToastMessage::OnShowToast() {
  Debug::Log("Toast: " + _strToast);
  if (!goToast) return;
  if (textToast) textToast->set_text(_strToast);
  goToast->SetActive(true);
  // Otherwise the old timer would cut the new toast short: shown at 0 s and 1.5 s, it would vanish
  // at 2 s.
  if (_hideRoutine) StopRoutine(_hideRoutine);
  if (gameObject()->activeInHierarchy()) _hideRoutine = StartRoutine(HideRoutine());
}

engine::Routine ToastMessage::HideRoutine() {
  co_await engine::WaitForSecondsRealtime{LENGTH_SHORT_SECONDS};
  _hideRoutine = {};
  if (goToast) goToast->SetActive(false);
}

}  // namespace Vellmora
