#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/framework/DisplayBehaviour.h"

namespace Vellmora {

// The lobby's small options menu: music and effect switches (kept in the
// player's settings "sound_bgm" and "sound_sfx", 1 on, 0 off), the cloud-data
// notice, the language choice and our social page. The menu starts closed
// every time the lobby is shown.
class OptionInLobby : public DisplayBehaviour {
 public:
  static constexpr const char* FACEBOOK_PAGE_URL = "https://www.facebook.com/fennrickgames";

  // Set in the scene; the scene owns them.
  engine::Ref<engine::Button> buttonOption;
  engine::Ref<engine::GameObject> goMenu;
  engine::Ref<engine::Button> buttonFacebook;
  engine::Ref<engine::Button> buttonCloudData;
  engine::Ref<engine::Button> buttonLanguage;
  engine::Ref<engine::Button> buttonBGM;
  engine::Ref<engine::GameObject> goBGMOn;
  engine::Ref<engine::GameObject> goBGMOff;
  engine::Ref<engine::Button> buttonSFX;
  engine::Ref<engine::GameObject> goSFXOn;
  engine::Ref<engine::GameObject> goSFXOff;

  void VellmoraAwake() override;
  // Closes the menu.
  void OnEnable() override;

  void OnClickOption();
  // Shows the menu when open, refreshing the switches' pictures.
  void OpenMenu();
  void SetSFXImage();
  void SetBGMImage();
  void OnClickSFX();
  void OnClickBGM();
  void OnClickCloudData();
  void OnClickFacebook();
  void OnClickLanguage();

  bool isOpen() const { return _bOpen; }

 private:
  bool _bOpen = false;
};

}  // namespace Vellmora
