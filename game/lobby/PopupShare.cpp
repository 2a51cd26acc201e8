/*
 * Fills the panel for one kind of result and hands its picture area, file name and text to
 * ShareManager. SetData stores the type that OnClickShare later uses for the file name and the
 * event, so it has to run before a share; without it the last type still stands, GAME_CLEAR at
 * first.
 */
#include "game/lobby/PopupShare.h"

#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/framework/Utility.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/ShareManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AnalyticsManager.h"

namespace Vellmora {

namespace {
void PlayButtonSound() { SoundManager::Instance()->sfx()->Play(E_SFX::button); }
}  // namespace

void PopupShare::VellmoraAwake() {
  if (buttonShare) buttonShare->onClick().AddListener([this] { OnClickShare(); });
  if (buttonX) buttonX->onClick().AddListener([this] { OnClickX(); });
}

const char* PopupShare::TypeName(E_Type eType_) {
  switch (eType_) {
    case E_Type::GAME_CLEAR:
      return "GAME_CLEAR";
    case E_Type::BOSS_DUNGEON:
      return "BOSS_DUNGEON";
    case E_Type::MERGE:
      return "MERGE";
  }
  // Reached by a value outside the enum, which is named as a stage clear.
  return "GAME_CLEAR";
}

std::string PopupShare::FileName(E_Type eType_) {
  return Utility::UseStringBuilder(FILE_FORMAT, TypeName(eType_));
}

std::string PopupShare::ShareText() {
  return Utility::UseStringBuilder(SHARE_TEXT_FORMAT, Lobby::GetLocalString(StringId::SHARE_TEXT),
                                   INSTALL_URL);
}

PopupShare* PopupShare::SetData(E_Type eType_) {
  _eType = eType_;
  // The panel's place in the list is the enum value: BOSS_DUNGEON is 1, so the second panel goes
  // on and the others go off.
  for (std::size_t i = 0; i < arrGoPanel.size(); ++i) {
    if (arrGoPanel[i]) arrGoPanel[i]->SetActive(static_cast<int32_t>(i) == static_cast<int32_t>(eType_));
  }
  UserInfoManager& user = UserInfoManager::Instance();
  switch (eType_) {
    case E_Type::MERGE:
      ability.SetData();
      resultBall.SetData();
      break;
    case E_Type::BOSS_DUNGEON:
      if (textStageDungeon) textStageDungeon->set_text(std::to_string(user.clearedBossStage()));
      break;
    case E_Type::GAME_CLEAR: {
      // The stage just played, which is behind the reached one only when it was new.
      const int32_t played = user.playStage() > 0 ? user.playStage() : user.clearedStage();
      // Stage 12 played with 30 cleared shows 12; a play stage of 0 shows 30.
      if (textStage) textStage->set_text(std::to_string(played));
      break;
    }
  }
  // Logged here and not on showing, because the type is known from this call on.
  AnalyticsManager::AnalyticsLogEvent(EVENT_NAME, "show", TypeName(eType_));
  return this;
}

void PopupShare::OnClickShare() {
  PlayButtonSound();
  ShareManager::Instance().TakeScreenShotAndShare(imageArea.get(), FileName(_eType), ShareText());
  AnalyticsManager::AnalyticsLogEvent(EVENT_NAME, "execute", TypeName(_eType));
}

void PopupShare::OnClickX() {
  PlayButtonSound();
  Hide();
}

}  // namespace Vellmora
