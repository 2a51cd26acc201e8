#pragma once
#include <cstdint>

#include "game/framework/Singleton.h"

namespace Vellmora {

// The current language, kept in the stored setting "localLang" (shared by all
// user ids). Codes are the platform's system-language numbers; only Korean
// selects the Korean texts.
class LocalizationManager : public Singleton<LocalizationManager> {
 public:
  static constexpr int32_t LANGUAGE_ENGLISH = 10;
  static constexpr int32_t LANGUAGE_KOREAN = 23;
  static constexpr int32_t LANGUAGE_UNSET = 42;
  static constexpr const char* KEY_LOCAL_LANG = "localLang";
  static constexpr int32_t KEY_ABSENT = -999;

  void Initialize();
  void SetCurrentLanuage(int32_t language_);
  int32_t GetCurrentLanguage();

  // The device's language as a code (Korean, English, or another language's code).
  static int32_t DeviceLanguage();

 private:
  int32_t _systemLanguage = LANGUAGE_UNSET;
};

}  // namespace Vellmora
