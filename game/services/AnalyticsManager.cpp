/*
 * Passes user ids, properties, crash keys and events to the installed AnalyticsKit, and drops them
 * when there is none. Initialize also starts the update check: CheckRemoteVersion fetches the
 * remote build number, OnRemoteConfig compares it on the main thread, and ShowUpdatePrompt asks
 * the player. A refusal is kept in the MARKET_UPDATE preference, and that stored number decides
 * whether a later start checks again.
 */
#include "game/services/AnalyticsManager.h"

#include "game/data/StringId.h"
#include "game/framework/Debug.h"
#include "game/framework/EngineThread.h"
#include "game/lobby/Lobby.h"
#include "game/save/PrefsManager.h"
#include "game/services/LinkService.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

void AnalyticsManager::Initialize(std::function<void()> onComplete_) {
  CheckRemoteVersion();
  AnalyticsKit* kit = AnalyticsKit::Current();
  if (kit == nullptr) {
    if (onComplete_) EngineThread::AddThread(std::move(onComplete_));
    return;
  }
  // The answer is read but not acted on: the game carries on either way.
  kit->CheckDependencies([done = std::move(onComplete_)](bool) mutable {
    // The kit may answer on any thread, hence the queue. The lambda is mutable because done is
    // moved out of it.
    if (done) EngineThread::AddThread(std::move(done));
  });
}

void AnalyticsManager::CheckRemoteVersion() {
  // The stored number is the build for which the player declined: 12 stored under build 12 skips
  // the check, while a build 13 would check again.
  if (PrefsManager::GetInt(PrefsManager::MARKET_UPDATE) == BUILD_NUMBER) return;
  AnalyticsKit* kit = AnalyticsKit::Current();
  if (kit == nullptr) return;
  // This build's number is the default, so a missing remote value reads as not newer. The fetch
  // result is ignored because OnRemoteConfig falls back to the same number.
  kit->FetchRemoteConfig({{REMOTE_VERSION_CODE, BUILD_NUMBER}},
                         [](bool) { EngineThread::AddThread([] { OnRemoteConfig(); }); });
}

void AnalyticsManager::OnRemoteConfig() {
  AnalyticsKit* kit = AnalyticsKit::Current();
  const int64_t version =
      kit != nullptr ? kit->GetRemoteInt(REMOTE_VERSION_CODE, BUILD_NUMBER) : BUILD_NUMBER;
  // Not newer (or the fetch failed): no prompt, and the check stays on so a
  // later build is still announced.
  if (version <= BUILD_NUMBER) return;
  // Reached with a remote 13 against build 12, for example; a remote 12 or 11 has returned above.
  ShowUpdatePrompt();
}

void AnalyticsManager::ShowUpdatePrompt() {
  if (!PopupManager::HasTemplate(E_Resource::PopupCommon)) {
    Debug::LogWarning("AnalyticsManager: no message popup for the update prompt");
    return;
  }
  auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
  if (popup == nullptr) return;
  const auto declined = [] { PrefsManager::SetInt(PrefsManager::MARKET_UPDATE, BUILD_NUMBER); };
  // OK writes nothing: the prompt returns at the next start until the player has updated.
  popup->SetType(
      Lobby::GetLocalString(StringId::UPDATE_AVAILABLE), declined, [] { LinkService::Open(StoreURL()); },
      declined);
}

std::string AnalyticsManager::StoreURL() { return std::string("market://details?id=") + STORE_PACKAGE_ID; }

void AnalyticsManager::SetUserId(const std::string& strID) {
  if (AnalyticsKit* kit = AnalyticsKit::Current()) kit->SetUserId(strID);
}

void AnalyticsManager::SetUserProperty(const std::string& strName, int32_t value) {
  SetUserProperty(strName, std::to_string(value));
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
  if (AnalyticsKit* kit = AnalyticsKit::Current()) kit->SetUserProperty(name, value);
}

void AnalyticsManager::SetZone() { SetCrashKey("zone", "REAL"); }

void AnalyticsManager::SetCrashKey(const std::string& key, const std::string& value) {
  if (AnalyticsKit* kit = AnalyticsKit::Current()) kit->SetCrashKey(key, value);
}

void AnalyticsManager::AnalyticsLogEvent(const std::string& name) {
  if (AnalyticsKit* kit = AnalyticsKit::Current()) kit->LogEvent(name, AnalyticsKit::Params{});
}

void AnalyticsManager::AnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                         const std::string& parameterValue) {
  if (AnalyticsKit* kit = AnalyticsKit::Current()) kit->LogEvent(name, parameterName, parameterValue);
}

void AnalyticsManager::AnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                         int32_t parameterValue) {
  AnalyticsLogEvent(name, parameterName, std::to_string(parameterValue));
}

// Both parameters travel in one event, which needs the Params overload; a kit that does not
// override that overload ignores the event.
void AnalyticsManager::AnalyticsLogEventSkill(const std::string& strSkill, const std::string& strLevel) {
  if (AnalyticsKit* kit = AnalyticsKit::Current())
    kit->LogEvent(LEVEL_UP_EVENT, AnalyticsKit::Params{{"Skill", strSkill}, {LEVEL_PARAMETER, strLevel}});
}

}  // namespace Vellmora
