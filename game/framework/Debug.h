#pragma once
#include <exception>
#include <optional>
#include <version>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace Vellmora {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// Compilers without the builtin behind std::source_location still build; the
// log then names no caller.
struct SourceLocation {
  static constexpr SourceLocation current() noexcept { return {}; }
  constexpr const char* function_name() const noexcept { return ""; }
  constexpr const char* file_name() const noexcept { return ""; }
  constexpr unsigned line() const noexcept { return 0; }
};
#endif

// The game's one log channel. Errors and exceptions also go to the crash
// reporter's log, so that a crash report carries the errors that led to it.
class Debug {
 public:
  static constexpr int MAX_LOG_LINE = 100;
  // Whether Log and LogWarning print anything; errors always do.
  static inline bool bWrite = true;

  static void Log(std::string_view message);
  static void Log(std::string_view message, const engine::Object* context);
  static void Log(const std::vector<std::string>& arrMessage);
  static void LogWarning(std::string_view message);
  static void LogWarning(std::string_view message, const engine::Object* context);
  static void LogWarning(const std::vector<std::string>& arrMessage);
  static void LogError(std::string_view message);
  static void LogError(std::string_view message, const engine::Object* context);
  static void LogError(const std::vector<std::string>& arrMessage_);
  static void LogException(const std::exception& exception);
  static void LogException(const std::exception& exception, const engine::Object* context);

  // One line "RecordCustomException::<text>" in the crash reporter's log.
  static void RecordCustomException(std::string_view strMessage_);
  static std::string ToStringFromParams(const std::vector<std::string>& message);

  // The two forms the log calls use write nothing in this game.
  static void WriteLog(std::string_view lastMsg);
  static void WriteLog(std::string_view lastMsg, const std::vector<std::string>& contexts);
  // The full writer (nothing calls it): appends an entry to a log file in the
  // data folder's "Log" folder and to logList. A null context is reported by index.
  static void WriteLog(int nStackFrame, std::string_view lastMsg, const std::vector<std::optional<std::string>>& contexts,
                       SourceLocation caller = SourceLocation::current());

  static const std::vector<std::string>& logList();
  static bool isDebugBuild();
  static bool IsRealBuild() { return true; }

 private:
  static std::string WithContext(std::string_view message, const engine::Object* context);
};

}  // namespace Vellmora
