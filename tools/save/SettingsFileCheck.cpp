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
  // The store's own bound, so a file too big for it is refused in its words.
  if (!engine::AtomicFile::Read(path, bytes, &error, engine::PrefsStore::kMaxFileBytes)) {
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
  outcome.values = store.size();
  if (outcome.good) return outcome;
  const engine::PrefsStore::LoadReport& report = store.loadReport();
  if (!report.lost) {
    // Read, but with bad entries: the store drops them alone (there is no copy
    // beside this one to take their values from) and keeps the rest.
    const std::size_t n = report.dropped.size();
    outcome.problem = std::to_string(n) + (n == 1 ? " bad entry (" : " bad entries (");
    for (std::size_t i = 0; i < n; ++i) outcome.problem += (i == 0 ? "" : "; ") + report.dropped[i];
    outcome.problem += "), " + std::to_string(outcome.values) + " good values";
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

std::optional<engine::PrefsStore::LoadReport> SettingsFileCheck::LoadTogether(const std::string& settings,
                                                                              const std::string& backup) {
  ScratchFolder scratch;
  if (scratch.path().empty()) return std::nullopt;
  engine::PrefsStore store(scratch.path());
  // Missing stays missing (by the store's own test); a file that cannot be
  // read here cannot be read by the store either, and an empty one stands in.
  const auto place = [](const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::symlink_status(from, ec).type() == fs::file_type::not_found) return true;
    std::vector<std::uint8_t> bytes;
    engine::AtomicFile::Read(from, bytes, nullptr, engine::PrefsStore::kMaxFileBytes);
    return engine::AtomicFile::Write(to, bytes);
  };
  if (!place(settings, store.path()) || !place(backup, store.backupPath())) return std::nullopt;
  LogCapture capture;
  store.Load();
  return store.loadReport();
}

}  // namespace Vellmora::savetool
