#include "game/audio/SoundManager.h"

#include "engine/core/GameObject.h"

namespace Vellmora {

void SoundManager::VellmoraAwake() {
  SingletonForSceneObject<SoundManager>::VellmoraAwake();
  bgm();
  sfx();
}

BGMPlayer* SoundManager::bgm() {
  if (!_bgm) _bgm = gameObject()->AddComponent<BGMPlayer>();
  return _bgm.get();
}

SFXPlayer* SoundManager::sfx() {
  if (!_sfx) _sfx = gameObject()->AddComponent<SFXPlayer>();
  return _sfx.get();
}

}  // namespace Vellmora
