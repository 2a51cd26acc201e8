/*
 * Stands in for the real analytics kit by appending what it receives in call order, so a test can
 * clear the vectors, act and compare.
 */
#pragma once
#include <string>
#include <vector>

#include "game/services/AnalyticsKit.h"

namespace gametest {

struct LoggedEvent {
  std::string name, parameterName, parameterValue;
  // Memberwise equality lets whole event vectors be compared in one expectation.
  bool operator==(const LoggedEvent&) const = default;
};

// Keeps what the game sends to the analytics kit.
class RecordingAnalyticsKit : public Vellmora::AnalyticsKit {
 public:
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) override {
    events.push_back({name, parameterName, parameterValue});
  }
  void CrashLog(const std::string& line) override { crashLines.push_back(line); }

  std::vector<LoggedEvent> events;
  std::vector<std::string> crashLines;
};

}  // namespace gametest
