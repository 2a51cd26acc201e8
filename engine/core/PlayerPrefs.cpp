/*
 * Passes each settings call straight to the PrefsStore of the current runtime. No value is kept
 * here, so everything a caller reads or writes lives in that store.
 */
#include "engine/core/PlayerPrefs.h"

#include "engine/core/PrefsStore.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Looked up on each call rather than cached, so calls follow whichever runtime is current at that
// moment.
PrefsStore& Store() { return Runtime::Current().prefs(); }
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) { Store().SetInt(key, value); }
std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t fallback) {
  return Store().GetInt(key, fallback);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
  return Store().GetFloat(key, fallback);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store().SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  return Store().GetString(key, fallback);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
// The setters and deletes above do not call this themselves; this layer asks for a save only when
// its caller does.
void PlayerPrefs::Save() { Store().Save(); }
const PrefsStore::LoadReport& PlayerPrefs::loadReport() { return Store().loadReport(); }
int PlayerPrefs::saveFailures() { return Store().saveFailures(); }

}  // namespace engine
