#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace Vellmora::bundletool {

// The command line of fennrick-bundle: build and check (see Usage()).
// Output goes to `out`, messages to `err`; nothing is printed anywhere else.
class BundleTool {
 public:
  static constexpr int kDone = 0;
  static constexpr int kRefused = 1;       // a source refused or a folder that does not check out
  static constexpr int kBadArguments = 2;  // usage printed

  // `args` without the program's name.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static const char* Usage();
};

}  // namespace Vellmora::bundletool
