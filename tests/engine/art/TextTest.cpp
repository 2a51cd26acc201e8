/*
 * Renders short strings with installed fonts and checks their size, ink, colour and outline, then
 * the failure paths and the library's use count. FontLocator turns a family or language into a
 * path, Font::Open loads that path at a size, and Render returns an image. Each step hands back a
 * Result that holds either a value or an error text, so ok() is tested before the value is used.
 * The tests need DejaVu Sans to be installed, while the Korean one is skipped when no font is
 * found.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/art/Font.h"
#include "engine/art/FontLocator.h"
#include "engine/art/ImageDiff.h"
#include "engine/art/TtfLibrary.h"

namespace engine::art {
namespace {

// Counts pixels more than half opaque, so faint edge smoothing does not add to the total.
int InkedPixels(const Image& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.At(x, y).a > 128 ? 1 : 0;
  return n;
}

// ASSERT macros work only in functions returning void, so the checks here are EXPECTs and do not
// stop the helper. Callers therefore test path.ok() first. The font is moved out of its Result.
Font OpenOrFail(const Result<std::string>& path, int size) {
  EXPECT_TRUE(path.ok()) << path.error();
  Result<Font> font = Font::Open(path.value(), size);
  EXPECT_TRUE(font.ok()) << font.error();
  return std::move(font).value();
}

TEST(ArtText, LatinRendersWithDejaVu) {
  Result<std::string> path = FontLocator::FindFamily("DejaVu Sans");
  ASSERT_TRUE(path.ok()) << path.error();
  Font font = OpenOrFail(path, 32);
  Result<Image> hello = font.Render("Hello", Color::Hex(0x204080));
  ASSERT_TRUE(hello.ok()) << hello.error();
  EXPECT_GT(hello->width(), hello->height());
  EXPECT_GT(InkedPixels(*hello), 100);
  // Measure must match Render exactly, as layout code may reserve space from one and draw with the
  // other.
  Result<SizeI> size = font.Measure("Hello");
  ASSERT_TRUE(size.ok());
  EXPECT_EQ(size->width, hello->width());
  EXPECT_EQ(size->height, hello->height());
  for (int y = 0; y < hello->height(); ++y)
    for (int x = 0; x < hello->width(); ++x)
      if (hello->At(x, y).a > 0) {
        // Blue is 0x80 in the text colour. Premultiplied pixels would show less of it wherever
        // alpha is below 255.
        ASSERT_EQ(hello->At(x, y).b, 0x80) << "straight alpha keeps the colour on soft edges";
      }
}

TEST(ArtText, HangulRendersWithAKoreanFont) {
  Result<std::string> path = FontLocator::FindForLanguage("ko");
  if (!path.ok()) GTEST_SKIP() << "no Hangul font installed: " << path.error();
  Font font = OpenOrFail(path, 32);
  Result<Image> greeting = font.Render("안녕하세요", Color::white());
  ASSERT_TRUE(greeting.ok()) << greeting.error();
  EXPECT_GT(InkedPixels(*greeting), 200);
  // Missing glyphs would all be the same box; real ones differ.
  Result<Image> an = font.Render("안", Color::white());
  Result<Image> yo = font.Render("요", Color::white());
  ASSERT_TRUE(an.ok() && yo.ok());
  EXPECT_GT(ImageDiff::Compare(*an, *yo).differingPixels, 20);
}

TEST(ArtText, OutlinedTitleGrowsByTheOutline) {
  Result<std::string> path = FontLocator::FindFamily("DejaVu Sans", /*bold=*/true);
  ASSERT_TRUE(path.ok()) << path.error();
  Font font = OpenOrFail(path, 40);
  Result<Image> plain = font.Render("GO", Color::white());
  Result<Image> titled = font.RenderOutlined("GO", Color::white(), Color::Hex(0x101010), 3);
  ASSERT_TRUE(plain.ok() && titled.ok());
  // An outline of 3 is added on both sides, so each dimension grows by 2 * 3 = 6.
  EXPECT_EQ(titled->width(), plain->width() + 6);
  EXPECT_EQ(titled->height(), plain->height() + 6);
  int dark = 0, light = 0;
  for (int y = 0; y < titled->height(); ++y)
    for (int x = 0; x < titled->width(); ++x) {
      Pixel q = titled->At(x, y);
      // Skips soft outer edges. Of the rest, the outline's red is 16 and the fill's is 255, and
      // blends between 40 and 215 count as neither.
      if (q.a < 250) continue;
      if (q.r < 40) ++dark;
      if (q.r > 215) ++light;
    }
  EXPECT_GT(dark, 50);
  EXPECT_GT(light, 50);
}

TEST(ArtText, ColourAlphaAndEmptyText) {
  Result<std::string> path = FontLocator::FindFamily("DejaVu Sans");
  ASSERT_TRUE(path.ok());
  Font font = OpenOrFail(path, 24);
  Result<Image> faint = font.Render("I", Color::white().WithAlpha(0.5f));
  ASSERT_TRUE(faint.ok());
  int maxAlpha = 0;
  for (int y = 0; y < faint->height(); ++y)
    for (int x = 0; x < faint->width(); ++x) maxAlpha = std::max<int>(maxAlpha, faint->At(x, y).a);
  // Only fully covered pixels reach 0.5 * 255, about 128, so the maximum is tested rather than
  // each pixel.
  EXPECT_NEAR(maxAlpha, 128, 1);
  Result<Image> empty = font.Render("", Color::white());
  // Empty text is a success that yields an empty image, not an error.
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->empty());
}

TEST(ArtText, MissingFontsFailCleanly) {
  Result<Font> missing = Font::Open("/no/such/font/file.ttf", 20);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("/no/such/font/file.ttf"), std::string::npos);
  Result<std::string> family = FontLocator::FindFamily("No Such Family Anywhere 42");
  EXPECT_FALSE(family.ok());
  EXPECT_FALSE(family.error().empty());
  EXPECT_FALSE(FontLocator::FindForLanguage("qqq").ok());
  Result<std::string> dejavu = FontLocator::FindFamily("DejaVu Sans");
  ASSERT_TRUE(dejavu.ok());
  // The path is valid here, so the size alone must cause the failure.
  EXPECT_FALSE(Font::Open(*dejavu, 0).ok());
  EXPECT_FALSE(Font::Open(*dejavu, -5).ok());
}

TEST(ArtText, LibraryIsReleasedWithTheLastFont) {
  Result<std::string> path = FontLocator::FindFamily("DejaVu Sans");
  ASSERT_TRUE(path.ok());
  // Later counts are compared with this starting value, so the test does not depend on the library
  // being unused beforehand.
  const int before = TtfLibrary::users();
  {
    Result<Font> a = Font::Open(*path, 12);
    Result<Font> b = Font::Open(*path, 14);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(TtfLibrary::users(), before + 2);
    // The reference passes to the new object, and the emptied one left in a must not release it
    // again when the block ends.
    Font moved = std::move(a).value();
    EXPECT_EQ(TtfLibrary::users(), before + 2) << "moving a font keeps one reference";
    EXPECT_FALSE(Font::Open("/no/such/font.ttf", 12).ok());
    EXPECT_EQ(TtfLibrary::users(), before + 2) << "a failed open gives its reference back";
  }
  // Leaving the block destroys moved, b and a, which must give back exactly the two references
  // taken.
  EXPECT_EQ(TtfLibrary::users(), before);
}

}  // namespace
}  // namespace engine::art
