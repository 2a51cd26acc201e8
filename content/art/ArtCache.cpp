/*
 * Stores the finished art set in one file and restores it, so a start can skip the drawing.
 * LoadOrBuild hashes the catalogue and options into a key and tries Read; on any refusal it builds
 * the set and hands it to Write under the same key. Read and Write walk the same sequence of page
 * sizes, table rows and pixels, so a change to one needs the same change in the other. Both pass
 * each row through Valid, which is what lets MakePicture and CutOut index pages without checks of
 * their own.
 */
#include "content/art/ArtCache.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "content/cache/CacheFolder.h"
#include "content/cache/CacheKey.h"
#include "content/cache/CacheWriter.h"
#include "engine/art/SizeI.h"
#include "engine/core/Log.h"

namespace Vellmora::content {

using engine::art::Error;
using engine::art::Image;
using engine::art::RectI;
using engine::art::SizeI;
using Verdict = CacheReader::Verdict;

namespace {

// Bounds on what a file may claim, well above anything the game draws.
constexpr std::uint32_t MAX_PAGES = 256;
constexpr std::int32_t MAX_SIDE = 1 << 15;
constexpr std::size_t MAX_NAME = 256;

// One picture of the table, as stored.
struct Row {
  // Eight 4-byte integers (32 bytes) and seven 4-byte floats (28 bytes) fill the 60 bytes without
  // padding. The order of the fields is the file's layout, so changing it calls for a new KIND.
  std::int32_t category = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t page = -1;  // -1: an empty picture, on no page
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t rectWidth = 0;
  std::int32_t rectHeight = 0;
  float pivotX = 0.5f;
  float pivotY = 0.5f;
  float pixelsPerUnit = 1.0f;
  float border[4] = {};  // left, bottom, right, top
};
static_assert(std::is_trivially_copyable_v<Row> && sizeof(Row) == 60,
              "rows are stored as they lie in memory");

// A NaN or infinity in the file would otherwise pass straight into the sprite's pivot, scale or
// border, since Valid sets no range for these floats.
bool Finite(const Row& r) {
  for (float f : {r.pivotX, r.pivotY, r.pixelsPerUnit, r.border[0], r.border[1], r.border[2], r.border[3]}) {
    if (!std::isfinite(f)) return false;
  }
  return true;
}

bool Valid(const Row& r, const std::vector<SizeI>& pages) {
  // The category is later cast to ArtCategory, whose value indexes the name table, so it must be
  // in range.
  if (r.category < 0 || r.category >= ART_CATEGORY_COUNT || !Finite(r)) return false;
  if (r.width < 0 || r.height < 0 || r.width > MAX_SIDE || r.height > MAX_SIDE) return false;
  // Off the pages, only exactly -1 is accepted, and only for a picture with a zero side. A picture
  // with pixels but no page fails here, which is how Write notices a failed packing.
  if (r.page < 0) return r.page == -1 && (r.width == 0 || r.height == 0);
  if (static_cast<std::size_t>(r.page) >= pages.size() || r.width == 0 || r.height == 0) return false;
  const SizeI page = pages[static_cast<std::size_t>(r.page)];
  // The size is subtracted from the page rather than added to x, because x can be any 32-bit value
  // and the sum could overflow. On a page 1024 wide, a picture 96 wide may start at 928 at most;
  // one wider than the page gives a negative limit and fails.
  return r.rectWidth == r.width && r.rectHeight == r.height && r.x >= 0 && r.y >= 0 &&
         r.x <= page.width - r.width && r.y <= page.height - r.height;
}

// Copies row by row, because a row of the picture is shorter than a row of the page. For a
// rectangle at (10, 2) on a page 1024 wide, the first row starts at byte (2 * 1024 + 10) * 4 =
// 8232. The rectangle must lie within the page.
Image CutOut(const engine::Texture& page, const RectI& rect) {
  Image image(rect.width, rect.height);
  const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * 4u;
  for (int y = 0; y < rect.height; ++y) {
    const std::uint8_t* src =
        page.pixels() + (static_cast<std::size_t>(rect.y + y) * static_cast<std::size_t>(page.width()) +
                         static_cast<std::size_t>(rect.x)) *
                            4u;
    std::memcpy(image.Row(y), src, rowBytes);
  }
  return image;
}

ArtPicture MakePicture(const std::string& name, const Row& row,
                       const std::vector<std::shared_ptr<engine::Texture>>& pages) {
  ArtPicture pic;
  pic.name = name;
  pic.category = static_cast<ArtCategory>(row.category);
  // Valid has made sure that one side is zero here, so there is nothing to cut out and the sprite
  // stays unset.
  if (row.page < 0) {
    pic.image = Image(row.width, row.height);
    return pic;
  }
  const auto& page = pages[static_cast<std::size_t>(row.page)];
  const RectI rect{row.x, row.y, row.rectWidth, row.rectHeight};
  pic.image = CutOut(*page, rect);
  engine::Sprite sprite(page, rect, {row.pivotX, row.pivotY}, row.pixelsPerUnit, name);
  sprite.set_border({row.border[0], row.border[1], row.border[2], row.border[3]});
  pic.sprite = std::move(sprite);
  return pic;
}

}  // namespace

// The build flavour is part of the name, so builds of different flavours sharing a folder don't
// overwrite each other's file.
std::string ArtCache::FilePath(const std::string& folder) {
  return (std::filesystem::path(folder) / ("art-" + std::string(CacheKey::BuildFlavour()) + ".cache"))
      .string();
}

// The draw functions can't be hashed, so the drawing code counts only through ArtGenerators(). Any
// new job field or option that changes the result must be added here, or a file made with the old
// value would still match.
std::uint64_t ArtCache::Key(const ArtCatalog& catalog, const ArtSet::Options& options) {
  CacheKey key;
  key.Text("art").Int(KIND).Text(CacheKey::ArtGenerators()).Int(options.maxPageSize);
  key.Int(static_cast<std::int64_t>(catalog.jobs().size()));
  for (const ArtJob& job : catalog.jobs()) {
    key.Text(job.name).Int(static_cast<int>(job.category)).Int(job.width).Int(job.height);
    key.Float(job.pixelsPerUnit).Float(job.pivot.x).Float(job.pivot.y);
    key.Float(job.border.left).Float(job.border.bottom).Float(job.border.right).Float(job.border.top);
  }
  return key.value();
}

engine::art::Result<ArtSet> ArtCache::Read(const std::string& path, const ArtCatalog& catalog,
                                           std::uint64_t key, Verdict* verdict) {
  CacheReader in;
  // Ends a failed read: passes the verdict to the caller if wanted and turns the reader's reason
  // into the error.
  auto refuse = [&](Verdict v) -> engine::art::Result<ArtSet> {
    if (verdict != nullptr) *verdict = v;
    return Error{in.reason()};
  };
  // Open's own verdict is kept, so a missing or stale file can be told from a damaged one; every
  // later failure counts as Damaged.
  if (const Verdict v = in.Open(path, KIND, key); v != Verdict::Ok) return refuse(v);

  std::uint32_t pageCount = 0;
  if (!in.Get(pageCount)) return refuse(Verdict::Damaged);
  // Fail doesn't leave the function. The loops below stop on it, and Finish is relied on to report
  // it at the end.
  if (pageCount > MAX_PAGES) in.Fail("claims too many pages");
  std::vector<SizeI> sizes;
  for (std::uint32_t i = 0; i < pageCount && in.ok(); ++i) {
    SizeI size;
    if (!in.Get(size.width) || !in.Get(size.height)) break;
    if (size.width < 1 || size.height < 1 || size.width > MAX_SIDE || size.height > MAX_SIDE) {
      in.Fail("claims a page of a strange size");
      break;
    }
    sizes.push_back(size);
  }

  const std::vector<ArtJob>& jobs = catalog.jobs();
  std::uint32_t count = 0;
  if (in.Get(count) && count != jobs.size()) in.Fail("holds another catalogue");
  // Sized by the catalogue, not by the count in the file, and left empty after a failure so that
  // the loop below is skipped.
  std::vector<std::string> names(in.ok() ? jobs.size() : 0);
  std::vector<Row> rows(names.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!in.GetText(names[i], MAX_NAME) || !in.Get(rows[i])) break;
    if (names[i] != jobs[i].name || rows[i].category != static_cast<int>(jobs[i].category) ||
        !Valid(rows[i], sizes)) {
      in.Fail("holds a picture that does not fit: '" + names[i] + "'");
      break;
    }
  }

