#pragma once
#include <string>
#include <vector>

namespace Vellmora {

// What a bundle's own text manifest says, or one entry of the master manifest:
// the bundle's name, its content hash and its direct dependencies. The master
// manifest (the asset "assetbundlemanifest" of the platform bundle) is a list
// of these in build order.
class AssetBundleManifest {
 public:
  struct Info {
    std::string name;
    std::string hash;                       // 32 lower-case hex digits
    std::vector<std::string> dependencies;  // direct ones only
    std::vector<std::string> assets;        // asset paths (bundle manifests only)
  };

  std::vector<Info> infos;

  const Info* Find(const std::string& strName_) const;
};

}  // namespace Vellmora
