/*
 * Builds a JSON object for each service call or answer and appends it as one line to a file in the
 * data folder. Call and Answer differ only in the key they pass to Line. Both go through
 * AppendLine to AppendText, which alone takes the lock and touches the disk.
 */
#include "platform/ServiceLog.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"

namespace Vellmora {

namespace {
nlohmann::json Line(const std::string& service, const char* kind, const std::string& what,
                    nlohmann::json fields) {
  nlohmann::json line = nlohmann::json::object();
  line["service"] = service;
  line[kind] = what;
  if (fields.is_object()) {
    // Written last, so a field with the same key replaces the value set above.
    for (auto& [key, value] : fields.items()) line[key] = value;
  }
  return line;
}
}  // namespace

void ServiceLog::Call(const std::string& strService_, const std::string& strCall_, nlohmann::json fields_) {
  AppendLine(FILE_NAME, Line(strService_, "call", strCall_, std::move(fields_)));
}

void ServiceLog::Answer(const std::string& strService_, const std::string& strAnswer_,
                        nlohmann::json fields_) {
  AppendLine(FILE_NAME, Line(strService_, "answer", strAnswer_, std::move(fields_)));
}

void ServiceLog::AppendLine(const std::string& strFileName_, const nlohmann::json& line_) {
  AppendText(strFileName_, line_.dump());
}

void ServiceLog::AppendText(const std::string& strFileName_, const std::string& strLine_) {
  const std::string& dir = engine::Application::persistentDataPath();
  if (dir.empty()) return;
  const std::filesystem::path file = std::filesystem::path(dir) / strFileName_;
  // Covers the size check, the move and the write, so two threads cannot both move the file or mix
  // their lines.
  std::lock_guard<std::mutex> guard(s_lock);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // A file that does not exist yet sets error and skips the move.
  if (!error && size >= MAX_BYTES) {
    std::filesystem::path older = file;
    older += ".1";
    // If the move fails, the line still goes to the old file.
    std::filesystem::rename(file, older, error);
  }
  std::ofstream out(file, std::ios::app);
  // A log that cannot be written must not stop the game.
  if (out) out << strLine_ << '\n';
}

}  // namespace Vellmora