  std::vector<std::shared_ptr<engine::Texture>> pages;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto pixels =
        static_cast<std::uint64_t>(sizes[i].width) * static_cast<std::uint64_t>(sizes[i].height);
    // Asked before the texture is created, so a refused page costs no allocation. The count needs
    // 64 bits: 32768 by 32768 pixels at 4 bytes each is 4294967296, one more than 32 bits can
    // hold.
    if (!in.Fits(pixels, 4)) break;
    auto page = engine::Texture::Create(sizes[i].width, sizes[i].height, "art page " + std::to_string(i));
    if (!in.Read(page->pixels(), static_cast<std::size_t>(pixels) * 4u)) break;
    pages.push_back(std::move(page));
  }
  // Must come before the pictures are made. The rows were checked against sizes, and a break above
  // can leave fewer entries in pages than in sizes.
  if (in.Finish() != Verdict::Ok) return refuse(Verdict::Damaged);

  std::vector<ArtPicture> pictures;
  pictures.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) pictures.push_back(MakePicture(names[i], rows[i], pages));
  if (verdict != nullptr) *verdict = Verdict::Ok;
  return ArtSet::Assemble(std::move(pictures), std::move(pages));
}

// All rows are built and checked before the CacheWriter is created, so a set with a misplaced
// picture is refused before any output starts.
engine::art::Status ArtCache::Write(const std::string& path, const ArtSet& set, std::uint64_t key) {
  const auto& pages = set.pages();
  std::vector<SizeI> sizes;
  for (const auto& page : pages) sizes.push_back({page->width(), page->height()});
  std::vector<Row> rows;
  rows.reserve(set.size());
  for (const ArtPicture& pic : set.pictures()) {
    Row row;
    row.category = static_cast<std::int32_t>(pic.category);
    row.width = pic.image.width();
    row.height = pic.image.height();
    if (pic.sprite) {
      for (std::size_t p = 0; p < pages.size(); ++p) {
        // The page is found by the identity of its texture. If none matches, page stays -1 and
        // Valid refuses the picture, as it has pixels.
        if (pages[p].get() == pic.sprite.texture()) row.page = static_cast<std::int32_t>(p);
      }
      const RectI& rect = pic.sprite.rect();
      row.x = rect.x;
      row.y = rect.y;
      row.rectWidth = rect.width;
      row.rectHeight = rect.height;
      row.pivotX = pic.sprite.pivot().x;
      row.pivotY = pic.sprite.pivot().y;
      row.pixelsPerUnit = pic.sprite.pixelsPerUnit();
      const engine::SpriteBorder& b = pic.sprite.border();
      row.border[0] = b.left;
      row.border[1] = b.bottom;
      row.border[2] = b.right;
      row.border[3] = b.top;
    }
    if (!Valid(row, sizes)) return Error{"the picture '" + pic.name + "' has no place on the pages"};
    rows.push_back(row);
  }

  CacheWriter out(path, KIND, key);
  out.Put(static_cast<std::uint32_t>(pages.size()));
  for (const auto& page : pages) {
    out.Put(static_cast<std::int32_t>(page->width()));
    out.Put(static_cast<std::int32_t>(page->height()));
  }
  out.Put(static_cast<std::uint32_t>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out.PutText(set.pictures()[i].name);
    out.Put(rows[i]);
  }
  for (const auto& page : pages) {
    out.Write(page->pixels(),
              static_cast<std::size_t>(page->width()) * static_cast<std::size_t>(page->height()) * 4u);
  }
  return out.Commit();
}

