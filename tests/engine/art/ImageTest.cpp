/*
 * Checks the image type on small pictures whose results can be worked out by hand: drawing one
 * image onto another, flipping, cropping, scaling, comparing and storing as PNG. Pixels keep their
 * colour separate from their alpha, and several tests guard the places where mixing with
 * transparent pixels could darken that colour. The file tests work in a temporary folder that
 * removes itself, and use the image comparison, tested just before them, to judge what was loaded.
 */
#include "engine/art/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/art/ColorTools.h"
#include "engine/art/ImageDiff.h"

namespace engine::art {
namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

class TempFolder {
 public:
  TempFolder() {
    // A random name keeps test runs at the same time out of each other's folder.
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("fennrick-art-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error code form does not throw on a failed removal; an exception leaving a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Only builds the path. Neither the file nor any folder within the name is created, which the
  // failing saves rely on.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct BlitCase {
  const char* name;
  int x, y;
};

class ArtBlitClipping : public ::testing::TestWithParam<BlitCase> {};

TEST_P(ArtBlitClipping, CopiesExactlyTheOverlap) {
  const BlitCase& c = GetParam();
  Image src(8, 6);
  src.Fill(kRed);
  Image dst(16, 16);
  dst.Blit(src, c.x, c.y);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Works out the overlap without any clipping code. At offset -3, -2 the 8 by 6 source covers
      // columns 0 to 4 and rows 0 to 3.
      bool inside = x >= c.x && x < c.x + 8 && y >= c.y && y < c.y + 6;
      ASSERT_EQ(dst.At(x, y), inside ? kRed : Pixel{}) << c.name << " at " << x << "," << y;
    }
  }
}

// Offsets -8 and 16 are the first at which nothing overlaps, while -7 and 15 leave a single column
// or row.
INSTANTIATE_TEST_SUITE_P(Offsets, ArtBlitClipping,
                         ::testing::Values(BlitCase{"inside", 4, 5}, BlitCase{"top_left_out", -3, -2},
                                           BlitCase{"bottom_right_out", 12, 13}, BlitCase{"left_band", -7, 4},
                                           BlitCase{"below", 3, 15}, BlitCase{"far_left", -8, 0},
                                           BlitCase{"far_right", 16, 0}, BlitCase{"far_negative", -1000, -1000}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ArtImageBlit, SourceRectIsClippedToSource) {
  Image src(4, 4);
  src.Fill(kBlue);
  Image dst(8, 8);
  // Only the source's own 4x4 exists: the part of the rect before it is skipped
  // and the placement shifts with it.
  dst.Blit(src, RectI{-2, -2, 8, 8}, 0, 0);
  EXPECT_EQ(dst.At(1, 1), Pixel{});
  // Source pixel 0, 0 belongs two steps into the rectangle, so it lands on 2, 2 and the last one,
  // 3, 3, on 5, 5.
  EXPECT_EQ(dst.At(2, 2), kBlue);
  EXPECT_EQ(dst.At(5, 5), kBlue);
  EXPECT_EQ(dst.At(6, 6), Pixel{});
}

TEST(ArtImageBlit, CompositesStraightAlpha) {
  Image half(1, 1);
  half.Fill(Pixel{255, 0, 0, 128});

  Image onClear(1, 1);
  onClear.Blit(half, 0, 0);
  EXPECT_EQ(onClear.At(0, 0), (Pixel{255, 0, 0, 128})) << "colour must not darken over transparency";

  Image onBlue(1, 1);
  onBlue.Fill(kBlue);
  onBlue.Blit(half, 0, 0);
  // An alpha of 128 is just over half, so red gets 128 and the blue below keeps 127.
  EXPECT_EQ(onBlue.At(0, 0), (Pixel{128, 0, 127, 255}));

  Image onHalfBlue(1, 1);
  onHalfBlue.Fill(Pixel{0, 0, 255, 128});
  onHalfBlue.Blit(half, 0, 0);
  Pixel p = onHalfBlue.At(0, 0);
  // The upper layer covers 128 and lets about half of the lower 128 through, which makes 192. The
  // colour is divided by that sum, so red is 255 x 128 / 192 = 170.
  EXPECT_NEAR(p.a, 192, 1);
  EXPECT_NEAR(p.r, 170, 2);  // 128 of red over 64 of blue
  EXPECT_NEAR(p.b, 85, 2);
}

TEST(ArtImageBlit, TintAndOpacityMultiply) {
  Image white(2, 2, Color::white());
  Image dst(2, 2);
  // The tint scales the colour channels and the opacity scales alpha: green becomes 0x80, or 128,
  // and alpha half of 255.
  dst.Blit(white, 0, 0, {Color::Hex(0xff8000), 0.5f});
  Pixel p = dst.At(1, 1);
  EXPECT_EQ(p.r, 255);
  EXPECT_NEAR(p.g, 128, 1);
  EXPECT_EQ(p.b, 0);
  EXPECT_NEAR(p.a, 128, 1);
}

TEST(ArtImageBlit, EraseCutsAlpha) {
  Image dst(2, 1, Color::white());
  Image cutter(1, 1, Color::white());
  // The source's alpha decides how much is taken away, and its colour is not painted.
  dst.Blit(cutter, 1, 0, {Color::white(), 1.0f, BlendMode::Erase});
  EXPECT_EQ(dst.At(0, 0).a, 255);
  EXPECT_EQ(dst.At(1, 0).a, 0);
}

TEST(ArtImageTransform, FlipsAndCrops) {
  Image img(3, 2);
  img.At(0, 0) = kRed;
  img.At(2, 1) = kBlue;
  Image h = img;
  h.FlipHorizontal();
  // Flips work in place, hence the copies. In a width of 3, column 0 changes places with column 2.
  EXPECT_EQ(h.At(2, 0), kRed);
  EXPECT_EQ(h.At(0, 1), kBlue);
  Image v = img;
  v.FlipVertical();
  EXPECT_EQ(v.At(0, 1), kRed);
  EXPECT_EQ(v.At(2, 0), kBlue);

  // The rectangle reaches past the image and is cut to columns 1 and 2 of row 1, so the blue pixel
  // at 2, 1 becomes 1, 0.
  Image crop = img.Crop({1, 1, 10, 10});
  ASSERT_EQ(crop.width(), 2);
  ASSERT_EQ(crop.height(), 1);
  EXPECT_EQ(crop.At(1, 0), kBlue);
  // The two coloured pixels are in opposite corners, so their bounds are the whole image although
  // the rest is clear.
  EXPECT_EQ(img.OpaqueBounds(), (RectI{0, 0, 3, 2}));
  EXPECT_EQ(Image(4, 4).OpaqueBounds(), RectI{});
}

TEST(ArtImageScale, UniformStaysUniformToTheEdges) {
  Image img(7, 5, Color::Hex(0x3366cc));
  // Covers growing, shrinking, a single pixel and a mix of wider but lower. Exact equality would
  // break if samples beyond the edge were counted as clear.
  for (auto [w, h] : {std::pair{14, 10}, {3, 2}, {1, 1}, {40, 3}}) {
    Image s = img.Scaled(w, h);
    ASSERT_EQ(s.width(), w);
    ASSERT_EQ(s.height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(s.At(x, y), img.At(0, 0)) << w << "x" << h;
  }
}

TEST(ArtImageScale, InterpolatesAndAveragesWhenShrinking) {
  Image ramp(2, 1);
  ramp.At(0, 0) = Pixel{0, 0, 0, 255};
  ramp.At(1, 0) = Pixel{255, 255, 255, 255};
  Image up = ramp.Scaled(8, 1);
  for (int x = 1; x < 8; ++x) EXPECT_GE(up.At(x, 0).r, up.At(x - 1, 0).r);
  EXPECT_EQ(up.At(0, 0).r, 0);
  EXPECT_EQ(up.At(7, 0).r, 255);

  Image checker(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) checker.At(x, y) = (x + y) % 2 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255};
  // Averaging black and white gives about 128. A scaler that picked single pixels would return 0
  // or 255. The sizes include shrinking one axis only and ratios that are not whole numbers.
  for (auto [w, h] : {std::pair{8, 8}, {8, 64}, {64, 5}, {3, 40}}) {
    Image small = checker.Scaled(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_NEAR(small.At(x, y).r, 128, 2) << w << "x" << h << " at " << x << "," << y;
  }
}

TEST(ArtImageScale, TransparentNeighboursDoNotDarkenColour) {
  Image img(4, 4);
  img.At(1, 1) = kRed;
  img.At(2, 2) = kRed;
  Image s = img.Scaled(9, 9);
  bool anyVisible = false;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      Pixel p = s.At(x, y);
      // A fully clear pixel has no visible colour, so its channels are not checked. The others
      // must stay pure red: averaging in the black of clear neighbours without weighing by alpha
      // would lower it.
      if (p.a == 0) continue;
      anyVisible = true;
      ASSERT_EQ(p.r, 255);
      ASSERT_EQ(p.g, 0);
    }
  }
  // Keeps the test from passing on an entirely clear result, where the loop would have checked
  // nothing.
  EXPECT_TRUE(anyVisible);
}

TEST(ArtImageDiff, ReportsLargestAndMeanDifference) {
  Image a(4, 4, Color::Hex(0x808080));
  Image b = a;
  EXPECT_TRUE(ImageDiff::Compare(a, b).Within(0));
  b.At(2, 3).g = static_cast<std::uint8_t>(b.At(2, 3).g + 10);
  ImageDiff d = ImageDiff::Compare(a, b);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.maxChannel, 10);
  // One channel differs by 10 among 4 x 4 pixels of 4 channels, which is 64 values.
  EXPECT_DOUBLE_EQ(d.meanChannel, 10.0 / 64.0);
  EXPECT_EQ(d.differingPixels, 1);
  // The third argument is a tolerance: a pixel counts as differing only when it is off by more
  // than that.
  EXPECT_EQ(ImageDiff::Compare(a, b, 10).differingPixels, 0);
  EXPECT_FALSE(d.Within(9));
  EXPECT_FALSE(ImageDiff::Compare(a, Image(4, 5)).sameSize);
  // Images of different size never match, even at a tolerance as large as a channel can hold.
  EXPECT_FALSE(ImageDiff::Compare(a, Image(4, 5)).Within(255));
}

