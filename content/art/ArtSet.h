#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/ArtCatalog.h"
#include "content/art/ArtCategory.h"
#include "content/art/ArtPicture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Vellmora::content {

// The game's whole picture set, drawn by code at start-up (no picture files
// ship) and packed into a few atlas pages so the stage draws in few batches.
// Pictures are found by name ("power/7", "enemy/SHIELD/1/walk0", "ui/icon/coin")
// or by category and position. Building is deterministic: the same catalogue
// gives the same pixels and the same pages, whatever the number of threads.
class ArtSet {
 public:
  struct Options {
    int threads = 0;  // 0: one per hardware thread; 1: the calling thread only
    int maxPageSize = 2048;
  };

  static ArtSet Build() { return Build(Options{}); }
  static ArtSet Build(const Options& options);
  static ArtSet Build(const ArtCatalog& catalog, const Options& options);
  // A set from finished parts (the art cache): pictures in catalogue order with
  // their sprites already cut from these pages.
  static ArtSet Assemble(std::vector<ArtPicture> pictures,
                         std::vector<std::shared_ptr<engine::Texture>> pages);

  std::size_t size() const { return pictures_.size(); }
  const std::vector<ArtPicture>& pictures() const { return pictures_; }
  const std::vector<std::shared_ptr<engine::Texture>>& pages() const { return pages_; }

  const ArtPicture* FindPicture(std::string_view name) const;
  // The sprite of that name, or null.
  const engine::Sprite* Find(std::string_view name) const;
  // The sprite of that name; an empty sprite (and a logged error) when there is none.
  engine::Sprite Get(std::string_view name) const;

  int Count(ArtCategory category) const;
  // Sprite `index` of the category in catalogue order; empty (logged) when out of range.
  engine::Sprite Get(ArtCategory category, int index) const;
  std::vector<const ArtPicture*> Pictures(ArtCategory category) const;

 private:
  void Index();
  bool Pack(int maxPageSize, const std::vector<ArtJob>& jobs);

  std::vector<ArtPicture> pictures_;
  std::vector<std::shared_ptr<engine::Texture>> pages_;
  std::map<std::string, std::size_t, std::less<>> byName_;
  std::array<std::vector<std::size_t>, ART_CATEGORY_COUNT> byCategory_;
};

}  // namespace Vellmora::content
