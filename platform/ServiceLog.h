#pragma once
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace Vellmora {

// One JSON line per call a stand-in gets and per answer it gives, appended to
// <data>/services.jsonl, so a session's service traffic can be read back.
// Any thread.
class ServiceLog {
 public:
  static constexpr const char* FILE_NAME = "services.jsonl";

  static void Call(const std::string& strService_, const std::string& strCall_, nlohmann::json fields_ = {});
  static void Answer(const std::string& strService_, const std::string& strAnswer_,
                     nlohmann::json fields_ = {});
  // A JSON line appended to a file of the data folder.
  static void AppendLine(const std::string& strFileName_, const nlohmann::json& line_);
  // A line of text appended to a file of the data folder. A file that has grown
  // past MAX_BYTES is first moved aside to "<name>.1" (replacing the one before),
  // so a player's logs never fill the disk.
  static void AppendText(const std::string& strFileName_, const std::string& strLine_);

  static constexpr std::uintmax_t MAX_BYTES = 4u * 1024u * 1024u;

 private:
  static inline std::mutex s_lock;
};

}  // namespace Vellmora
