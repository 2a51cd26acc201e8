#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/BlendMode.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class Font;
class FontFace;
class RenderContext;
class Texture;

// Everything that decides where glyphs go.
struct TextSettings {
  const Font* font = nullptr;
  int fontSize = 32;                  // pixels of em at scale 1
  float scale = 1.0f;                 // local units per pixel
  float lineSpacing = 1.0f;           // multiple of the font's line height
  TextAnchor anchor = TextAnchor::UpperLeft;      // block placement in the box
  TextAlignment alignment = TextAlignment::Left;  // lines inside the block
  Rect box;                           // local units; zero width or height: unbounded on that axis
  bool wrap = false;                  // break lines wider than the box at spaces (or anywhere in a too-long word)
  bool truncate = false;              // drop lines that do not fit the box's height
  bool bestFit = false;               // largest size in [minSize, maxSize] that fits the box
  int minSize = 10;
  int maxSize = 40;

  bool operator==(const TextSettings&) const = default;
};

struct GlyphQuad {
  Rect box;  // local units, y up
  UvRect uv;
  Texture* page;
};

// Lays out UTF-8 text into glyph quads. Update() redoes the work only when the
// text, a setting or the glyph cache changed, so an unchanged label costs one
// string comparison per frame; buffers keep their capacity, so relayout of
// changing text does not allocate once they have grown.
class TextLayout {
 public:
  // True when the layout was rebuilt.
  bool Update(std::string_view text, const TextSettings& settings);
  void Invalidate() { valid_ = false; }

  std::span<const GlyphQuad> glyphs() const { return quads_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  int usedFontSize() const { return usedSize_; }
  // Width of the widest line and height of all lines, in local units, as laid out.
  Vector2 size() const { return size_; }
  // The size the text asks for without wrapping (for content-sized labels).
  Vector2 preferredSize();

  // Glyphs are drawn rasterised near their size on screen (a few sizes per
  // octave), so text stays sharp in a scaled window; the layout itself does not move.
  void Draw(RenderContext& context, const Transform::Affine& m, Color color, BlendMode blend);

 private:
  struct Line {
    std::uint32_t begin;
    std::uint32_t end;  // past the last character drawn (trailing spaces excluded)
    float width;        // pixels
  };

  void Build();
  void BreakLines(int pixelSize, float maxWidth);
  float Advance(int pixelSize, std::uint32_t index, char32_t previous) const;
  bool Fits(int pixelSize);
  void PlaceGlyphs(int pixelSize);
  void EmitQuads(int rasterSize, std::vector<GlyphQuad>& out) const;
  int RasterSize(float pixelsPerUnit) const;

  std::string text_;
  TextSettings settings_;
  std::uint32_t generation_ = 0;
  bool valid_ = false;
  std::vector<char32_t> codes_;
  std::vector<Line> lines_;
  // A drawn character: its face, and its pen position on the baseline in local units.
  struct Placed {
    FontFace* face;
    char32_t code;
    float pen;
    float baseline;
  };
  std::vector<Placed> placed_;
  std::vector<GlyphQuad> quads_;      // at the layout's own size
  std::vector<GlyphQuad> drawQuads_;  // at drawSize_, when that differs
  int drawSize_ = 0;
  int usedSize_ = 0;
  Vector2 size_;
  bool preferredValid_ = false;
  Vector2 preferred_;
};

}  // namespace engine
