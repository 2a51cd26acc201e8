/*
 * Finds a glyph by face, size and code point, or renders it with SDL2_ttf, trims it to its inked
 * pixels, packs those into an atlas page and stores the result. Failed glyphs are stored too, so
 * they are not tried again until the cache is cleared. Glyphs point to page textures without
 * owning them, so the map and the pages must be emptied together. BeginFrame does this between
 * frames, and the new generation tells holders of old glyphs to fetch them again.
 */
#include "engine/render/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/FontFace.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int kPadding = 2;

// The face id sits above bit 48, the size in bits 32 to 47 and the code point below. Face 1, size
// 32 and 'A' give 0x0001002000000041. Keys stay distinct while ids and sizes each fit in 16 bits.
std::uint64_t KeyOf(const FontFace& face, int size, char32_t cp) {
  return (static_cast<std::uint64_t>(face.id()) << 48) | (static_cast<std::uint64_t>(size & 0xFFFF) << 32) |
         static_cast<std::uint64_t>(cp);
}

// The inked part of an RGBA32 surface (empty when fully transparent).
art::RectI InkBounds(const SDL_Surface* s) {
  // The box starts inside out, so the first inked pixel sets all four edges and r stays -1 when
  // there is none.
  int l = s->w, t = s->h, r = -1, b = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      l = std::min(l, x), r = std::max(r, x);
      t = std::min(t, y), b = std::max(b, y);
    }
  }
  // The edges are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
  return r < 0 ? art::RectI{} : art::RectI{l, t, r - l + 1, b - t + 1};
}

}  // namespace

GlyphCache& GlyphCache::Shared() {
  static GlyphCache cache;
  return cache;
}

void GlyphCache::BeginFrame() {
  // A full set of kMaxPages is kept; one page more triggers the reset. Clearing in mid-frame would
  // drop textures that glyphs already handed out still point to.
  if (static_cast<int>(pages_.size()) > kMaxPages) Clear();
}

void GlyphCache::Clear() {
  glyphs_.clear();
  pages_.clear();
  ++generation_;
}

const Glyph& GlyphCache::Get(FontFace& face, int pixelSize, char32_t codePoint) {
  const std::uint64_t key = KeyOf(face, pixelSize, codePoint);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Map elements stay put when the table grows, so the returned reference holds until Clear.
  return glyphs_.emplace(key, Rasterize(face, pixelSize, codePoint)).first->second;
}

int GlyphCache::Kerning(FontFace& face, int pixelSize, char32_t left, char32_t right) {
  TTF_Font* font = face.AtSize(pixelSize);
  if (font == nullptr) return 0;
  return TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(left), static_cast<Uint32>(right));
}

bool GlyphCache::Place(int width, int height, Page*& page, art::RectI& where) {
  // Only the newest page is tried; space left on earlier pages is not used again.
  if (!pages_.empty() && pages_.back().packer.Insert(width, height, where)) {
    page = &pages_.back();
    return true;
  }
  // Refusing an oversized glyph here avoids adding a page that could not hold it. With 2 pixels of
  // padding the limit is 1022 on either side.
  if (width + kPadding > kPageSize || height + kPadding > kPageSize) return false;
  // Growing the vector may move its pages, so the pointer given back is good only until the next
  // page is added.
  pages_.push_back(Page{Texture::Create(kPageSize, kPageSize, "glyphs"), ShelfPacker(kPageSize, kPageSize, kPadding)});
  page = &pages_.back();
  return page->packer.Insert(width, height, where);
}

Glyph GlyphCache::Rasterize(FontFace& face, int pixelSize, char32_t codePoint) {
  Glyph g;
  TTF_Font* font = face.AtSize(pixelSize);
  if (font == nullptr) return g;
  const auto cp = static_cast<Uint32>(codePoint);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  // Set before rendering, so a glyph that has no ink or fails later still moves the pen.
  g.advance = static_cast<float>(advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return g;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return g;
  const art::RectI ink = InkBounds(rgba);
  Page* page = nullptr;
  art::RectI where;
  if (!ink.empty() && Place(ink.width, ink.height, page, where)) {
    // SDL2_ttf puts the pen max(0, -minx) pixels in and the baseline `ascent` rows down.
    const int penX = std::max(0, -minx);
    const int baseline = TTF_FontAscent(font);
    scratch_.resize(static_cast<std::size_t>(ink.width) * ink.height * 4u);
    for (int y = 0; y < ink.height; ++y) {
      const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(ink.y + y) * rgba->pitch;
      std::uint8_t* dst = scratch_.data() + static_cast<std::size_t>(y) * ink.width * 4u;
      for (int x = 0; x < ink.width; ++x) {
        // Colour is fixed to white and only coverage is copied, which leaves the tint to the
        // vertex colour.
        dst[x * 4 + 0] = 255;
        dst[x * 4 + 1] = 255;
        dst[x * 4 + 2] = 255;
        dst[x * 4 + 3] = src[(ink.x + x) * 4 + 3];
      }
    }
    page->texture->Write(where.x, where.y, ink.width, ink.height, scratch_.data(), ink.width * 4);
    const auto size = static_cast<float>(kPageSize);
    g.page = page->texture.get();
    g.uv = UvRect{static_cast<float>(where.x) / size, static_cast<float>(where.y) / size,
                  static_cast<float>(where.right()) / size, static_cast<float>(where.bottom()) / size};
    // Rows count down but glyph edges count up from the baseline. With the baseline at row 20 and
    // ink 18 rows high from row 5, top is 15 and bottom is -3.
    g.left = static_cast<float>(ink.x - penX);
    g.right = g.left + static_cast<float>(ink.width);
    g.top = static_cast<float>(baseline - ink.y);
    g.bottom = g.top - static_cast<float>(ink.height);
  }
  SDL_FreeSurface(rgba);
  return g;
}

}  // namespace engine
