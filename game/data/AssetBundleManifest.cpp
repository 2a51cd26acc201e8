/*
 * Scans infos in order for an exact name; the result points into infos.
 */
#include "game/data/AssetBundleManifest.h"

namespace Vellmora {

const AssetBundleManifest::Info* AssetBundleManifest::Find(const std::string& strName_) const {
  for (const Info& info : infos) {
    if (info.name == strName_) return &info;
  }
  return nullptr;
}

}  // namespace Vellmora
