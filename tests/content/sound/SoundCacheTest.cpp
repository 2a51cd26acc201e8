/*
 * Checks that a stored sound set comes back unchanged and that a missing, stale or damaged file
 * leads to a fresh set instead of a failure. Most tests pass TinySet as the generator, so that
 * regenerating is quick and the result can be compared exactly. Each test works on a path in its
 * own temporary folder, and the outcome is read from the verdict, the write error and the log line
 * that Report builds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/audio/SoundManagerBinder.h"
#include "content/cache/CacheWriter.h"
#include "content/sound/SoundBank.h"
#include "content/sound/SoundCache.h"
#include "support/TempDir.h"
#include "tests/content/cache/SpoiledFiles.h"

namespace {

namespace fs = std::filesystem;
using cachetest::Spoil;
using cachetest::Verdict;
using Vellmora::content::SoundBank;
using Vellmora::content::SoundCache;
using Vellmora::content::SoundClip;
using Vellmora::content::SoundSet;

// Every clip of the game by name, a few samples each, so that a regenerated
// set costs nothing.
SoundSet TinySet() {
  SoundSet set;
  // The seed gives each clip different samples, so swapped clips would be noticed. Clip 24 starts
  // at 24000; from the 33rd on, the first value would no longer fit in 16 bits.
  int seed = 1;
  auto add = [&seed](std::vector<SoundClip>& list, std::string_view name, int channels) {
    SoundClip clip;
    clip.name = std::string(name);
    clip.channels = channels;
    for (int i = 0; i < 6 * channels; ++i)
      clip.samples.push_back(static_cast<std::int16_t>(seed * 1000 - i * 77));
    clip.lengthSeconds = 6.0 / clip.sampleRate;
    list.push_back(std::move(clip));
    ++seed;
  };
  for (auto name : SoundBank::BGM_NAMES) add(set.bgm, name, 2);
  for (auto name : SoundBank::JINGLE_NAMES) add(set.jingles, name, 2);
  for (auto name : SoundBank::SFX_NAMES) add(set.sfx, name, 1);
  return set;
}

class SoundCacheTest : public ::testing::Test {
 protected:
  std::string Path() const { return SoundCache::FilePath(dir_.str()); }
  testsupport::TempDir dir_;
};

TEST_F(SoundCacheTest, TheWholeSetComesBackSampleForSample) {
  const SoundSet& set = Vellmora::content::SoundManagerBinder::SharedSoundSet();
  ASSERT_TRUE(SoundCache::Write(Path(), set, SoundCache::Key()).ok());
  // Starts at a value other than the expected one, so the check below proves that Read set it.
  Verdict verdict = Verdict::Missing;
  auto loaded = SoundCache::Read(Path(), SoundCache::Key(), &verdict);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(verdict, Verdict::Ok);
  // The shared set was synthesized for this program: its tests run with caching off.
  EXPECT_TRUE(*loaded == set);
}

TEST_F(SoundCacheTest, TheFirstLoadSynthesizesAndStoresAndTheNextLoads) {
  int made = 0;
  auto make = [&made] {
    ++made;
    return TinySet();
  };
  SoundCache::Loaded first = SoundCache::LoadOrGenerate(Path(), make);
  EXPECT_EQ(first.verdict, Verdict::Missing);
  EXPECT_TRUE(first.writeError.empty()) << first.writeError;
  EXPECT_TRUE(SoundCache::Report(first, Path()).empty()) << "a first start is worth no log line";
  SoundCache::Loaded second = SoundCache::LoadOrGenerate(Path(), make);
  EXPECT_EQ(second.verdict, Verdict::Ok) << second.reason;
  // The second load must come from the file: the generator has still run only once.
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(second.set == TinySet());
  // The folder holds the cache file and nothing else, so storing leaves no temporary file behind.
  EXPECT_EQ(cachetest::FilesIn(dir_.path()), std::vector<std::string>{fs::path(Path()).filename().string()});
}

class SoundCacheSpoiled : public SoundCacheTest, public ::testing::WithParamInterface<Spoil> {};

TEST_P(SoundCacheSpoiled, IsSynthesizedAfreshAndRewritten) {
  ASSERT_TRUE(SoundCache::Write(Path(), TinySet(), SoundCache::Key()).ok());
  // The file is valid up to this point, so what the load reports is caused by this one change.
  GetParam().apply(Path());
  SoundCache::Loaded loaded = SoundCache::LoadOrGenerate(Path(), TinySet);
  EXPECT_EQ(loaded.verdict, GetParam().verdict) << loaded.reason;
  EXPECT_FALSE(loaded.reason.empty());
  EXPECT_TRUE(loaded.writeError.empty()) << loaded.writeError;
  EXPECT_EQ(SoundCache::Report(loaded, Path()).empty(), GetParam().verdict == Verdict::Stale)
      << "one line for a damaged file, none for a stale one";
  EXPECT_TRUE(loaded.set == TinySet());
  // Reading the file directly, without a generator to fall back on, shows that the load replaced
  // it.
  auto again = SoundCache::Read(Path(), SoundCache::Key());
  EXPECT_TRUE(again.ok()) << "not rewritten: " << again.error();
}

INSTANTIATE_TEST_SUITE_P(Files, SoundCacheSpoiled, ::testing::ValuesIn(cachetest::kSpoils),
                         cachetest::CaseName{});

// The checksum holds, but the first clip claims more samples than the file has.
TEST_F(SoundCacheTest, ASampleCountBiggerThanTheFileIsRefusedBeforeItIsAllocated) {
  const SoundSet set = TinySet();
  {
    // Going through the real writer gives the file a valid header and checksum, so only the sample
    // count can be at fault. The block ends the writer's life before the file is read.
    Vellmora::content::CacheWriter out(Path(), SoundCache::KIND, SoundCache::Key());
    for (const auto* list : {&set.bgm, &set.jingles, &set.sfx}) {
      out.Put(static_cast<std::uint32_t>(list->size()));
      for (const SoundClip& clip : *list) {
        out.PutText(clip.name);
        out.Put(std::int32_t{clip.sampleRate});
        out.Put(std::int32_t{clip.channels});
        // 2^40 samples of two bytes would be 2 TiB, and no samples follow. Read has to compare the
        // count with the file's size before it reserves memory.
        out.Put(std::uint64_t{1} << 40);
        out.Put(clip.lengthSeconds);
      }
    }
    ASSERT_TRUE(out.Commit().ok());
  }
  Verdict verdict = Verdict::Ok;
  EXPECT_FALSE(SoundCache::Read(Path(), SoundCache::Key(), &verdict).ok());
  EXPECT_EQ(verdict, Verdict::Damaged);
}

TEST_F(SoundCacheTest, AFolderThatCannotBeMadeLeavesTheSetUnstored) {
  const std::string blocker = (dir_.path() / "file").string();
  // An ordinary file stands where the folder should be, so creating the folder fails without any
  // change to permissions.
  std::ofstream(blocker) << "in the way";
  const std::string path = SoundCache::FilePath(blocker);  // a folder under a file
  SoundCache::Loaded loaded = SoundCache::LoadOrGenerate(path, TinySet);
  EXPECT_FALSE(loaded.writeError.empty());
  // A failed write costs only the stored copy; the caller still gets the complete set, and Report
  // has a line to log.
  EXPECT_TRUE(loaded.set == TinySet());
  EXPECT_FALSE(SoundCache::Report(loaded, path).empty());
}

}  // namespace
