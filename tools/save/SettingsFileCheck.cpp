#include "tools/save/SettingsFileCheck.h"

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"

namespace Vellmora::savetool {

namespace {

namespace fs = std::filesystem;

// A scratch folder of its own, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "fennrick-save-XXXXXX").string();
    if (!ec && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Catches the store's error lines and keeps them off the console meanwhile.
class LogCapture {
 public:
  LogCapture() : level_(engine::Log::consoleLevel()) {
    // One past the highest level: the console prints nothing.
    engine::Log::SetConsoleLevel(
        static_cast<engine::Log::Level>(static_cast<int>(engine::Log::Level::Error) + 1));
    previous_ = engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
      if (level == engine::Log::Level::Error && first_.empty()) first_ = line;
    });
  }
  ~LogCapture() {
    engine::Log::SetSink(std::move(previous_));
    engine::Log::SetConsoleLevel(level_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& first() const { return first_; }

 private:
  engine::Log::Level level_;
  engine::Log::Sink previous_;
  std::string first_;
};

}  // namespace

std::string SettingsFileCheck::Reason(const std::string& logLine) {
  const std::string open = "cannot be read (";
  const auto from = logLine.find(open);
  auto to = logLine.rfind(") nor moved aside");
  if (to == std::string::npos) to = logLine.rfind("); kept as");
  if (from == std::string::npos || to == std::string::npos || to < from + open.size()) return logLine;
  return logLine.substr(from + open.size(), to - from - open.size());
}

SettingsFileCheck::Outcome SettingsFileCheck::Check(const std::string& path) {
  Outcome outcome;
  std::error_code ec;
  if (fs::status(path, ec).type() != fs::file_type::regular) {
    outcome.problem = "not a regular file";
    return outcome;
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!engine::AtomicFile::Read(path, bytes, &error)) {
    outcome.problem = error;
    return outcome;
  }
  ScratchFolder scratch;
  engine::PrefsStore store(scratch.path());
  if (scratch.path().empty() || !engine::AtomicFile::Write(store.path(), bytes, &error)) {
    outcome.problem = "no scratch folder to check it in: " + error;
    return outcome;
  }
  std::string logLine;
  {
    LogCapture capture;
    outcome.good = store.Load();
    logLine = capture.first();
  }
  if (outcome.good) {
    outcome.values = store.size();
    return outcome;
  }
  outcome.problem = Reason(logLine);
  // The store names the syntax error by line and column; a byte offset too
  // makes it easy to find with a hex viewer.
  try {
    const nlohmann::json parsed = nlohmann::json::parse(bytes.begin(), bytes.end());
    (void)parsed;
  } catch (const nlohmann::json::parse_error& e) {
    outcome.problem = "offset " + std::to_string(e.byte > 0 ? e.byte - 1 : 0) + ": " + outcome.problem;
  } catch (const std::exception&) {
  }
  return outcome;
}

}  // namespace Vellmora::savetool
