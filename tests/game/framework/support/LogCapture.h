/*
 * Puts its own sink into the engine log for as long as the object lives and sorts the lines by
 * level, so a test can count the errors that contain a given text.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace gametest {

// Collects the engine log's lines while alive; the previous sink comes back after.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
      (level == engine::Log::Level::Error ? errors : others).emplace_back(line);
    });
  }
  ~LogCapture() { engine::Log::SetSink(previous_); }
  // The installed sink captures this object's address, and a copy would put the previous sink back
  // a second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : errors) n += e.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  std::vector<std::string> errors;
  std::vector<std::string> others;

 private:
  engine::Log::Sink previous_;
};

}  // namespace gametest
