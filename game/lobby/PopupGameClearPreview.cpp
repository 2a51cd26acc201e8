#include "game/lobby/PopupGameClearPreview.h"

#include "game/audio/SoundManager.h"

namespace Vellmora {

void PopupGameClearPreview::Show() {
  PopupGameReady::Show();
  SoundManager::Instance()->bgm()->Stop();
  SoundManager::Instance()->jingle()->Play(E_Jingle::game_clear);
  if (textComplete) {
    textComplete->stringTableID = IsBossDungeon() ? STRING_COMPLETE_BOSS : STRING_COMPLETE_NORMAL;
    if (textComplete->gameObject()->activeInHierarchy()) textComplete->LocalizationLanguage();
  }
}

}  // namespace Vellmora
