// fennrick-save: prints a save file as JSON, writes one from JSON, and checks
// the saves and settings of a data folder, all through the game's own reader
// and writer.
//
//   fennrick-save dump FILE.dat | write FILE.json OUT.dat | check DIR | --help
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/save/SaveTool.h"

int main(int argc, char** argv) {
  using Vellmora::savetool::SaveTool;
  try {
    return SaveTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  } catch (const std::exception& e) {
    // Only a failed allocation gets here: every malformed input is an error result.
    std::cerr << "fennrick-save: " << e.what() << "\n";
    return SaveTool::kRefused;
  }
}
