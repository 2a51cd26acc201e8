/*
 * Prints messages at or above a threshold to stderr and passes every message to an optional sink.
 * One mutex guards the threshold, the sink and the printing.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

namespace {
std::mutex g_mutex;
Log::Level g_consoleLevel = Log::Level::Info;
Log::Sink g_sink;

const char* LevelName(Log::Level level) {
  switch (level) {
    case Log::Level::Debug: return "debug";
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(Level level, std::string_view message) {
  Sink sink;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (level >= g_consoleLevel) {
      // The length is passed explicitly because a string_view need not end in a zero byte.
      std::fprintf(stderr, "[fennrick] %s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
                   message.data());
    }
    sink = g_sink;
  }
  // Runs on a copy after the lock is released, so a sink may call back into Log without
  // deadlocking.
  if (sink) sink(level, message);
}

void Log::SetConsoleLevel(Level level) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_consoleLevel = level;
}

Log::Level Log::consoleLevel() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_consoleLevel;
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return std::exchange(g_sink, std::move(sink));
}

}  // namespace engine
