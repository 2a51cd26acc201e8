/*
 * Packs pictures into page textures and keeps a map from name to sprite for later lookups. Build
 * relies on the sources, the image list and the packer's entries sharing one order, so a single
 * index joins them.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/art/AtlasPacker.h"
#include "engine/art/Image.h"
#include "engine/core/Log.h"

namespace engine {

SpriteAtlas SpriteAtlas::Build(std::span<const SpriteSource> sources, int maxPageSize) {
  SpriteAtlas atlas;
  std::vector<const art::Image*> images;
  images.reserve(sources.size());
  static const art::Image kEmpty;
  // A null picture becomes an empty image instead of being dropped, which would shift the indices
  // of those after it.
  for (const SpriteSource& s : sources) images.push_back(s.image != nullptr ? s.image : &kEmpty);
  art::AtlasOptions options;
  options.maxPageSize = maxPageSize;
  auto packed = art::AtlasPacker(options).Build(std::span<const art::Image* const>(images));
  if (!packed) {
    Log::Error("sprite atlas: " + packed.error());
    return atlas;
  }
  for (std::size_t i = 0; i < packed->pages.size(); ++i) {
    atlas.pages_.push_back(Texture::FromImage(packed->pages[i], "atlas page " + std::to_string(i)));
  }
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const art::AtlasEntry& e = packed->entries[i];
    // A negative page means the picture got no place, so its name stays unknown to Find.
    if (e.page < 0) continue;
    Sprite sprite(atlas.pages_[static_cast<std::size_t>(e.page)], e.rect, sources[i].pivot, 1.0f, sources[i].name);
    sprite.set_border(sources[i].border);
    // When names repeat, the last source wins.
    atlas.sprites_.insert_or_assign(sources[i].name, std::move(sprite));
  }
  return atlas;
}

// The pointer refers to the map's own entry, so it must not outlive the atlas.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it != sprites_.end() ? &it->second : nullptr;
}

Sprite SpriteAtlas::Get(std::string_view name) const {
  if (const Sprite* s = Find(name)) return *s;
  Log::Error("sprite atlas has no sprite named '" + std::string(name) + "'");
  return {};
}

}  // namespace engine
