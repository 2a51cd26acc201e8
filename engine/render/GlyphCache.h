#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/MeshVertex.h"
#include "engine/render/ShelfPacker.h"

namespace engine {

class FontFace;
class Texture;

// One rasterised character: where it sits on an atlas page and how it stands
// on the baseline, in pixels at its size (x right, y up from the pen position).
struct Glyph {
  Texture* page = nullptr;  // null: nothing to draw (spaces)
  UvRect uv;
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float advance = 0.0f;
};

// Glyphs of every face and size, rendered once with SDL2_ttf into shared
// 1024 x 1024 atlas pages, so text of any label batches with any other. When
// too many pages fill up, the cache starts over at the next frame and bumps its
// generation, which tells text layouts to rebuild.
class GlyphCache {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 8;

  static GlyphCache& Shared();

  const Glyph& Get(FontFace& face, int pixelSize, char32_t codePoint);
  // Extra advance between two characters of the same face (usually negative or zero).
  int Kerning(FontFace& face, int pixelSize, char32_t left, char32_t right);

  // Called by the renderer before each frame is recorded.
  void BeginFrame();
  std::uint32_t generation() const { return generation_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  Texture* page(int index) const { return pages_[static_cast<std::size_t>(index)].texture.get(); }
  void Clear();

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    ShelfPacker packer;
  };
  Glyph Rasterize(FontFace& face, int pixelSize, char32_t codePoint);
  bool Place(int width, int height, Page*& page, art::RectI& where);

  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<Page> pages_;
  std::vector<std::uint8_t> scratch_;
  std::uint32_t generation_ = 1;
};

}  // namespace engine
