#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/services/AnalyticsKit.h"

namespace Vellmora {

// Static front of the analytics kit (AnalyticsKit::Set installs one): the
// start-up dependency check, the player's tags, the event catalogue and the
// store-update check against the remote "version_code".
class AnalyticsManager {
 public:
  // This release's build number; the remote configuration announces newer ones.
  static constexpr int32_t BUILD_NUMBER = 12;
  static constexpr const char* REMOTE_VERSION_CODE = "version_code";
  static constexpr const char* STORE_PACKAGE_ID = "com.fennrick.bricks";
  static constexpr const char* LEVEL_UP_EVENT = "level_up";
  static constexpr const char* LEVEL_PARAMETER = "level";

  // Runs the update check, then the kit's dependency check; onComplete_ runs
  // on the main thread in a later frame whatever the outcome (no kit too).
  static void Initialize(std::function<void()> onComplete_);
  static void SetUserId(const std::string& strID);
  static void SetUserProperty(const std::string& strName, int32_t value);
  static void SetUserProperty(const std::string& strName, const std::string& value);
  static void SetZone();
  static void SetCrashKey(const std::string& key, const std::string& value);
  static void AnalyticsLogEvent(const std::string& name);
  static void AnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue);
  static void AnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                int32_t parameterValue);
  static void AnalyticsLogEventSkill(const std::string& strSkill, const std::string& strLevel);

  // The store page the update prompt opens.
  static std::string StoreURL();

 private:
  static void CheckRemoteVersion();
  static void OnRemoteConfig();
  static void ShowUpdatePrompt();
};

}  // namespace Vellmora
