/*
 * Turns UTF-8 text and its settings into textured quads. Update checks whether the stored result
 * still holds; if not, Build decodes the text, picks a font size, breaks lines and places glyphs,
 * each step reading what the one before left in the members. Lines are measured in pixels at the
 * layout size, and scale converts them to local units when glyphs are placed. Update has to run
 * first, since Draw and preferredSize work from that stored state.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Font.h"
#include "engine/render/FontFace.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

// No width exceeds infinity, so BreakLines then splits at newlines only.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// 0x3000 is the ideographic space. Callers replace each of these characters with a plain space
// before looking up a glyph, so a tab is as wide as a space.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

float AlignmentFraction(TextAlignment a) { return static_cast<float>(static_cast<int>(a)) * 0.5f; }

}  // namespace

bool TextLayout::Update(std::string_view text, const TextSettings& settings) {
  const std::uint32_t generation = GlyphCache::Shared().generation();
  // The quads hold page pointers and texture coordinates taken from the glyph cache, so a new
  // cache generation forces a rebuild even when text and settings are the same.
  if (valid_ && generation == generation_ && settings == settings_ && text == text_) return false;
  text_.assign(text);
  settings_ = settings;
  generation_ = generation;
  valid_ = true;
  preferredValid_ = false;
  Build();
  return true;
}

void TextLayout::Build() {
  // Room for a typical label up front, so counters gaining digits do not reallocate.
  if (codes_.capacity() < 32) {
    codes_.reserve(32);
    quads_.reserve(32);
    placed_.reserve(32);
    lines_.reserve(4);
  }
  Utf8::Decode(text_, codes_);
  // Cleared before the font check below, so that an unusable font leaves nothing of the old text
  // to draw.
  lines_.clear();
  quads_.clear();
  placed_.clear();
  // Zero matches no raster size, so the next Draw at another size rebuilds drawQuads_ from the new
  // glyphs.
  drawSize_ = 0;
  size_ = {};
  const TextSettings& s = settings_;
  usedSize_ = std::clamp(s.fontSize, 1, 500);
  if (s.font == nullptr || !s.font->valid() || s.scale <= 0.0f) return;
  if (s.bestFit && s.box.width > 0.0f && s.box.height > 0.0f) {
    int lo = std::max(1, std::min(s.minSize, s.maxSize));
    int hi = std::max(lo, s.maxSize);
    // Binary search for the largest size that fits. Rounding mid up guarantees progress: with lo
    // 10 and hi 11 it tries 11, while rounding down would try 10 again forever if it fits. When no
    // larger size fits, the result is the minimum, which is itself not tested.
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      if (Fits(mid)) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    usedSize_ = lo;
  }
  // Fits leaves the lines of the last size it tried, so they are broken again at the chosen one.
  BreakLines(usedSize_, s.wrap && s.box.width > 0.0f ? s.box.width / s.scale : kUnbounded);
  PlaceGlyphs(usedSize_);
}

float TextLayout::Advance(int pixelSize, std::uint32_t index, char32_t previous) const {
  const char32_t cp = codes_[index];
  if (cp == U'\r') return 0.0f;
  const char32_t shown = IsSpace(cp) ? U' ' : cp;
  FontFace* face = settings_.font->FaceFor(shown);
  float advance = GlyphCache::Shared().Get(*face, pixelSize, shown).advance;
  if (previous != 0 && previous != U'\r') {
    const char32_t before = IsSpace(previous) ? U' ' : previous;
    // Kerning applies only between two glyphs of the same face; a pair split across a fallback
    // font gets none.
    if (settings_.font->FaceFor(before) == face) {
      advance += static_cast<float>(GlyphCache::Shared().Kerning(*face, pixelSize, before, shown));
    }
  }
  return advance;
}

// Greedy line breaking. inkEnd and inkWidth follow the last visible character, so trailing spaces
// add nothing to a line's width; breakEnd and breakNext remember where the line would end and the
// next begin if it broke at the latest run of spaces.
void TextLayout::BreakLines(int pixelSize, float maxWidth) {
  lines_.clear();
  const auto n = static_cast<std::uint32_t>(codes_.size());
  std::uint32_t lineStart = 0, inkEnd = 0, breakEnd = 0, breakNext = 0;
  float width = 0.0f, inkWidth = 0.0f, breakWidth = 0.0f;
  bool canBreak = false;
  char32_t previous = 0;
  auto startLine = [&](std::uint32_t at) {
    lineStart = inkEnd = at;
    width = inkWidth = 0.0f;
    canBreak = false;
    previous = 0;
  };
  std::uint32_t i = 0;
  while (i < n) {
    const char32_t cp = codes_[i];
    if (cp == U'\n') {
      lines_.push_back({lineStart, inkEnd, inkWidth});
      startLine(++i);
      continue;
    }
    const float advance = Advance(pixelSize, i, previous);
    // Requiring a visible character on the line means even a box narrower than one glyph takes one
    // per line, so the loop always advances.
    if (!IsSpace(cp) && width + advance > maxWidth && inkEnd > lineStart) {
      if (canBreak) {
        lines_.push_back({lineStart, breakEnd, breakWidth});
        // Goes back to the start of the unfinished word. With "ab cd" at 10 pixels per character
        // and a limit of 45, the d overflows, the line ends after b with width 20, and measuring
        // resumes at c.
        i = breakNext;
      } else {
        lines_.push_back({lineStart, inkEnd, inkWidth});
      }
      startLine(i);
      continue;
    }
    if (IsSpace(cp)) {
      // True only at the first space after visible text; further spaces in the run just move
      // breakNext, and leading spaces offer no break.
      if (inkEnd > lineStart && inkEnd == i) {
        canBreak = true;
        breakEnd = inkEnd;
        breakWidth = inkWidth;
      }
      breakNext = i + 1;
    }
    width += advance;
    if (!IsSpace(cp) && cp != U'\r') {
      inkEnd = i + 1;
      inkWidth = width;
    }
    previous = cp;
    ++i;
  }
  // Pushed even for empty text, so lines_ has at least one entry and size() - 1 in Fits cannot
  // wrap around.
  lines_.push_back({lineStart, inkEnd, inkWidth});
}

// Overwrites lines_ as a side effect. The 0.01 pixel tolerance absorbs float rounding.
bool TextLayout::Fits(int pixelSize) {
  const TextSettings& s = settings_;
  const float boxW = s.box.width / s.scale;
  const float boxH = s.box.height / s.scale;
  BreakLines(pixelSize, s.wrap ? boxW : kUnbounded);
  FontFace* face = s.font->primary();
  float widest = 0.0f;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  const float lineH = static_cast<float>(face->lineSkip(pixelSize)) * s.lineSpacing;
  const float fontH = static_cast<float>(face->ascent(pixelSize) - face->descent(pixelSize));
  const float height = static_cast<float>(lines_.size() - 1) * lineH + fontH;
  return widest <= boxW + 0.01f && height <= boxH + 0.01f;
}

void TextLayout::PlaceGlyphs(int pixelSize) {
  const TextSettings& s = settings_;
  FontFace* primary = s.font->primary();
  const float ascent = static_cast<float>(primary->ascent(pixelSize));
  const float fontH = ascent - static_cast<float>(primary->descent(pixelSize));
  const float lineH = static_cast<float>(primary->lineSkip(pixelSize)) * s.lineSpacing;
  const float boxW = s.box.width / s.scale;
  const float boxH = s.box.height / s.scale;
  if (s.truncate && boxH > 0.0f) {
    // With a line step of 20, a font height of 24 and a box height of 50, two lines need 44 and
    // stay, while a third would need 64 and is dropped.
    std::size_t fit = 0;
    while (fit < lines_.size() && static_cast<float>(fit) * lineH + fontH <= boxH + 0.5f) ++fit;
    lines_.resize(fit);
  }
  if (lines_.empty()) return;
  float blockW = 0.0f;
  for (const Line& l : lines_) blockW = std::max(blockW, l.width);
  const float blockH = static_cast<float>(lines_.size() - 1) * lineH + fontH;
  const Vector2 fr = AnchorFractions(s.anchor);
  // With an unbounded width boxW is 0, so a centred block 80 pixels wide starts at -40 and the
  // anchor falls on the box's origin.
  const float blockLeft = fr.x * (boxW - blockW);
  const float blockTop = fr.y * (boxH - blockH);
  const float align = AlignmentFraction(s.alignment);
  GlyphCache& cache = GlyphCache::Shared();
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    const Line& line = lines_[k];
    float pen = std::round(blockLeft + align * (blockW - line.width));
    const float baseline = std::round(blockTop + ascent + static_cast<float>(k) * lineH);
    char32_t previous = 0;
    for (std::uint32_t i = line.begin; i < line.end; ++i) {
      const char32_t cp = codes_[i];
      if (cp == U'\r') continue;
      const char32_t shown = IsSpace(cp) ? U' ' : cp;
      FontFace* face = s.font->FaceFor(shown);
      if (previous != 0 && s.font->FaceFor(previous) == face) {
        pen += static_cast<float>(cache.Kerning(*face, pixelSize, previous, shown));
      }
      const Glyph& g = cache.Get(*face, pixelSize, shown);
      if (g.page != nullptr) {
        // Baselines count down from the box's top while local y points up, hence the subtraction.
        // Glyphs without a page, such as blanks, only move the pen.
        placed_.push_back({face, shown, s.box.x + pen * s.scale, s.box.yMax() - baseline * s.scale});
      }
      pen += g.advance;
      previous = shown;
    }
  }
  EmitQuads(pixelSize, quads_);
  size_ = {blockW * s.scale, blockH * s.scale};
}

Vector2 TextLayout::preferredSize() {
  if (preferredValid_) return preferred_;
  preferredValid_ = true;
  preferred_ = {};
  const TextSettings& s = settings_;
  if (s.font == nullptr || !s.font->valid() || s.scale <= 0.0f) return preferred_;
  const int px = std::clamp(s.fontSize, 1, 500);
  // Measure paragraphs without wrapping, without disturbing the laid-out lines.
  float widest = 0.0f, width = 0.0f;
  char32_t previous = 0;
  for (std::uint32_t i = 0; i < codes_.size(); ++i) {
    if (codes_[i] == U'\n') {
      widest = std::max(widest, width);
      width = 0.0f;
      previous = 0;
      continue;
    }
    width += Advance(px, i, previous);
    previous = codes_[i];
  }
  widest = std::max(widest, width);
  FontFace* face = s.font->primary();
  const float lineH = static_cast<float>(face->lineSkip(usedSize_)) * s.lineSpacing;
  const float fontH = static_cast<float>(face->ascent(usedSize_) - face->descent(usedSize_));
  // Height counts the lines as laid out, and at least one if truncation removed them all.
  const auto lines = static_cast<float>(std::max<std::size_t>(1, lines_.size()));
  preferred_ = {widest * s.scale, ((lines - 1.0f) * lineH + fontH) * s.scale};
  return preferred_;
}

void TextLayout::EmitQuads(int rasterSize, std::vector<GlyphQuad>& out) const {
  out.clear();
  // Local units per pixel of the glyph pictures at this size.
  const float k = static_cast<float>(usedSize_) * settings_.scale / static_cast<float>(rasterSize);
  GlyphCache& cache = GlyphCache::Shared();
  for (const Placed& p : placed_) {
    const Glyph& g = cache.Get(*p.face, rasterSize, p.code);
    if (g.page == nullptr) continue;
    const float x0 = p.pen + g.left * k, x1 = p.pen + g.right * k;
    const float y0 = p.baseline + g.bottom * k, y1 = p.baseline + g.top * k;
    out.push_back({Rect{x0, y0, x1 - x0, y1 - y0}, g.uv, g.page});
  }
}

int TextLayout::RasterSize(float pixelsPerUnit) const {
  const float onScreen = static_cast<float>(usedSize_) * settings_.scale * pixelsPerUnit;
  // Written as a negation so that NaN also falls back to the layout size.
  if (!(onScreen > 0.0f)) return usedSize_;
  // Quarter-octave steps from the layout size: scale animations reuse a few sizes.
  const float steps = std::round(4.0f * std::log2(onScreen / static_cast<float>(usedSize_)));
  if (steps == 0.0f) return usedSize_;
  // At layout size 32 and 50 pixels on screen, steps is 3 and the result is 32 * 2^0.75, about 54.
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(usedSize_) * std::exp2(steps / 4.0f))), 1, 320);
}

void TextLayout::Draw(RenderContext& context, const Transform::Affine& m, Color color, BlendMode blend) {
  // The root of the determinant is the geometric mean of the two axis scales: 4 by 1 counts as 2,
  // and rotation or mirroring changes nothing.
  const float ppu = std::fabs(context.view().sx) * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  const int raster = RasterSize(ppu);
  const std::vector<GlyphQuad>* quads = &quads_;
  if (raster != usedSize_) {
    if (raster != drawSize_) {
      EmitQuads(raster, drawQuads_);
      drawSize_ = raster;
    }
    quads = &drawQuads_;
  }
  for (const GlyphQuad& q : *quads) context.DrawRect(q.page, blend, m, q.box, q.uv, color);
}

}  // namespace engine
