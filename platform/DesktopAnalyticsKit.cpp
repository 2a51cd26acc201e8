/*
 * Turns analytics, crash and remote-config calls into lines in local files and logged answers.
 * Events and crash lines are handed to ServiceLog at once, while the two calls that take a
 * callback answer through ServiceThread::Deliver. A fetch builds a new value map and moves it into
 * _active under _lock, where GetRemoteInt finds it. The delivered lambdas capture locals by
 * reference, so they rely on Deliver having run them before it returns.
 */
#include "platform/DesktopAnalyticsKit.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "game/services/ServiceModes.h"
#include "platform/ServiceLog.h"
#include "platform/ServiceThread.h"

namespace Vellmora {

namespace {
std::filesystem::path DataFile(const char* name) {
  return std::filesystem::path(engine::Application::persistentDataPath()) / name;
}
}  // namespace

const std::vector<std::string>& DesktopAnalyticsKit::Modes() {
  static const std::vector<std::string> modes = {"ready", "never_answers"};
  return modes;
}

DesktopAnalyticsKit::DesktopAnalyticsKit() { ServiceModes::Declare(SERVICE, Modes()); }

void DesktopAnalyticsKit::LogEvent(const std::string& name, const std::string& parameterName,
                                   const std::string& parameterValue) {
  LogEvent(name, Params{{parameterName, parameterValue}});
}

void DesktopAnalyticsKit::LogEvent(const std::string& name, const Params& params) {
  nlohmann::json line = {{"event", name}};
  // Parameters are set after the name, so one called "event" replaces it. Event "level" with stage
  // "3" gives {"event":"level","stage":"3"}.
  for (const auto& [key, value] : params) line[key] = value;
  ServiceLog::AppendLine(EVENTS_FILE, line);
}

void DesktopAnalyticsKit::AppendCrash(const std::string& line) { ServiceLog::AppendText(CRASH_FILE, line); }

void DesktopAnalyticsKit::CrashLog(const std::string& line) { AppendCrash("log " + line); }

void DesktopAnalyticsKit::SetUserProperty(const std::string& name, const std::string& value) {
  ServiceLog::Call(SERVICE, "set_user_property", {{"name", name}, {"value", value}});
}

void DesktopAnalyticsKit::SetCrashKey(const std::string& key, const std::string& value) {
  AppendCrash("key " + key + "=" + value);
}

void DesktopAnalyticsKit::SetUserId(const std::string& id) {
  ServiceLog::Call(SERVICE, "set_user_id", {{"id", id}});
  AppendCrash("user " + id);
}

void DesktopAnalyticsKit::CheckDependencies(std::function<void(bool)> done_) {
  const std::string mode = ServiceModes::Get(SERVICE);
  ServiceLog::Call(SERVICE, "check_dependencies", {{"mode", mode}});
  // The call is logged before this return, so an unanswered check still shows in the log.
  if (mode == "never_answers") return;
  ServiceThread::Deliver([&] {
    ServiceLog::Answer(SERVICE, "dependencies", {{"available", true}});
    if (done_) done_(true);
  });
}

void DesktopAnalyticsKit::FetchRemoteConfig(const std::map<std::string, int64_t>& defaults,
                                            std::function<void(bool)> done_) {
  ServiceLog::Call(SERVICE, "fetch_remote_config");
  ServiceThread::Deliver([&] {
    // File values overlay the defaults: {a:1, b:2} with a file of {a:5, b:"x", c:7} gives a=5,
    // b=2, c=7.
    std::map<std::string, int64_t> values = defaults;
    bool ok = false;
    std::ifstream in(DataFile(REMOTE_FILE));
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      // With exceptions off, bad JSON comes back as a discarded value; the defaults alone then
      // become active and ok stays false.
      nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
      if (!j.is_discarded() && j.is_object()) {
        ok = true;
        for (const auto& [key, value] : j.items()) {
          if (value.is_number_integer()) values[key] = value.get<int64_t>();
        }
      }
    }
    {
      // Held only for the move: done_ may call GetRemoteInt, which takes this same non-recursive
      // lock.
      std::lock_guard<std::mutex> guard(_lock);
      _active = std::move(values);
    }
    ServiceLog::Answer(SERVICE, "remote_config", {{"fetched", ok}});
    if (done_) done_(ok);
  });
}

int64_t DesktopAnalyticsKit::GetRemoteInt(const std::string& key, int64_t defaultValue) {
  std::lock_guard<std::mutex> guard(_lock);
  auto it = _active.find(key);
  return it == _active.end() ? defaultValue : it->second;
}

}  // namespace Vellmora
