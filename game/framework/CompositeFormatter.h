#pragma once
#include <span>
#include <string>
#include <string_view>

#include "game/framework/FormatArg.h"

namespace Vellmora {

// .NET-style composite formatting: "{index[,alignment][:format]}" items, with
// "{{" and "}}" for literal braces. Appends to `out`; false (and `out` left as
// it was) when the format is malformed or names a missing argument.
class CompositeFormatter {
 public:
  static bool AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);
  // One argument with a format string ("n0", "D2", ".##", "F2" or empty).
  static bool AppendArg(std::string& out, const FormatArg& arg, std::string_view format);
};

}  // namespace Vellmora
