/*
 * Writes contact sheets of art sets as PNG files and reads them back. The tests cover a full
 * sheet, the single call that builds its own set, refused writes, and an earlier sheet that must
 * survive a refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/art/ArtGallery.h"
#include "support/TempDir.h"
#include "tests/content/art/SharedArtSet.h"

namespace {

using Vellmora::content::ArtGallery;
using Vellmora::content::ArtSet;

TEST(ArtGallery, WritesAReadableContactSheet) {
  testsupport::TempDir dir;
  std::string path = dir.str() + "/gallery.png";
  engine::art::Status written = ArtGallery::Write(art_test::SharedArtSet(), path);
  ASSERT_TRUE(written.ok()) << written.error();
  auto sheet = engine::art::Image::LoadPng(path);
  ASSERT_TRUE(sheet.ok()) << sheet.error();
  EXPECT_GE(sheet->width(), 1000);
  // Every picture needs room on the sheet.
  double area = 0;
  for (const auto& pic : art_test::SharedArtSet().pictures()) {
    // Each side counts for at most 168, so a 400 by 100 picture adds 168 * 100 = 16800.
    area += std::min(pic.image.width(), 168) * std::min(pic.image.height(), 168);
  }
  EXPECT_GT(static_cast<double>(sheet->width()) * sheet->height(), area);
}

TEST(ArtGallery, TheOneCallBuildsAndWrites) {
  testsupport::TempDir dir;
  std::string path = dir.str() + "/sheet.png";
  engine::art::Status written = ArtGallery::WriteGallery(path);
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_TRUE(engine::art::Image::LoadPng(path).ok());
  // The missing folder is not created for the caller.
  EXPECT_FALSE(ArtGallery::WriteGallery(dir.str() + "/missing/sheet.png").ok());
}

TEST(ArtGallery, RefusesWhatItCannotWrite) {
  testsupport::TempDir dir;
  Vellmora::content::ArtCatalog none;
  // The path is fine here; the set without pictures is what gets refused.
  EXPECT_FALSE(ArtGallery::Write(ArtSet::Build(none, {}), dir.str() + "/empty.png").ok());
  engine::art::Status bad = ArtGallery::Write(art_test::SharedArtSet(), dir.str() + "/no/such/folder/g.png");
  EXPECT_FALSE(bad.ok());
  EXPECT_FALSE(bad.error().empty());
}

TEST(ArtGallery, KeepsAnEarlierSheetWhenWritingFails) {
  testsupport::TempDir dir;
  std::string path = dir.str() + "/gallery.png";
  ASSERT_TRUE(ArtGallery::Write(art_test::SharedArtSet(), path).ok());
  auto size = std::filesystem::file_size(path);
  Vellmora::content::ArtCatalog none;
  // Opening the file before refusing the empty set would cut the earlier sheet to 0 bytes, which
  // the size check below would catch.
  EXPECT_FALSE(ArtGallery::Write(ArtSet::Build(none, {}), path).ok());
  EXPECT_EQ(std::filesystem::file_size(path), size);
}

}  // namespace
