/*
 * Turns each key into a per-user key through GetKeyByUID and passes the call on to
 * engine::PlayerPrefs. The user id is one string shared by the whole process, so SetUID has to
 * come before the first read or write, and changing it later points the same keys at other
 * entries. The getters without a default forward to those with one, supplying 0, 0.0f or an empty
 * string.
 */
#include "game/save/PrefsManager.h"

#include "engine/core/PlayerPrefs.h"
#include "game/framework/Debug.h"

namespace Vellmora {

namespace {
std::string _strUID;
}

void PrefsManager::SetUID(const std::string& strUID_) { _strUID = strUID_; }

void PrefsManager::Reset() { _strUID.clear(); }

const std::string& PrefsManager::uid() { return _strUID; }

std::string PrefsManager::GetKeyByUID(const std::string& strKey_) {
  if (_strUID.empty()) {
    Debug::LogError("_strUID가 설정되지 않았습니다. SetUID()를 통해 uid를 설정한 후에 사용하세요.");
  }
  // With the id "7", "coin" becomes "7_coin". With no id it becomes "_coin", and the caller's read
  // or write still goes ahead on that entry.
  return _strUID + "_" + strKey_;
}

void PrefsManager::SetInt(const std::string& strKey_, int32_t nValue_) {
  engine::PlayerPrefs::SetInt(GetKeyByUID(strKey_), nValue_);
}

void PrefsManager::SetFloat(const std::string& strKey_, float nValue_) {
  engine::PlayerPrefs::SetFloat(GetKeyByUID(strKey_), nValue_);
}

void PrefsManager::SetString(const std::string& strKey_, const std::string& strValue_) {
  engine::PlayerPrefs::SetString(GetKeyByUID(strKey_), strValue_);
}

int32_t PrefsManager::GetInt(const std::string& strKey_) { return GetInt(strKey_, 0); }

int32_t PrefsManager::GetInt(const std::string& strKey_, int32_t nDefautValue_) {
  return engine::PlayerPrefs::GetInt(GetKeyByUID(strKey_), nDefautValue_);
}

float PrefsManager::GetFloat(const std::string& strKey_) { return GetFloat(strKey_, 0.0f); }

float PrefsManager::GetFloat(const std::string& strKey_, float nDefautValue_) {
  return engine::PlayerPrefs::GetFloat(GetKeyByUID(strKey_), nDefautValue_);
}

std::string PrefsManager::GetString(const std::string& strKey_) { return GetString(strKey_, std::string()); }

std::string PrefsManager::GetString(const std::string& strKey_, const std::string& strDefaultValue_) {
  return engine::PlayerPrefs::GetString(GetKeyByUID(strKey_), strDefaultValue_);
}

bool PrefsManager::HasKey(const std::string& strKey_) { return engine::PlayerPrefs::HasKey(GetKeyByUID(strKey_)); }

void PrefsManager::DeleteKey(const std::string& strKey_) { engine::PlayerPrefs::DeleteKey(GetKeyByUID(strKey_)); }

}  // namespace Vellmora
