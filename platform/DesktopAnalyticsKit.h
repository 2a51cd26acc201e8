#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/services/AnalyticsKit.h"

namespace Vellmora {

// The desktop's analytics kit: events go as JSON lines to
// <data>/analytics.jsonl, remote values come from <data>/remote_config.json
// (a missing or unreadable file is a failed fetch), crash-report lines and
// keys go to <data>/crash.log. Answers come from a worker thread. Mode
// (ServiceModes "analytics"): "ready", or "never_answers" (the dependency
// check never finishes).
class DesktopAnalyticsKit : public AnalyticsKit {
 public:
  static constexpr const char* SERVICE = "analytics";
  static constexpr const char* EVENTS_FILE = "analytics.jsonl";
  static constexpr const char* REMOTE_FILE = "remote_config.json";
  static constexpr const char* CRASH_FILE = "crash.log";
  static const std::vector<std::string>& Modes();

  DesktopAnalyticsKit();

  void LogEvent(const std::string& name, const std::string& parameterName,
                const std::string& parameterValue) override;
  void LogEvent(const std::string& name, const Params& params) override;
  void CrashLog(const std::string& line) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetCrashKey(const std::string& key, const std::string& value) override;
  void SetUserId(const std::string& id) override;
  void CheckDependencies(std::function<void(bool)> done_) override;
  void FetchRemoteConfig(const std::map<std::string, int64_t>& defaults,
                         std::function<void(bool)> done_) override;
  int64_t GetRemoteInt(const std::string& key, int64_t defaultValue) override;

 private:
  static void AppendCrash(const std::string& line);

  std::mutex _lock;
  std::map<std::string, int64_t> _active;
};

}  // namespace Vellmora
