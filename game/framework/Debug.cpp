/*
 * Sends game messages to the engine log and copies errors and exceptions to the analytics kit's
 * crash log. The list overloads join their texts, the context overloads add an object's name, and
 * both lead to the same few engine calls. Plain and warning messages stop at bWrite, while errors
 * do not look at it. Separately, the long form of WriteLog builds a timed entry, keeps it in a
 * bounded list in memory and appends it to a file that is opened on first use.
 */
#include "game/framework/Debug.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AnalyticsManager.h"

namespace Vellmora {

namespace {

// Oldest entry first. logList hands out a reference to this very list, so a holder sees later
// entries and removals.
std::vector<std::string> g_listLog;
// Stays open between entries; OpenLogFile replaces it only when it is missing or has failed.
std::unique_ptr<std::ofstream> g_streamWriter;

// The milliseconds come from the same clock reading as the seconds, so the two parts cannot
// disagree; 7 ms is added as ".007".
std::string LocalTime(const char* pattern, bool withMillis) {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof(buf), pattern, &tm);
  std::string out = buf;
  if (withMillis) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char m[8];
    std::snprintf(m, sizeof(m), ".%03d", static_cast<int>(ms));
    out += m;
  }
  return out;
}

// "void Vellmora::Foo::Bar(int)" -> "Foo.Bar()"
std::string CallerName(const SourceLocation& where) {
  std::string f = where.function_name();
  // The argument list is cut first, because it may itself hold spaces and "::" that the searches
  // from the right would find.
  std::size_t paren = f.find('(');
  if (paren != std::string::npos) f.resize(paren);
  std::size_t space = f.rfind(' ');
  if (space != std::string::npos) f.erase(0, space + 1);
  std::size_t last = f.rfind("::");
  std::string method = last == std::string::npos ? f : f.substr(last + 2);
  std::string cls;
  // Without a scope the class part stays empty, so a plain function gives ".Bar()" and an empty
  // name gives ".()".
  if (last != std::string::npos) {
    std::string scope = f.substr(0, last);
    std::size_t prev = scope.rfind("::");
    cls = prev == std::string::npos ? scope : scope.substr(prev + 2);
  }
  return cls + "." + method + "()";
}

// True when the stream is ready for writing. A failed stream is replaced by a file named after the
// current second.
bool OpenLogFile() {
  if (g_streamWriter && g_streamWriter->good()) return true;
  // With an error code the call does not throw on a file system error; a folder that could not be
  // made shows up below as a stream that is not good.
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(engine::Application::persistentDataPath()) / "Log";
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path file = folder / (LocalTime("%Y%m%d_%H%M%S", false) + "_Vellmora.txt");
  // Append mode continues a file of the same second instead of emptying it, and binary mode keeps
  // the "\r\n" of the entries unchanged.
  g_streamWriter = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::app);
  return g_streamWriter->good();
}

void KeepEntry(std::string entry) {
  g_listLog.push_back(std::move(entry));
  while (g_listLog.size() > static_cast<std::size_t>(Debug::MAX_LOG_LINE)) g_listLog.erase(g_listLog.begin());
}

}  // namespace

// Adds the name of the game object, or of a component's game object: "x" becomes "x (Foo)". Other
// kinds of object leave the text as it is.
std::string Debug::WithContext(std::string_view message, const engine::Object* context) {
  std::string text(message);
  if (context == nullptr) return text;
  const engine::GameObject* go = dynamic_cast<const engine::GameObject*>(context);
  if (go == nullptr) {
    if (const auto* c = dynamic_cast<const engine::Component*>(context)) go = c->gameObject();
  }
  if (go != nullptr) text += " (" + go->name() + ")";
  return text;
}

void Debug::Log(std::string_view message) {
  if (!bWrite) return;
  WriteLog(message);
  engine::Log::Info(message);
}

void Debug::Log(std::string_view message, const engine::Object* context) { Log(WithContext(message, context)); }

void Debug::Log(const std::vector<std::string>& arrMessage) { Log(ToStringFromParams(arrMessage)); }

void Debug::LogWarning(std::string_view message) {
  if (!bWrite) return;
  WriteLog(message);
  engine::Log::Warning(message);
}

void Debug::LogWarning(std::string_view message, const engine::Object* context) {
  LogWarning(WithContext(message, context));
}

void Debug::LogWarning(const std::vector<std::string>& arrMessage) { LogWarning(ToStringFromParams(arrMessage)); }

void Debug::LogError(std::string_view message) {
  WriteLog(message);
  RecordCustomException(message);
  engine::Log::Error(message);
}

// Does not go through the plain overload: the crash log gets the bare message, and the object's
// name reaches the engine log only.
void Debug::LogError(std::string_view message, const engine::Object* context) {
  WriteLog(message);
  RecordCustomException(message);
  engine::Log::Error(WithContext(message, context));
}

void Debug::LogError(const std::vector<std::string>& arrMessage_) { LogError(ToStringFromParams(arrMessage_)); }

void Debug::LogException(const std::exception& exception) { LogException(exception, nullptr); }

void Debug::LogException(const std::exception& exception, const engine::Object* context) {
  WriteLog(exception.what());
  // C++ exceptions carry no stack trace; the message is the best we have.
  RecordCustomException(exception.what());
  engine::Log::Error(WithContext(std::string("Exception: ") + exception.what(), context));
}

void Debug::RecordCustomException(std::string_view strMessage_) {
  if (AnalyticsKit* kit = AnalyticsKit::Current())
    kit->CrashLog("RecordCustomException::" + std::string(strMessage_));
}

std::string Debug::ToStringFromParams(const std::vector<std::string>& message) {
  std::string out;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (i > 0) out += ", ";
    out += message[i];
  }
  return out;
}

void Debug::WriteLog(std::string_view /*lastMsg*/) {}

void Debug::WriteLog(std::string_view /*lastMsg*/, const std::vector<std::string>& /*contexts*/) {}

void Debug::WriteLog(int /*nStackFrame*/, std::string_view lastMsg, const std::vector<std::optional<std::string>>& contexts,
                     SourceLocation caller) {
  std::string entry = LocalTime("%Y/%m/%d,%H:%M:%S", true) + ",";
  entry += CallerName(caller) + "," + std::string(lastMsg);
  if (!contexts.empty()) {
    entry += ",\"";
    for (std::size_t i = 0; i < contexts.size(); ++i) {
      if (!contexts[i]) {
        entry += "parameter[" + std::to_string(i) + "]이 null입니다\n";
      } else {
        // Texts are joined without a separator; only the note for a null one ends in a line break.
        entry += *contexts[i];
      }
    }
    entry += "\"";
  }
  // No portable call stack in C++; the entry keeps its two line breaks.
  entry += "\r\n\r\n";
  // Kept in memory before the file is tried, so a file that cannot be opened costs only the copy
  // on disk.
  KeepEntry(entry);
  if (OpenLogFile()) {
    *g_streamWriter << entry;
    // Flushed per entry, so that entries already written do not wait in the stream's buffer if the
    // process dies.
    g_streamWriter->flush();
  }
}

const std::vector<std::string>& Debug::logList() { return g_listLog; }

bool Debug::isDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

}  // namespace Vellmora
