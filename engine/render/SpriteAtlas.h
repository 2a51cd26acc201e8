#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace art {
class Image;
}

// One picture to put into an atlas.
struct SpriteSource {
  std::string name;
  const art::Image* image = nullptr;
  Vector2 pivot{0.5f, 0.5f};
  SpriteBorder border;
};

// Generated pictures packed into a few shared textures (pages), so sprites cut
// from them batch into few draw calls. Packing uses the art toolkit's packer,
// with extruded edges against bleeding when sprites are scaled.
class SpriteAtlas {
 public:
  // Pictures that cannot be packed are left out, and the reason is logged.
  static SpriteAtlas Build(std::span<const SpriteSource> sources, int maxPageSize = 2048);

  // The sprite of that name, or an empty one (logged) when there is none.
  Sprite Get(std::string_view name) const;
  const Sprite* Find(std::string_view name) const;
  std::size_t size() const { return sprites_.size(); }
  const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

 private:
  std::vector<std::shared_ptr<Texture>> pages_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine
