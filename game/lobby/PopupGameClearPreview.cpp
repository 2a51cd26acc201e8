/*
 * Plays the ready popup's opening with the clear jingle in place of the background music, and
 * words the banner for a boss dungeon or a normal stage.
 */
#include "game/lobby/PopupGameClearPreview.h"

#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"

namespace Vellmora {

void PopupGameClearPreview::Show() {
  PopupGameReady::Show();
  SoundManager::Instance()->bgm()->Stop();
  SoundManager::Instance()->jingle()->Play(E_Jingle::game_clear);
  if (textComplete) {
    textComplete->stringTableID = IsBossDungeon() ? StringId::BOSS_DUNGEON_CLEAR : StringId::STAGE_CLEAR;
    if (textComplete->gameObject()->activeInHierarchy()) textComplete->LocalizationLanguage();
  }
}

}  // namespace Vellmora
