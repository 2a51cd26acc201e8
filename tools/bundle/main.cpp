// fennrick-bundle: builds the game's data bundles from a folder and checks a
// bundle folder against its master manifest, through the game's own readers.
//
//   fennrick-bundle build SRC OUT | check DIR | --help
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/bundle/BundleTool.h"

int main(int argc, char** argv) {
  using Vellmora::bundletool::BundleTool;
  try {
    return BundleTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  } catch (const std::exception& e) {
    // Only a failed allocation or a file-system fault gets here: bad input is an error result.
    std::cerr << "fennrick-bundle: " << e.what() << "\n";
    return BundleTool::kRefused;
  }
}
