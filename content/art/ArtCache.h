#pragma once
#include <cstdint>
#include <string>

#include "content/art/ArtCatalog.h"
#include "content/art/ArtSet.h"
#include "content/cache/CacheReader.h"
#include "engine/art/Result.h"
#include "engine/art/Status.h"

namespace Vellmora::content {

// Keeps the drawn art set between starts: the first start after a change to
// the art code draws the set and stores its pages and picture table in the
// cache folder (CacheFolder); later starts load them, which takes a fraction
// of the drawing time. The file is filed under CacheKey (the art code's hash,
// the page size and the catalogue), so a change to any of them draws afresh.
// A missing, stale or damaged file is drawn afresh and rewritten, with one
// log line at most.
//
// File (after the CacheHeader): the page count and each page's size; the
// picture table (name, category, size, page, rectangle, pivot, pixels per
// unit, border) in catalogue order; then each page's RGBA pixels. The
// pictures' own images are cut back out of the pages on load.
//
// Main thread only: the set's pages are engine textures.
class ArtCache {
 public:
  static constexpr std::uint32_t KIND = 0x41525401;  // "ART" and the layout's version

  struct Loaded {
    ArtSet set;
    // Ok when the set came from the cache; otherwise why it was drawn.
    CacheReader::Verdict verdict = CacheReader::Verdict::Missing;
    std::string reason;
    // Empty unless storing the drawn set failed.
    std::string writeError;
  };

  // The game's art set, through the cache folder (drawn without it when caching is off).
  static ArtSet LoadOrBuild(const ArtSet::Options& options = {});
  // Through the file at path; an empty path draws without a cache.
  static Loaded LoadOrBuild(const ArtCatalog& catalog, const ArtSet::Options& options,
                            const std::string& path);
  // A line for the log about how it went, or empty when nothing unexpected happened.
  static std::string Report(const Loaded& loaded, const std::string& path);

  // The art cache's file in a cache folder.
  static std::string FilePath(const std::string& folder);
  static std::uint64_t Key(const ArtCatalog& catalog, const ArtSet::Options& options);

  // The set stored at path, if it holds this catalogue under this key.
  static engine::art::Result<ArtSet> Read(const std::string& path, const ArtCatalog& catalog,
                                          std::uint64_t key, CacheReader::Verdict* verdict = nullptr);
  // Refused when a picture has pixels but no place on a page (a failed packing).
  static engine::art::Status Write(const std::string& path, const ArtSet& set, std::uint64_t key);
};

}  // namespace Vellmora::content
