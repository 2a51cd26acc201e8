/*
 * Checks text layout without drawing anything: tests fill in settings, run the layout and look at
 * line counts, glyph boxes, sizes and the chosen font size. Covered are line breaking, alignment,
 * truncation, best fit, scaling and skipping the work when nothing changed. The glyph boxes have y
 * pointing up, so the top of a box is its yMax. The last test covers the UTF-8 decoder on valid
 * and malformed bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

namespace {

using namespace engine;

// The horizontal alignment is derived from the anchor so that the two agree. The font is held as a
// bare pointer into the shared default font.
TextSettings Settings(Rect box, TextAnchor anchor, bool wrap = true) {
  TextSettings s;
  s.font = Font::Default().get();
  s.fontSize = 30;
  s.box = box;
  s.anchor = anchor;
  s.alignment = HorizontalAlignmentOf(anchor);
  s.wrap = wrap;
  return s;
}

Rect InkBounds(const TextLayout& layout) {
  // Starts inside out so that the first glyph sets all four edges. With no glyphs the result stays
  // inverted, with a width of about -2e9, so check for glyphs before using it.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const GlyphQuad& q : layout.glyphs()) {
    x0 = std::min(x0, q.box.xMin()), x1 = std::max(x1, q.box.xMax());
    y0 = std::min(y0, q.box.yMin()), y1 = std::max(y1, q.box.yMax());
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST(RenderText, FontsCoverLatinAndHangul) {
  const auto& font = Font::Default();
  ASSERT_TRUE(font->valid());
  EXPECT_NE(font->FaceFor(U'A'), nullptr);
  // Hangul comes from a different face than Latin in the default font.
  EXPECT_NE(font->FaceFor(U'한'), font->FaceFor(U'A'));
  TextLayout layout;
  // Ten characters, of which 2 Hangul syllables and 7 Latin letters have ink.
  layout.Update("한글 English", Settings({}, TextAnchor::UpperLeft, false));
  EXPECT_EQ(layout.glyphs().size(), 9u);  // spaces draw nothing
}

struct WrapCase {
  const char* name;
  const char* text;
  float width;
  int lines;
};

// The line counts depend on the default font at size 30 and change with either of them.
const WrapCase kWrapCases[] = {
    {"fits_one_line", "short", 400, 1},
    {"newline_breaks", "one\ntwo\nthree", 400, 3},
    {"wraps_at_spaces", "the quick brown fox jumps over the lazy dog", 200, 4},
    {"korean_wraps_at_spaces", "공 하나가 벽돌에 주는 피해량이에요", 200, 3},
    {"long_word_breaks_inside", "abcdefghijklmnopqrstuvwxyz", 120, 4},
    {"no_box_no_wrap", "the quick brown fox jumps over the lazy dog", 0, 1},
    {"trailing_newline_keeps_empty_line", "end\n", 400, 2},
    {"empty", "", 400, 1},
};

TEST(RenderText, LinesBreakAtNewlinesAndWrapInTheBox) {
  for (const WrapCase& c : kWrapCases) {
    SCOPED_TRACE(c.name);
    TextLayout layout;
    // Wrapping is on in every case, so in the case of width 0 it is the missing width that keeps
    // the text on one line.
    layout.Update(c.text, Settings({0, 0, c.width, 400}, TextAnchor::UpperLeft));
    EXPECT_EQ(layout.lineCount(), c.lines);
    // Skips the unbounded box and the empty text, which has one line but no ink to measure. The
    // box starts at x 0, so its width is also its right edge.
    if (c.width > 0 && layout.glyphs().size() > 0) {
      EXPECT_LE(InkBounds(layout).xMax(), c.width + 1.0f);
    }
  }
}

struct AlignCase {
  TextAnchor anchor;
  float left, right, top, bottom;  // expected free room on each side, -1: do not check
};

TEST(RenderText, AlignmentPlacesTheBlockInTheBox) {
  const Rect box{-200, -100, 400, 200};
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, 0, -1, 0, -1},
      {TextAnchor::MiddleCenter, -2, -2, -2, -2},  // -2: left == right, top == bottom
      {TextAnchor::LowerRight, -1, 0, -1, 0},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    TextLayout layout;
    // The capital reaches up and the g hangs below the baseline, so the ink nearly fills the
    // line's height at both ends.
    layout.Update("Hxg", Settings(box, c.anchor));
    const Rect ink = InkBounds(layout);
    const float left = ink.xMin() - box.xMin(), right = box.xMax() - ink.xMax();
    const float top = box.yMax() - ink.yMax(), bottom = ink.yMin() - box.yMin();
    // Both negative markers skip these distance checks. A -2 is picked up further down, where
    // opposite gaps are compared with each other instead of with a number.
    if (c.left >= 0) {
      EXPECT_NEAR(left, c.left, 4.0f);
    }
    if (c.right >= 0) {
      EXPECT_NEAR(right, c.right, 4.0f);
    }
    if (c.top >= 0) {
      EXPECT_NEAR(top, c.top, 9.0f);  // ascent room above capitals
    }
    if (c.bottom >= 0) {
      EXPECT_NEAR(bottom, c.bottom, 9.0f);
    }
    if (c.left == -2) {
      EXPECT_NEAR(left, right, 3.0f);
    }
    if (c.top == -2) {
      EXPECT_NEAR(top, bottom, 10.0f);
    }
  }
}

TEST(RenderText, TruncationDropsLinesThatDoNotFit) {
  TextSettings s = Settings({0, 0, 400, 80}, TextAnchor::UpperLeft);
  TextLayout layout;
  layout.Update("1\n2\n3\n4", s);
  // Without truncation lines may run out of the box, so all four are kept.
  EXPECT_EQ(layout.lineCount(), 4);
  s.truncate = true;
  // Same layout and text, so the flag alone must trigger a new layout. Two lines take about 70 of
  // the 80 units and a third would need 105.
  layout.Update("1\n2\n3\n4", s);
  EXPECT_EQ(layout.lineCount(), 2);  // lines of about 35 units
}

TEST(RenderText, BestFitPicksTheLargestSizeThatFits) {
  TextSettings s = Settings({0, 0, 300, 60}, TextAnchor::UpperLeft);
  s.bestFit = true;
  s.minSize = 8;
  s.maxSize = 80;
  TextLayout layout;
  layout.Update("Merge to level up", s);
  const int fitted = layout.usedFontSize();
  // Strictly between the limits, so the size comes from measuring the text and not from clamping
  // to either end.
  EXPECT_GT(fitted, 8);
  EXPECT_LT(fitted, 80);
  EXPECT_LE(layout.size().x, 300.5f);
  EXPECT_LE(layout.size().y, 60.5f);
  // One size larger would not fit.
  s.bestFit = false;
  s.fontSize = fitted + 1;
  s.wrap = true;
  layout.Update("Merge to level up", s);
  // With wrapping on, text that is too wide may become an extra line and so show up as too much
  // height, which is why either direction counts.
  EXPECT_TRUE(layout.size().y > 60.0f || layout.size().x > 300.0f);
}

TEST(RenderText, UnchangedInputDoesNotLayOutAgain) {
  TextSettings s = Settings({0, 0, 400, 100}, TextAnchor::UpperLeft);
  TextLayout layout;
  // Update returns whether it laid the text out again. A change to the text or to a setting such
  // as the font size must make it true.
  EXPECT_TRUE(layout.Update("Score 10", s));
  EXPECT_FALSE(layout.Update("Score 10", s));
  EXPECT_TRUE(layout.Update("Score 11", s));
  s.fontSize = 31;
  EXPECT_TRUE(layout.Update("Score 11", s));
}

TEST(RenderText, ScaleMultipliesTheLayout) {
  // No box and no wrapping, so the sizes come from the text alone and scale evenly.
  TextSettings s = Settings({}, TextAnchor::UpperLeft, false);
  TextLayout a, b;
  a.Update("Wide text", s);
  s.scale = 0.5f;
  b.Update("Wide text", s);
  EXPECT_NEAR(b.size().x, a.size().x * 0.5f, 0.01f);
  EXPECT_NEAR(b.preferredSize().x, a.preferredSize().x * 0.5f, 0.01f);
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<char32_t> codes;
};

TEST(RenderText, Utf8DecodesAndReplacesMalformedBytes) {
  // Each byte of a malformed sequence gives its own replacement, and decoding resumes at the next
  // byte, so the z after the stray 0x80 survives. C0 AF is a two-byte form of the slash, and ED A0
  // 80 would be the surrogate U+D800. Both are refused although their bit pattern looks well
  // formed.
  const Utf8Case cases[] = {
      {"ascii", "Ab", {U'A', U'b'}},
      {"hangul", "\xED\x95\x9C", {U'한'}},
      {"four_bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"lone_continuation", "a\x80z", {U'a', Utf8::kReplacement, U'z'}},
      {"truncated_sequence", "\xED\x95", {Utf8::kReplacement, Utf8::kReplacement}},
      {"overlong", "\xC0\xAF", {Utf8::kReplacement, Utf8::kReplacement}},
      {"surrogate", "\xED\xA0\x80", {Utf8::kReplacement, Utf8::kReplacement, Utf8::kReplacement}},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char32_t> out;
    Utf8::Decode(c.bytes, out);
    EXPECT_EQ(out, c.codes);
  }
  std::string round;
  // Encodes to 1, 3 and 4 bytes, so the round trip covers three sequence lengths in one string and
  // shows that decoding finds the borders between them.
  for (char32_t cp : {U'A', U'한', char32_t{0x1F600}}) Utf8::Append(round, cp);
  std::vector<char32_t> back;
  Utf8::Decode(round, back);
  EXPECT_EQ(back, (std::vector<char32_t>{U'A', U'한', 0x1F600}));
}

}  // namespace
