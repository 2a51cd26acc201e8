#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace Vellmora::savetool {

// The layout of the reference files' JSON descriptions, so that a dump reads
// like them and compares equal to them: the top-level object one member a
// line, indented by two; a member that is an array of objects one element a
// line, indented by four; everything else on one line with ", " and ": ".
// Ends with a newline. Text that is not valid UTF-8 is printed with U+FFFD.
class JsonLayout {
 public:
  static std::string Print(const nlohmann::ordered_json& document);

 private:
  static std::string Compact(const nlohmann::ordered_json& value);
  static std::string Member(const nlohmann::ordered_json& value);
};

}  // namespace Vellmora::savetool
