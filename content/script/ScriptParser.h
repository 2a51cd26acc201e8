#pragma once
#include <string>
#include <vector>

#include "content/script/ScriptCommand.h"

namespace Vellmora::content {

// Reads a session script: one command per line, '#' starts a comment, blank
// lines are skipped, and a word with spaces is written in double quotes. The
// whole script is checked before anything runs, so a typo on the last line
// does not surface after minutes of play.
class ScriptParser {
 public:
  struct Result {
    std::vector<ScriptCommand> commands;
    std::string error;  // "LINE: what is wrong"; empty when the script is good
    bool ok() const { return error.empty(); }
  };

  static Result Parse(const std::string& text);
  // Reads the file first; a file that cannot be read is an error like any other.
  static Result ParseFile(const std::string& path);

  // The commands a script may use, for the usage text.
  static const char* Summary();
};

}  // namespace Vellmora::content
