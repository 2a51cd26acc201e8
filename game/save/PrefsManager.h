#pragma once
#include <cstdint>
#include <string>

namespace Vellmora {

// The game's gateway to the stored settings. Every key goes in prefixed with
// the current user id ("uid_coin"); nothing is cached here. Main thread only.
// "localLang" and "appVersion" are read and written on the store directly,
// without the prefix, by their owners.
class PrefsManager {
 public:
  static constexpr const char* LOCAL_LANG = "localLang";
  static constexpr const char* PURCHASE_ERROR_MARKET = "shop_errMarket";
  static constexpr const char* APP_VERSION = "appVersion";
  static constexpr const char* LIFE = "life_count";
  static constexpr const char* SOUND_SFX = "sound_sfx";
  static constexpr const char* SOUND_BGM = "sound_bgm";
  static constexpr const char* COIN = "coin";
  static constexpr const char* JEWEL = "jewel";
  static constexpr const char* STAGE = "stage";
  static constexpr const char* BOSS_STAGE = "boss_stage";
  static constexpr const char* POWER_LV = "power_lv";
  static constexpr const char* SPEED_LV = "speed_lv";
  static constexpr const char* RATEOFFIRE_LV = "rateoffire_lv";
  static constexpr const char* HP_LV = "hp_lv";
  static constexpr const char* SKILL1_LEVEL = "skill1level";
  static constexpr const char* SKILL2_LEVEL = "skill2level";
  static constexpr const char* SKILL3_LEVEL = "skill3level";
  static constexpr const char* SKILL4_LEVEL = "skill4level";
  static constexpr const char* REVIEW = "review";
  static constexpr const char* TUTORIAL_ROTATE_PLAYER = "tuto_rot_player";
  static constexpr const char* TUTORIAL_DRAG_MERGE_SLOT = "tuto_drag_merge_slot";
  static constexpr const char* UNLOCK_ANI_STAGE = "unlock_ani_stage";
  static constexpr const char* SKILL_LEVELUP = "skill_levelup";
  static constexpr const char* CONTINUE_AD = "continue_ad";
  static constexpr const char* MARKET_UPDATE = "market_up";
  static constexpr const char* AUTO_SKILL = "autoskill";

  static void SetUID(const std::string& strUID_);
  static void Reset();
  static const std::string& uid();

  // "<uid>_<key>"; logs an error (and still prefixes) while no user id is set.
  static std::string GetKeyByUID(const std::string& strKey_);

  static void SetInt(const std::string& strKey_, int32_t nValue_);
  static void SetFloat(const std::string& strKey_, float nValue_);
  static void SetString(const std::string& strKey_, const std::string& strValue_);
  static int32_t GetInt(const std::string& strKey_);
  static int32_t GetInt(const std::string& strKey_, int32_t nDefautValue_);
  static float GetFloat(const std::string& strKey_);
  static float GetFloat(const std::string& strKey_, float nDefautValue_);
  static std::string GetString(const std::string& strKey_);
  static std::string GetString(const std::string& strKey_, const std::string& strDefaultValue_);
  static bool HasKey(const std::string& strKey_);
  static void DeleteKey(const std::string& strKey_);
};

}  // namespace Vellmora
