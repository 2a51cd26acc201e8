#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "content/cache/CacheReader.h"
#include "content/sound/SoundSet.h"
#include "engine/art/Result.h"
#include "engine/art/Status.h"

namespace Vellmora::content {

// Keeps the synthesized sound set between starts, as the art cache keeps the
// pictures: the first start after a change to the sound code synthesizes the
// set and stores its clips in the cache folder; later starts load them. The
// file is filed under CacheKey (the sound code's hash, the sample rate and
// format, the clip names). A missing, stale or damaged file is synthesized
// afresh and rewritten.
//
// File (after the CacheHeader): for music, jingles and effects in turn, the
// clip count and each clip's name, rate, channels, sample count and length;
// then every clip's 16-bit samples in the same order.
//
// Touches no engine object and logs nothing, so it may run on any thread.
class SoundCache {
 public:
  static constexpr std::uint32_t KIND = 0x534E4401;  // "SND" and the layout's version

  struct Loaded {
    SoundSet set;
    // Ok when the set came from the cache; otherwise why it was synthesized.
    CacheReader::Verdict verdict = CacheReader::Verdict::Missing;
    std::string reason;
    // Empty unless storing the synthesized set failed.
    std::string writeError;
  };

  // Through the file at path; an empty path synthesizes without a cache.
  static Loaded LoadOrGenerate(const std::string& path);
  // With another maker of the set (tests); its clips must bear the game's names.
  static Loaded LoadOrGenerate(const std::string& path, const std::function<SoundSet()>& generate);
  // A line for the log about how it went, or empty when nothing unexpected happened.
  static std::string Report(const Loaded& loaded, const std::string& path);

  // The sound cache's file in a cache folder.
  static std::string FilePath(const std::string& folder);
  static std::uint64_t Key();

  // The set stored at path, if it holds the game's clips under this key.
  static engine::art::Result<SoundSet> Read(const std::string& path, std::uint64_t key,
                                            CacheReader::Verdict* verdict = nullptr);
  static engine::art::Status Write(const std::string& path, const SoundSet& set, std::uint64_t key);
};

}  // namespace Vellmora::content
