#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Vellmora::bundletool {

// Checks a bundle folder against its master manifest (the platform bundle
// "Android"): every listed bundle and its manifest must be there, read as a
// bundle and a manifest, match the master's hash and dependencies, and hold
// the assets its manifest lists. Works on the plain read-only layout and on
// the game's enciphered local copy alike (each file is tried plain first).
class BundleFolderCheck {
 public:
  struct Report {
    std::vector<std::string> checked;   // bundles that passed
    std::vector<std::string> problems;  // one line each; empty when the folder is good
  };

  static Report Check(const std::filesystem::path& folder);
};

}  // namespace Vellmora::bundletool