// With an empty path the verdict keeps its default, Missing, and nothing is read or written.
ArtCache::Loaded ArtCache::LoadOrBuild(const ArtCatalog& catalog, const ArtSet::Options& options,
                                       const std::string& path) {
  Loaded out;
  if (path.empty()) {
    out.reason = "caching is off";
    out.set = ArtSet::Build(catalog, options);
    return out;
  }
  const std::uint64_t key = Key(catalog, options);
  engine::art::Result<ArtSet> read = Read(path, catalog, key, &out.verdict);
  if (read.ok()) {
    out.set = std::move(read).value();
    return out;
  }
  out.reason = read.error();
  out.set = ArtSet::Build(catalog, options);
  // A failed write costs only the next start's time: the drawn set is still returned, with the
  // error beside it.
  if (const engine::art::Status stored = Write(path, out.set, key); !stored.ok())
    out.writeError = stored.error();
  return out;
}

// A damaged file gets a line even if its replacement was stored; a missing or stale one only if
// storing failed.
std::string ArtCache::Report(const Loaded& loaded, const std::string& path) {
  if (path.empty() || loaded.verdict == Verdict::Ok) return {};
  // The first start, or a change to the art code, is expected and not worth a line.
  if (loaded.verdict != Verdict::Damaged && loaded.writeError.empty()) return {};
  return "art cache " + path + ": " + loaded.reason + "; pictures drawn afresh" +
         (loaded.writeError.empty() ? "" : " and not stored: " + loaded.writeError);
}

ArtSet ArtCache::LoadOrBuild(const ArtSet::Options& options) {
  const std::string folder = CacheFolder::Path();
  // No folder gives an empty path, which turns off reading, writing and the log line alike.
  const std::string path = folder.empty() ? std::string() : FilePath(folder);
  Loaded loaded = LoadOrBuild(ArtCatalog::Everything(), options, path);
  if (const std::string line = Report(loaded, path); !line.empty()) engine::Log::Info(line);
  // The move is needed because a member of a local isn't moved from implicitly on return.
  return std::move(loaded.set);
}

}  // namespace Vellmora::content
