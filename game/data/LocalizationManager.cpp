/*
 * Keeps the language code in memory and in PlayerPrefs; at start-up a stored code wins, otherwise
 * the device language is taken and stored.
 */
#include "game/data/LocalizationManager.h"

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"

namespace Vellmora {

int32_t LocalizationManager::DeviceLanguage() {
  switch (engine::Application::systemLanguage()) {
    case engine::SystemLanguage::Korean: return LANGUAGE_KOREAN;
    case engine::SystemLanguage::English: return LANGUAGE_ENGLISH;
    case engine::SystemLanguage::Unknown: break;
  }
  return LANGUAGE_UNSET;  // the platform's "unknown language" code
}

void LocalizationManager::Initialize() {
  int32_t stored = engine::PlayerPrefs::GetInt(KEY_LOCAL_LANG, KEY_ABSENT);
  if (stored == KEY_ABSENT) {
    SetCurrentLanuage(DeviceLanguage());
  } else {
    _systemLanguage = stored;
  }
}

void LocalizationManager::SetCurrentLanuage(int32_t language_) {
  _systemLanguage = language_;
  engine::PlayerPrefs::SetInt(KEY_LOCAL_LANG, language_);
}

int32_t LocalizationManager::GetCurrentLanguage() {
  if (_systemLanguage != LANGUAGE_UNSET) return _systemLanguage;
  int32_t stored = engine::PlayerPrefs::GetInt(KEY_LOCAL_LANG, KEY_ABSENT);
  // This value is not copied into _systemLanguage, so the setting is read again on the next call.
  // A stored 42, which Initialize() writes for an unknown device language, is returned as it is.
  if (stored != KEY_ABSENT) return stored;
  SetCurrentLanuage(LANGUAGE_ENGLISH);
  return LANGUAGE_ENGLISH;
}

}  // namespace Vellmora
