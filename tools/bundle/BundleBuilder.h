#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Vellmora::bundletool {

// Makes the read-only bundle folder from a source folder: every sub-folder of
// the source is one bundle named like it, holding the folder's files as assets
// "Assets/JsonData/<bundle>/<file>"; an optional file ".dependencies" in it
// lists the bundles it depends on, one name a line. Writes, plain, each
// bundle, its "<bundle>.manifest" and the platform bundle "Android" with the
// master manifest. Files whose names start with "." and nested folders are
// not assets (nested folders are refused, so nothing is left out unseen).
class BundleBuilder {
 public:
  // Names of the bundles built, in master-manifest order; false with `error`
  // set when the source is refused (nothing is written then).
  static bool Build(const std::filesystem::path& source, const std::filesystem::path& output,
                    std::vector<std::string>& built, std::string& error);
};

}  // namespace Vellmora::bundletool
