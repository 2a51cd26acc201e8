/*
 * Stores drawn art sets in a cache file and checks that what is read back equals the originals, in
 * pixels as well as in sprite data. LoadOrBuild is taken through a missing file, a good one and
 * files spoiled on purpose; its verdict tells what it found on disk. A key made from the catalogue
 * and the options ties a file to its contents, so a test that calls Read directly has to compute
 * the same key as the writer. Each test has its own temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/ArtCatalog.h"
#include "content/art/ArtSet.h"
#include "content/cache/CacheFolder.h"
#include "content/cache/CacheWriter.h"
#include "game/framework/support/LogCapture.h"
#include "support/TempDir.h"
#include "tests/content/art/SharedArtSet.h"
#include "tests/content/cache/SpoiledFiles.h"

namespace {

namespace fs = std::filesystem;
using art_test::SharedArtSet;
using cachetest::Spoil;
using cachetest::Verdict;
using engine::art::Image;
using Vellmora::content::ArtCache;
using Vellmora::content::ArtCatalog;
using Vellmora::content::ArtCategory;
using Vellmora::content::ArtSet;
using Vellmora::content::CacheFolder;

// Gives the page as an index, or -1 if no page of the set matches. Two sets own different texture
// objects, so their pointers cannot be compared with each other, but their indexes can.
int PageOf(const ArtSet& set, const engine::Sprite& sprite) {
  for (std::size_t p = 0; p < set.pages().size(); ++p) {
    if (set.pages()[p].get() == sprite.texture()) return static_cast<int>(p);
  }
  return -1;
}

// Same pages, pixel for pixel, and the same pictures cut the same way from them.
void ExpectSameSet(const ArtSet& a, const ArtSet& b) {
  // Asserted rather than expected, because the loop below indexes both sets by the count of the
  // first.
  ASSERT_EQ(a.pages().size(), b.pages().size());
  for (std::size_t p = 0; p < a.pages().size(); ++p) {
    const engine::Texture& x = *a.pages()[p];
    const engine::Texture& y = *b.pages()[p];
    ASSERT_EQ(x.width(), y.width());
    ASSERT_EQ(x.height(), y.height());
    // The length comes from x alone, so the sizes asserted above must match before y is read this
    // far.
    EXPECT_TRUE(std::equal(x.pixels(), x.pixels() + x.pitch() * x.height(), y.pixels())) << "page " << p;
    EXPECT_EQ(x.name(), y.name());
  }
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto& pa = a.pictures()[i];
    const auto& pb = b.pictures()[i];
    SCOPED_TRACE(pa.name);
    EXPECT_EQ(pa.name, pb.name);
    EXPECT_EQ(pa.category, pb.category);
    EXPECT_EQ(pa.index, pb.index);
    EXPECT_EQ(pa.image.width(), pb.image.width());
    EXPECT_EQ(pa.image.height(), pb.image.height());
    EXPECT_TRUE(pa.image == pb.image);
    // A picture may have no sprite; then its counterpart must have none either.
    EXPECT_EQ(static_cast<bool>(pa.sprite), static_cast<bool>(pb.sprite));
    EXPECT_EQ(PageOf(a, pa.sprite), PageOf(b, pb.sprite));
    EXPECT_EQ(pa.sprite.rect(), pb.sprite.rect());
    EXPECT_EQ(pa.sprite.pivot().x, pb.sprite.pivot().x);
    EXPECT_EQ(pa.sprite.pivot().y, pb.sprite.pivot().y);
    EXPECT_EQ(pa.sprite.pixelsPerUnit(), pb.sprite.pixelsPerUnit());
    EXPECT_EQ(pa.sprite.border(), pb.sprite.border());
    EXPECT_EQ(pa.sprite.name(), pb.sprite.name());
  }
  // Lookups work on the loaded set as on the drawn one.
  for (const auto& pic : a.pictures()) {
    if (pic.sprite) {
      EXPECT_NE(b.Find(pic.name), nullptr) << pic.name;
    }
  }
}

// A few pictures of the game's own, one with a border, and an empty one.
ArtCatalog SmallCatalogue() {
  const ArtCatalog all = ArtCatalog::Everything();
  ArtCatalog small;
  // Steps of 37 spread the six picks over the catalogue: jobs 0, 37, 74, 111, 148 and 185, wrapped
  // around if it is shorter.
  for (std::size_t i = 0; i < 6; ++i) small.jobs().push_back(all.jobs()[i * 37 % all.jobs().size()]);
  // The picks above may all lack a border, so one that has it is searched for.
  auto bordered =
      std::find_if(all.jobs().begin(), all.jobs().end(), [](const auto& j) { return !j.border.empty(); });
  if (bordered != all.jobs().end()) small.jobs().push_back(*bordered);
  // Zero by zero, with no drawing function.
  small.Add("test/empty", ArtCategory::Effect, 0, 0, {});
  return small;
}

class ArtCacheTest : public ::testing::Test {
 protected:
  std::string Path() const { return ArtCache::FilePath(dir_.str()); }
  testsupport::TempDir dir_;
  ArtCatalog catalog_ = SmallCatalogue();
  ArtSet::Options options_;
};

TEST_F(ArtCacheTest, TheWholeSetComesBackPixelForPixel) {
  const ArtCatalog all = ArtCatalog::Everything();
  const std::uint64_t key = ArtCache::Key(all, {});
  ASSERT_TRUE(ArtCache::Write(Path(), SharedArtSet(), key).ok());
  // Starts as something other than Ok, so that the Ok below can only come from Read.
  Verdict verdict = Verdict::Missing;
  auto loaded = ArtCache::Read(Path(), all, key, &verdict);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(verdict, Verdict::Ok);
  ExpectSameSet(SharedArtSet(), *loaded);
}

TEST_F(ArtCacheTest, TheFirstLoadDrawsAndStoresAndTheNextLoads) {
  ArtCache::Loaded first = ArtCache::LoadOrBuild(catalog_, options_, Path());
  EXPECT_EQ(first.verdict, Verdict::Missing);
  EXPECT_TRUE(first.writeError.empty()) << first.writeError;
  ArtCache::Loaded second = ArtCache::LoadOrBuild(catalog_, options_, Path());
  EXPECT_EQ(second.verdict, Verdict::Ok) << second.reason;
  ExpectSameSet(first.set, second.set);
  // Compares with a separate build too, so drawing that varies from one run to the next would fail
  // here.
  ExpectSameSet(ArtSet::Build(catalog_, options_), second.set);
  // Only the cache file is left: no temporary file.
  EXPECT_EQ(cachetest::FilesIn(dir_.path()), std::vector<std::string>{fs::path(Path()).filename().string()});
}

// Each spoil pairs a way of harming the file with the verdict that LoadOrBuild must then give.
class ArtCacheSpoiled : public ArtCacheTest, public ::testing::WithParamInterface<Spoil> {};

TEST_P(ArtCacheSpoiled, IsDrawnAfreshAndRewritten) {
  const ArtSet fresh = ArtSet::Build(catalog_, options_);
  // The file is good at first, so the spoil alone causes what follows.
  ASSERT_TRUE(ArtCache::Write(Path(), fresh, ArtCache::Key(catalog_, options_)).ok());
  GetParam().apply(Path());
  gametest::LogCapture log;
  ArtCache::Loaded loaded = ArtCache::LoadOrBuild(catalog_, options_, Path());
  EXPECT_EQ(loaded.verdict, GetParam().verdict) << loaded.reason;
  EXPECT_FALSE(loaded.reason.empty());
  EXPECT_TRUE(loaded.writeError.empty()) << loaded.writeError;
  // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  ExpectSameSet(fresh, loaded.set);
  // Read does not draw, so it fails if the spoiled file was left in place; LoadOrBuild would hide
  // that by drawing again.
  auto again = ArtCache::Read(Path(), catalog_, ArtCache::Key(catalog_, options_));
  EXPECT_TRUE(again.ok()) << "not rewritten: " << again.error();
}

INSTANTIATE_TEST_SUITE_P(Files, ArtCacheSpoiled, ::testing::ValuesIn(cachetest::kSpoils),
                         cachetest::CaseName{});

// A file whose checksum holds but whose table claims a page bigger than the
// file must be refused before anything is allocated for it.
TEST_F(ArtCacheTest, APageBiggerThanTheFileIsRefusedBeforeItIsAllocated) {
  ArtCatalog empty;
  empty.Add("test/empty", ArtCategory::Effect, 0, 0, {});
  const std::uint64_t key = ArtCache::Key(empty, options_);
  {
    // The real writer supplies a matching kind, key and checksum, which leaves the page's size as
    // the reason for refusal. The inner scope ends the writer before the file is read.
    Vellmora::content::CacheWriter out(Path(), ArtCache::KIND, key);
    out.Put(std::uint32_t{1});
    // 32768 by 32768 is 1073741824 pixels, yet no pixel data follows the table.
    out.Put(std::int32_t{1 << 15});
    out.Put(std::int32_t{1 << 15});
    out.Put(std::uint32_t{1});
    out.PutText("test/empty");
    // These values must keep the order and types that ArtCache reads. If its layout changes,
    // change them too, or the file may be refused for another reason than its page size.
    const std::int32_t row[8] = {static_cast<std::int32_t>(ArtCategory::Effect), 0, 0, -1, 0, 0, 0, 0};
    const float rest[7] = {0.5f, 0.5f, 1.0f, 0, 0, 0, 0};
    out.Put(row);
    out.Put(rest);
    ASSERT_TRUE(out.Commit().ok());
  }
  Verdict verdict = Verdict::Ok;
  auto loaded = ArtCache::Read(Path(), empty, key, &verdict);
  EXPECT_FALSE(loaded.ok());
  EXPECT_EQ(verdict, Verdict::Damaged);
}

TEST_F(ArtCacheTest, TheKeyFollowsThePageSizeAndTheCatalogueButNotTheThreads) {
  const std::uint64_t base = ArtCache::Key(catalog_, options_);
  ArtSet::Options threads = options_;
  threads.threads = 3;
  // Threads change how a set is built, not what it holds, so the stored file stays usable.
  EXPECT_EQ(ArtCache::Key(catalog_, threads), base);
  ArtSet::Options pages = options_;
  pages.maxPageSize = 1024;
  EXPECT_NE(ArtCache::Key(catalog_, pages), base);
  struct Change {
    const char* name;
    void (*apply)(Vellmora::content::ArtJob&);
  };
  const Change changes[] = {
      {"name", [](auto& j) { j.name += "x"; }},
      {"width", [](auto& j) { j.width += 1; }},
      {"category", [](auto& j) { j.category = ArtCategory::Boss; }},
      {"pivot", [](auto& j) { j.pivot.y += 0.25f; }},
      {"pixels per unit", [](auto& j) { j.pixelsPerUnit *= 2.0f; }},
      {"border", [](auto& j) { j.border.left += 1.0f; }},
  };
  for (const Change& change : changes) {
    // A fresh copy for each change, so that a new key can only come from that one field.
    ArtCatalog changed = catalog_;
    // The category change needs a job that is not a Boss already, since setting the same value
    // would leave the key as it was.
    change.apply(changed.jobs()[1]);
    EXPECT_NE(ArtCache::Key(changed, options_), base) << change.name;
  }
}

TEST_F(ArtCacheTest, ASetThatDidNotPackIsNotStored) {
  ArtCatalog big;
  // 80 by 80 cannot fit on a page limited to 32, so packing must fail.
  big.Add("test/huge", ArtCategory::Effect, 80, 80, [](Image& img) { img.Fill(engine::Color::red()); });
  ArtSet::Options tiny;
  tiny.maxPageSize = 32;
  gametest::LogCapture log;  // the packer's complaint
  ArtCache::Loaded loaded = ArtCache::LoadOrBuild(big, tiny, Path());
  EXPECT_FALSE(loaded.writeError.empty());
  // Once stored, an incomplete set would be loaded again for as long as its key matched.
  EXPECT_FALSE(fs::exists(Path()));
  EXPECT_TRUE(cachetest::FilesIn(dir_.path()).empty());
}

// The game's own entry: the folder setting decides where the file goes.
TEST_F(ArtCacheTest, TheGameSetIsKeptInTheCacheFolder) {
  CacheFolder::Set(dir_.str());
  const ArtSet first = ArtCache::LoadOrBuild();
  // The setting is global. It is switched off before the first assertion, so that a failure cannot
  // leave later tests pointing at this test's folder.
  CacheFolder::SwitchOff();
  ASSERT_TRUE(fs::is_regular_file(Path()));
  const ArtCatalog all = ArtCatalog::Everything();
  auto stored = ArtCache::Read(Path(), all, ArtCache::Key(all, {}));
  ASSERT_TRUE(stored.ok()) << stored.error();
  ExpectSameSet(SharedArtSet(), *stored);
  ExpectSameSet(SharedArtSet(), first);
}

}  // namespace
