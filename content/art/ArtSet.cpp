/*
 * Turns a catalogue of drawing jobs into named pictures with sprites cut from atlas pages. Build
 * draws the jobs on several threads, moves the images into pictures_ in job order, indexes them
 * and then packs them; Assemble starts from finished pictures and pages and only indexes. A job,
 * its picture and its atlas entry share one position, and the lookup tables store such positions,
 * so pictures_ must not be reordered once Index has run.
 */
#include "content/art/ArtSet.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/art/AtlasPacker.h"
#include "engine/core/Log.h"

namespace Vellmora::content {

using engine::art::Image;

namespace {

// Draws every job into its own slot; workers take the next job in turn, so
// the results do not depend on which thread drew what.
std::vector<Image> DrawAll(const std::vector<ArtJob>& jobs, int threads) {
  std::vector<Image> images(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic increment hands each index to exactly one worker, so no two threads write the
    // same slot and no lock is needed. The vector must keep its size while they run. A worker
    // stops at the first index past the end.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      images[i] = Image(jobs[i].width, jobs[i].height);
      if (jobs[i].draw) jobs[i].draw(images[i]);
    }
  };
  int count = threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // More threads than jobs would have nothing to do. The inner max keeps the upper bound at 1 for
  // an empty catalogue, since std::clamp needs bounds in order.
  count = std::clamp(count, 1, static_cast<int>(std::max<std::size_t>(1, jobs.size())));
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread works too: a count of 4 creates 3 threads.
  for (int t = 1; t < count; ++t) workers.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so they must all finish before it
  // returns.
  for (std::thread& w : workers) w.join();
  return images;
}

}  // namespace

ArtSet ArtSet::Build(const Options& options) { return Build(ArtCatalog::Everything(), options); }

ArtSet ArtSet::Build(const ArtCatalog& catalog, const Options& options) {
  const std::vector<ArtJob>& jobs = catalog.jobs();
  std::vector<Image> images = DrawAll(jobs, options.threads);
  ArtSet set;
  set.pictures_.resize(jobs.size());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    set.pictures_[i].name = jobs[i].name;
    set.pictures_[i].category = jobs[i].category;
    set.pictures_[i].image = std::move(images[i]);
  }
  set.Index();
  set.Pack(options.maxPageSize, jobs);
  return set;
}

ArtSet ArtSet::Assemble(std::vector<ArtPicture> pictures,
                        std::vector<std::shared_ptr<engine::Texture>> pages) {
  ArtSet set;
  set.pictures_ = std::move(pictures);
  set.pages_ = std::move(pages);
  set.Index();
  return set;
}

// Appends to the category lists, so it must run just once on a new set. When a name is repeated,
// the first picture keeps it; the later one can still be reached by category and index.
void ArtSet::Index() {
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    ArtPicture& pic = pictures_[i];
    auto& list = byCategory_[static_cast<std::size_t>(pic.category)];
    pic.index = static_cast<int>(list.size());
    list.push_back(i);
    if (!byName_.emplace(pic.name, i).second)
      engine::Log::Error("art set: the name '" + pic.name + "' is taken twice");
  }
}

bool ArtSet::Pack(int maxPageSize, const std::vector<ArtJob>& jobs) {
  std::vector<const Image*> images;
  images.reserve(pictures_.size());
  for (const ArtPicture& pic : pictures_) images.push_back(&pic.image);
  engine::art::AtlasOptions ao;
  ao.maxPageSize = maxPageSize;
  auto atlas = engine::art::AtlasPacker(ao).Build(std::span<const Image* const>(images));
  // On failure the pictures keep their pixels and names but get no sprites, and no pages are
  // added.
  if (!atlas) {
    engine::Log::Error("art set: " + atlas.error());
    return false;
  }
  for (std::size_t i = 0; i < atlas->pages.size(); ++i) {
    pages_.push_back(engine::Texture::FromImage(atlas->pages[i], "art page " + std::to_string(i)));
  }
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    const engine::art::AtlasEntry& e = atlas->entries[i];
    // A negative page means the picture has no place in the atlas, so its sprite stays as it was.
    if (e.page < 0) continue;
    engine::Sprite sprite(pages_[static_cast<std::size_t>(e.page)], e.rect, jobs[i].pivot,
                          jobs[i].pixelsPerUnit, pictures_[i].name);
    sprite.set_border(jobs[i].border);
    pictures_[i].sprite = std::move(sprite);
  }
  return true;
}

const ArtPicture* ArtSet::FindPicture(std::string_view name) const {
  auto it = byName_.find(name);
  return it != byName_.end() ? &pictures_[it->second] : nullptr;
}

const engine::Sprite* ArtSet::Find(std::string_view name) const {
  const ArtPicture* pic = FindPicture(name);
  // A picture whose sprite is empty counts as missing here, though FindPicture still returns it.
  return pic != nullptr && pic->sprite ? &pic->sprite : nullptr;
}

engine::Sprite ArtSet::Get(std::string_view name) const {
  if (const engine::Sprite* s = Find(name)) return *s;
  engine::Log::Error("art set has no picture named '" + std::string(name) + "'");
  return {};
}

int ArtSet::Count(ArtCategory category) const {
  return static_cast<int>(byCategory_[static_cast<std::size_t>(category)].size());
}

engine::Sprite ArtSet::Get(ArtCategory category, int index) const {
  const auto& list = byCategory_[static_cast<std::size_t>(category)];
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log::Error("art set: no " + std::string(ArtCategoryName(category)) + " picture " +
                       std::to_string(index));
    return {};
  }
  return pictures_[list[static_cast<std::size_t>(index)]].sprite;
}

// The pointers lead into pictures_ and are valid only while the set lives.
std::vector<const ArtPicture*> ArtSet::Pictures(ArtCategory category) const {
  std::vector<const ArtPicture*> out;
  for (std::size_t i : byCategory_[static_cast<std::size_t>(category)]) out.push_back(&pictures_[i]);
  return out;
}

}  // namespace Vellmora::content
