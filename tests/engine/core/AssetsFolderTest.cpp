/*
 * Checks how the assets folder is found from the place of the executable. A table of folder
 * layouts is built one at a time in a temporary directory, and the lookup is given the
 * executable's folder and a working folder to fall back on. Two further tests use the real build
 * tree and the runtime's own option for the data path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/AssetsFolder.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetsFolder;

// Folders are relative to a base deep inside a fresh temporary root, so that no
// lookup climbs out of the root; the working folder is <base>/work.
struct LayoutCase {
  const char* name;
  std::vector<const char*> folders;
  std::vector<const char*> files;  // plain files, in the way of a folder
  // Empty stands for an executable whose folder is not known.
  const char* executableDir;
  // Relative to the base, like the other paths. It need not exist, since the fallback under work
  // is returned even when nothing is there.
  const char* expected;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// The rows cover climbing to a parent folder, the installed share folder and its precedence over
// an assets folder higher up, the nearest match winning, and the limit on the climb: from
// repo/a/b/c/d the repo folder is four levels up, which is already too far.
const LayoutCase kLayouts[] = {
    {"GameInTheBuildTree",
     {"repo/assets", "repo/build/debug/app"},
     {},
     "repo/build/debug/app",
     "repo/assets"},
    {"ToolInTheBuildTree",
     {"repo/assets", "repo/build/release/tools"},
     {},
     "repo/build/release/tools",
     "repo/assets"},
    {"BuildFolderWithoutAPreset", {"repo/assets", "repo/build/app"}, {}, "repo/build/app", "repo/assets"},
    {"Installed", {"usr/share/fennrick/assets", "usr/bin"}, {}, "usr/bin", "usr/share/fennrick/assets"},
    {"InstalledBeatsAFolderFurtherUp",
     {"opt/assets", "opt/prefix/share/fennrick/assets", "opt/prefix/bin"},
     {},
     "opt/prefix/bin",
     "opt/prefix/share/fennrick/assets"},
    {"UnpackedSideBySide", {"dist/assets"}, {}, "dist", "dist/assets"},
    {"TrailingSlashOnTheFolder", {"dist/assets"}, {}, "dist/", "dist/assets"},
    {"NearestBuildTreeFolderWins",
     {"repo/assets", "repo/build/assets", "repo/build/app"},
     {},
     "repo/build/app",
     "repo/build/assets"},
    {"AFileNamedAssetsIsSkipped",
     {"repo/assets", "repo/build/app"},
     {"repo/build/app/assets"},
     "repo/build/app",
     "repo/assets"},
    {"TooFarUpFallsBackToTheWorkingFolder",
     {"repo/assets", "repo/a/b/c/d"},
     {},
     "repo/a/b/c/d",
     "work/assets"},
    {"NothingFoundFallsBackToTheWorkingFolder", {"usr/bin"}, {}, "usr/bin", "work/assets"},
    {"UnknownExecutableUsesTheWorkingFolder", {"work/assets"}, {}, "", "work/assets"},
};

class CoreAssetsFolder : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CoreAssetsFolder, FindsTheAssetsOfTheLayout) {
  const LayoutCase& c = GetParam();
  testsupport::TempDir root;
  const fs::path base = root.path() / "one" / "two" / "three" / "four";
  fs::create_directories(base / "work");
  for (const char* folder : c.folders) fs::create_directories(base / folder);
  // Written after the folders, because a stream does not create the directories its file needs.
  for (const char* file : c.files) std::ofstream(base / file) << "not a folder";
  // An empty path is passed on as it is; joining it to the base would make the base look like the
  // executable's folder.
  const fs::path exeDir = *c.executableDir != '\0' ? base / c.executableDir : fs::path();
  EXPECT_EQ(fs::path(AssetsFolder::Find(exeDir, base / "work")), base / c.expected);
}

// Test names may hold letters and digits but no spaces or dashes, and no two may be alike, so the
// row names keep to that.
std::string RowName(const ::testing::TestParamInfo<LayoutCase>& row) { return row.param.name; }
INSTANTIATE_TEST_SUITE_P(Layouts, CoreAssetsFolder, ::testing::ValuesIn(kLayouts), RowName);

// The test program itself sits in the build tree, so it finds the checkout's assets.
TEST(CoreAssetsFolderBuildTree, TheRunningTestFindsTheCheckoutsAssets) {
  // The fallback lies in a folder that does not exist, so a match can come from the executable's
  // own location but not from the fallback.
  const std::string found = AssetsFolder::Find(engine::Application::ExecutableDir(), "/nonexistent");
  // Asks whether both paths lead to the same folder, so a different spelling or a symbolic link
  // does not matter.
  EXPECT_TRUE(fs::equivalent(found, FENNRICK_ASSETS_DIR)) << found;
}

class CoreAssetsFolderOverride : public testsupport::RuntimeFixture {};

TEST_F(CoreAssetsFolderOverride, TheAssetsOptionWinsOverTheLookup) {
  EXPECT_EQ(engine::Application::dataPath(), FENNRICK_ASSETS_DIR);
}

}  // namespace
