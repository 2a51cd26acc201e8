/*
 * Runs the options menu of the lobby. The option button flips _bOpen and OpenMenu applies it,
 * refreshing the switch pictures from the sound players whenever the menu opens. The two sound
 * switches change the player's mute state first, then save it and redraw from it, so the player
 * object is the source for both. The other buttons go through Lobby's popup helpers or open a
 * link, and each click is logged.
 */
#include "game/lobby/OptionInLobby.h"

#include <functional>

#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/lobby/Lobby.h"
#include "game/save/PrefsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LinkService.h"

namespace Vellmora {

namespace {

constexpr const char* EVENT_NAME = "Lobby";
constexpr const char* EVENT_OPTION = "option";

void Bind(const engine::Ref<engine::Button>& button_, std::function<void()> onClick_) {
  if (button_) button_->onClick().AddListener(std::move(onClick_));
}

void SetActive(const engine::Ref<engine::GameObject>& go_, bool b_) {
  if (go_) go_->SetActive(b_);
}

void PlayButtonSound() { SoundManager::Instance()->sfx()->Play(E_SFX::button); }

void LogOption(const char* value_) { AnalyticsManager::AnalyticsLogEvent(EVENT_NAME, EVENT_OPTION, value_); }

}  // namespace

void OptionInLobby::VellmoraAwake() {
  Bind(buttonOption, [this] { OnClickOption(); });
  Bind(buttonFacebook, [this] { OnClickFacebook(); });
  Bind(buttonCloudData, [this] { OnClickCloudData(); });
  Bind(buttonLanguage, [this] { OnClickLanguage(); });
  Bind(buttonBGM, [this] { OnClickBGM(); });
  Bind(buttonSFX, [this] { OnClickSFX(); });
}

void OptionInLobby::OnEnable() {
  // Resets the state before applying it, so a menu left open when the object was disabled does not
  // reappear.
  _bOpen = false;
  OpenMenu();
}

void OptionInLobby::OnClickOption() {
  PlayButtonSound();
  _bOpen = !_bOpen;
  OpenMenu();
  LogOption("show");
}

void OptionInLobby::OpenMenu() {
  SetActive(goMenu, _bOpen);
  // The pictures are not touched while closed; opening always re-reads the mute state, so a change
  // made elsewhere shows up then.
  if (!_bOpen) return;
  SetSFXImage();
  SetBGMImage();
}

void OptionInLobby::SetSFXImage() {
  const bool muted = SoundManager::Instance()->sfx()->mute();
  SetActive(goSFXOn, !muted);
  SetActive(goSFXOff, muted);
}

void OptionInLobby::SetBGMImage() {
  const bool muted = SoundManager::Instance()->bgm()->mute();
  SetActive(goBGMOn, !muted);
  SetActive(goBGMOff, muted);
}

void OptionInLobby::OnClickSFX() {
  // The click plays before the flip, so it is played under the old mute state.
  PlayButtonSound();
  SFXPlayer* sfx = SoundManager::Instance()->sfx();
  sfx->set_mute(!sfx->mute());
  // The setting is the inverse of mute: switching effects off makes mute true, stores 0 and shows
  // goSFXOff.
  PrefsManager::SetInt(PrefsManager::SOUND_SFX, sfx->mute() ? 0 : 1);
  SetSFXImage();
  LogOption("sfx");
}

void OptionInLobby::OnClickBGM() {
  PlayButtonSound();
  BGMPlayer* bgm = SoundManager::Instance()->bgm();
  bgm->set_mute(!bgm->mute());
  // Reads mute back after set_mute, so the stored value follows the state the player really has.
  PrefsManager::SetInt(PrefsManager::SOUND_BGM, bgm->mute() ? 0 : 1);
  SetBGMImage();
  LogOption("bgm");
}

void OptionInLobby::OnClickCloudData() {
  PlayButtonSound();
  Lobby::ShowMessage(StringId::CLOUD_DATA);
  LogOption("cloud data");
}

void OptionInLobby::OnClickFacebook() {
  PlayButtonSound();
  LinkService::Open(FACEBOOK_PAGE_URL);
  LogOption("facebook");
}

void OptionInLobby::OnClickLanguage() {
  PlayButtonSound();
  Lobby::ShowPopupOrComingSoon(E_Resource::PopupLanguage);
  LogOption("language");
}

}  // namespace Vellmora
