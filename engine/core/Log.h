#pragma once
#include <functional>
#include <string_view>

namespace engine {

// Console log with levels. A sink can be installed (tests capture lines; the
// game forwards errors to its crash log). Messages are passed as UTF-8.
class Log {
 public:
  enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Write(Level level, std::string_view message);
  static void Debug(std::string_view m) { Write(Level::Debug, m); }
  static void Info(std::string_view m) { Write(Level::Info, m); }
  static void Warning(std::string_view m) { Write(Level::Warning, m); }
  static void Error(std::string_view m) { Write(Level::Error, m); }

  // Lines below this level are not printed to the console (sinks see everything).
  static void SetConsoleLevel(Level level);
  static Level consoleLevel();
  // Returns the previous sink so a scope can restore it.
  static Sink SetSink(Sink sink);
};

}  // namespace engine
