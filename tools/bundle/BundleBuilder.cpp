/*
 * Turns a source folder into a bundle folder in two stages: everything is read and planned in
 * memory first, and the output is touched only once the whole plan holds. Each sub-folder becomes
 * a Planned entry with its archive bytes, asset paths, dependencies and a hash over those bytes.
 * The master manifest is gathered from these entries, printed and parsed back as a test. Only then
 * are the bundles and their manifests written, with the platform bundle that carries the master
 * manifest coming last.
 */
#include "tools/bundle/BundleBuilder.h"

#include <algorithm>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "game/data/AssetBundleArchive.h"
#include "game/data/AssetBundleLoaderJsonData.h"
#include "game/data/AssetBundleManifest.h"
#include "game/data/AssetBundleManifestUtility.h"
#include "game/data/AssetBundleUtility.h"

namespace Vellmora::bundletool {

namespace fs = std::filesystem;

namespace {

// One bundle held between planning and writing. The hash in info is taken over exactly these
// bytes, so the two must not change separately.
struct Planned {
  AssetBundleManifest::Info info;
  std::vector<std::uint8_t> bytes;
};

bool ReadDependencies(const fs::path& file, std::vector<std::string>& out, std::string& error) {
  std::string text;
  if (!engine::AtomicFile::ReadText(file.string(), text, &error)) return false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Drops carriage returns, spaces and tabs wherever they stand in the line, so a list with
    // Windows line ends gives the same names. A line of blanks ends up empty and is skipped.
    line.erase(
        std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == ' ' || c == '\t'; }),
        line.end());
    if (!line.empty()) out.push_back(line);
  }
  return true;
}

// Fills the plan without writing anything. On false, error is set and the plan may be half filled,
// so the caller must drop it.
bool PlanBundle(const fs::path& folder, Planned& plan, std::string& error) {
  plan.info.name = folder.filename().string();
  // The platform bundle's name is refused because such a folder's bundle would go to the same
  // output path as the platform bundle itself.
  if (!AssetBundleUtility::IsPlainBundleName(plan.info.name) ||
      plan.info.name == AssetBundleLoaderJsonData::PLATFORM_BUNDLE || plan.info.name == "temp") {
    error = "bundle folder name not allowed: " + plan.info.name;
    return false;
  }
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name == ".dependencies") {
      if (!ReadDependencies(entry.path(), plan.info.dependencies, error)) return false;
      continue;
    }
    // This comes before the plain-file test, so a nested folder whose name starts with a dot is
    // skipped, not refused.
    if (name.empty() || name[0] == '.') continue;
    if (!entry.is_regular_file()) {
      error = "only plain files may sit in a bundle folder: " + entry.path().string();
      return false;
    }
    files.push_back(entry.path());
  }
  if (ec) {
    error = folder.string() + ": " + ec.message();
    return false;
  }
  // A directory listing has no fixed order. Sorting keeps the order of the assets, and so the
  // archive and its hash, from depending on it.
  std::sort(files.begin(), files.end());
  AssetBundleArchive archive;
  for (const fs::path& file : files) {
    std::string bytes;
    if (!engine::AtomicFile::ReadText(file.string(), bytes, &error)) return false;
    // For example, the file "a.json" in the folder "items" becomes "Assets/JsonData/items/a.json".
    // The manifest and the archive must get the same path, as the folder check looks one up in the
    // other.
    std::string path = "Assets/JsonData/" + plan.info.name + "/" + file.filename().string();
    plan.info.assets.push_back(path);
    archive.Add(path, std::move(bytes));
  }
  plan.bytes = archive.ToBytes();
  plan.info.hash = AssetBundleUtility::HashOf(plan.bytes);
  return true;
}

}  // namespace

bool BundleBuilder::Build(const fs::path& source, const fs::path& output, std::vector<std::string>& built,
                          std::string& error) {
  built.clear();
  std::error_code ec;
  if (!fs::is_directory(source, ec)) {
    error = "not a folder: " + source.string();
    return false;
  }
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(source, ec)) {
    if (entry.is_directory() && entry.path().filename().string()[0] != '.') folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  if (folders.empty()) {
    error = "no bundle folders in " + source.string();
    return false;
  }
  std::vector<Planned> plans(folders.size());
  AssetBundleManifest master;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (!PlanBundle(folders[i], plans[i], error)) return false;
    // A copy, because the plan keeps its asset list for the bundle's own manifest, while the
    // master entry goes without one.
    AssetBundleManifest::Info entry = plans[i].info;
    entry.assets.clear();
    master.infos.push_back(std::move(entry));
  }
  // The game's own reader is the judge: unknown dependencies and cycles are refused here.
  const std::string masterText = AssetBundleManifestUtility::PrintMaster(master);
  AssetBundleManifest reread;
  // The parsed result is not used further. What matters is that this very text is accepted, since
  // it is what goes into the platform bundle below.
  if (!AssetBundleManifestUtility::ParseMaster(masterText, reread, &error)) return false;

  fs::create_directories(output, ec);
  if (ec) {
    error = output.string() + ": " + ec.message();
    return false;
  }
  // The master manifest follows after this loop, so it is not written unless each bundle it lists
  // was. A failed write ends the build, with the files written before it left in place.
  for (const Planned& plan : plans) {
    const std::string base = (output / plan.info.name).string();
    if (!engine::AtomicFile::Write(base, plan.bytes, &error) ||
        !engine::AtomicFile::Write(base + AssetBundleLoaderJsonData::MANIFEST_SUFFIX,
                                   AssetBundleManifestUtility::PrintBundle(plan.info), &error)) {
      return false;
    }
    built.push_back(plan.info.name);
  }
  AssetBundleArchive platform;
  platform.Add(AssetBundleManifestUtility::MASTER_MANIFEST_ASSET, masterText);
  return engine::AtomicFile::Write((output / AssetBundleLoaderJsonData::PLATFORM_BUNDLE).string(),
                                   platform.ToBytes(), &error);
}

}  // namespace Vellmora::bundletool