TEST(ArtImagePng, RoundTripKeepsEveryChannel) {
  TempFolder folder;
  Image img(37, 19);
  std::mt19937 rng(7);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // One draw supplies all four channels, alpha included. Colours under low or zero alpha must
      // come back too, which rules out storing them multiplied by alpha.
      auto v = static_cast<std::uint32_t>(rng());
      img.At(x, y) = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                      static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    }
  std::string path = folder.File("round.png");
  Status saved = img.SavePng(path);
  ASSERT_TRUE(saved.ok()) << saved.error();
  // Saving goes through a second file with this ending, which must be gone after a success.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  Result<Image> loaded = Image::LoadPng(path);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_TRUE(ImageDiff::Compare(img, *loaded).Within(0));
}

TEST(ArtImagePng, BadFilesFailWithAMessage) {
  TempFolder folder;
  Image good(16, 16, Color::Hex(0x44aa22));
  std::string goodPath = folder.File("good.png");
  ASSERT_TRUE(good.SavePng(goodPath).ok());
  std::string bytes;
  {
    std::ifstream in(goodPath, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The first 8 bytes mark a file as PNG. With them in place the garbled file gets past that check
  // and has to fail on what follows.
  const std::string signature = bytes.substr(0, 8);
  struct Bad {
    const char* name;
    std::string content;
  } cases[] = {
      {"garbled.png", signature + std::string(200, '\x5a')},
      {"truncated.png", bytes.substr(0, bytes.size() / 2)},
      {"text.png", "not a picture at all"},
      {"empty.png", ""},
  };
  for (const Bad& bad : cases) {
    std::string path = folder.File(bad.name);
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // disk before it is loaded.
    std::ofstream(path, std::ios::binary) << bad.content;
    Result<Image> loaded = Image::LoadPng(path);
    EXPECT_FALSE(loaded.ok()) << bad.name;
    EXPECT_FALSE(loaded.error().empty()) << bad.name;
  }
  EXPECT_FALSE(Image::LoadPng(folder.File("missing.png")).ok());
}

TEST(ArtImagePng, FailedSaveLeavesExistingFileAlone) {
  TempFolder folder;
  // Saving does not create missing folders; it reports failure.
  EXPECT_FALSE(Image(4, 4).SavePng(folder.File("no/such/folder/x.png")).ok());
  // An image without pixels is refused, and no file is left under its name.
  EXPECT_FALSE(Image().SavePng(folder.File("empty.png")).ok());
  EXPECT_FALSE(std::filesystem::exists(folder.File("empty.png")));

  std::string path = folder.File("keep.png");
  Image original(3, 3, Color::Hex(0x112233));
  ASSERT_TRUE(original.SavePng(path).ok());
  // A folder squatting on the temporary name makes the write fail.
  std::filesystem::create_directory(path + ".tmp");
  // The failure happens before the real file is replaced, so the picture saved earlier must still
  // load unchanged.
  EXPECT_FALSE(Image(5, 5, Color::white()).SavePng(path).ok());
  Result<Image> still = Image::LoadPng(path);
  ASSERT_TRUE(still.ok());
  EXPECT_TRUE(ImageDiff::Compare(original, *still).Within(0));
}

}  // namespace
}  // namespace engine::art
