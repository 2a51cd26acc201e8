#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace Vellmora::savetool {

// The command line of fennrick-save: dump, write and check (see Usage()).
// Output goes to `out`, messages to `err`; nothing is printed anywhere else.
class SaveTool {
 public:
  static constexpr int kDone = 0;
  static constexpr int kRefused = 1;       // a file was refused or is damaged
  static constexpr int kBadArguments = 2;  // usage printed

  // `args` without the program's name.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static const char* Usage();

 private:
  static int Dump(const std::string& file, std::ostream& out, std::ostream& err);
  static int Write(const std::string& jsonFile, const std::string& saveFile, std::ostream& out,
                   std::ostream& err);
  static int Check(const std::string& folder, std::ostream& out, std::ostream& err);
  static int Refuse(const std::string& what, const std::string& why, std::ostream& err);
};

}  // namespace Vellmora::savetool
