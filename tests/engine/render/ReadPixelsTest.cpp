/*
 * Checks the ways a drawn screen can be read back: as a rectangle, as a whole capture, as encoded
 * PNG bytes and as a screenshot file. Rectangles are placed from the bottom-left of the screen,
 * while the rows of the returned image run from the top, so many expectations convert between the
 * two. Further tests cover a backend that draws nothing and a texture edited after it was drawn.
 * Each test runs a frame before it reads.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Transform.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RgbImage.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTestFixture.h"

namespace {

using namespace engine;
using RenderReadPixels = rendertest::RenderFixture;

// Three bytes per pixel in the order red, green, blue. There is no range check, so callers first
// make sure of the image size.
const std::uint8_t* PixelOf(const RgbImage& img, int x, int yFromTop) { return img.Row(yFromTop) + x * 3; }

// A red square in the lower-left quarter and a green one in the upper-right.
void Corners() {
  // World (-260, -540) is screen pixel (100, 100) from the bottom-left, since the origin sits at
  // (360, 640). The green centre lands on (620, 1180) in the same way and spans 570..670 by
  // 1130..1230.
  GameObject* red = GameObject::Create();
  red->transform()->set_position({-260, -540, 0});
  red->AddComponent<SpriteRenderer>()->set_sprite(rendertest::SolidSprite(100, Color::red()));
  GameObject* green = GameObject::Create();
  green->transform()->set_position({260, 540, 0});
  green->AddComponent<SpriteRenderer>()->set_sprite(rendertest::SolidSprite(100, Color::green()));
}

TEST_F(RenderReadPixels, ScreenRectanglesCountFromTheBottomLeft) {
  MakeCamera(Color::Bytes(0, 0, 80));
  Corners();
  Frames(1);
  // The red square spans screen pixels 50..150 on both axes (bottom-left origin).
  RgbImage red = ScreenCapture::ReadPixels(Rect{60, 60, 20, 10});
  ASSERT_EQ(red.width(), 20);
  ASSERT_EQ(red.height(), 10);
  EXPECT_EQ(PixelOf(red, 5, 5)[0], 255);
  EXPECT_EQ(PixelOf(red, 5, 5)[1], 0);
  RgbImage green = ScreenCapture::ReadPixels(Rect{600, 1160, 10, 10});
  EXPECT_EQ(PixelOf(green, 0, 0)[1], 255);
  // The top row of a rectangle is its highest screen row.
  RgbImage edge = ScreenCapture::ReadPixels(Rect{100, 140, 1, 20});
  EXPECT_EQ(PixelOf(edge, 0, 0)[2], 80);     // above the square: background
  EXPECT_EQ(PixelOf(edge, 0, 19)[0], 255);   // bottom row: inside the square
}

TEST_F(RenderReadPixels, OutsideTheScreenReadsBlack) {
  // A white background makes black proof that a pixel lies off the screen.
  MakeCamera(Color::white());
  Frames(1);
  RgbImage img = ScreenCapture::ReadPixels(Rect{-10, -10, 20, 20});
  ASSERT_EQ(img.width(), 20);
  EXPECT_EQ(PixelOf(img, 0, 19)[0], 0);    // (-10, -10): off screen
  EXPECT_EQ(PixelOf(img, 15, 5)[0], 255);  // (5, 4): on screen
  EXPECT_TRUE(ScreenCapture::ReadPixels(Rect{0, 0, 0, 5}).empty());
}

TEST_F(RenderReadPixels, PngEncodesTheSamePixels) {
  MakeCamera(Color::Bytes(0, 0, 80));
  Corners();
  Frames(1);
  RgbImage shot = ScreenCapture::CaptureScreen();
  ASSERT_EQ(shot.width(), 720);
  std::vector<std::uint8_t> png = shot.EncodeToPng();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  // The stream reads straight from the vector without copying, so png must stay alive and
  // unchanged until decoding is done.
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  ASSERT_NE(decoded, nullptr);
  // Converted to the same three-byte layout as RgbImage, whatever format the decoder chose. The
  // result is a new surface, so the decoded one can be freed at once.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(decoded);
  ASSERT_NE(rgb, nullptr);
  ASSERT_EQ(rgb->w, 720);
  ASSERT_EQ(rgb->h, 1280);
  // Counted from the top, (100, 1180) lies in the red square and (620, 100) in the green one. The
  // other points are background, so a flipped or mirrored picture would not match.
  for (int y : {0, 100, 1180, 1279}) {
    for (int x : {0, 100, 620, 719}) {
      // Surface rows may be padded, so step by pitch and not by width times 3.
      const auto* p = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
      EXPECT_EQ(p[0], PixelOf(shot, x, y)[0]);
      EXPECT_EQ(p[1], PixelOf(shot, x, y)[1]);
      EXPECT_EQ(p[2], PixelOf(shot, x, y)[2]);
    }
  }
  SDL_FreeSurface(rgb);
  const auto path = dir_.path() / "ScreenShot" / "shot.png";
  // The capture does not create folders itself, as the next test shows.
  std::filesystem::create_directories(path.parent_path());
  std::string error;
  EXPECT_TRUE(ScreenCapture::CaptureScreenshot(path.string(), &error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST_F(RenderReadPixels, AScreenshotIntoAMissingFolderIsRefusedAndMakesNoFolder) {
  MakeCamera(Color::Bytes(0, 0, 80));
  Corners();
  Frames(1);
  const auto missing = dir_.path() / "no" / "such";
  std::string error;
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot((missing / "shot.png").string(), &error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  // Checks the outer folder, because creating the whole path would leave that one behind too.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "no"));
}

TEST(RenderNullBackend, DrawsNothingButCountsBatchesAndReadsBlack) {
  testsupport::TempDir dir;
  RuntimeOptions o;
  o.dataDir = dir.str();
  Runtime rt(o);
  RenderSystem render(std::make_unique<NullBackend>());
  rt.AddSystem(&render, RenderSystem::kOrder);
  GameObject::Create("cam")->AddComponent<Camera>();
  GameObject::Create("s")->AddComponent<SpriteRenderer>()->set_sprite(rendertest::SolidSprite(8, Color::white()));
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(render.stats().drawCalls, 1);
  RgbImage img;
  EXPECT_TRUE(render.ReadPixels(0, 0, 4, 4, img));
  EXPECT_EQ(img.Row(0)[0], 0);
  // The runtime was given a bare pointer, and render is destroyed before rt because it is declared
  // later, so it has to be removed first.
  rt.RemoveSystem(&render);
}

TEST_F(RenderReadPixels, EditedTexturesAreUploadedAgain) {
  MakeCamera();
  auto texture = Texture::Create(8, 8);
  std::vector<std::uint8_t> red(8 * 8 * 4);
  for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  // 32 is the length of a source row in bytes: 8 pixels of 4 bytes.
  texture->Write(0, 0, 8, 8, red.data(), 32);
  GameObject* go = GameObject::Create();
  go->transform()->set_localScale({10, 10, 1});
  go->AddComponent<SpriteRenderer>()->set_sprite(Sprite(texture));
  // This frame has to draw the texture before the edit. Without it both writes could reach the
  // backend in a single first upload, and the test would prove nothing.
  Frames(1);
  EXPECT_TRUE(rendertest::Near(At(360, 640), 255, 0, 0));
  // Turn the lower-right quarter blue (texture rows count down from the top).
  std::vector<std::uint8_t> blue(4 * 4 * 4);
  for (std::size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
  texture->Write(4, 4, 4, 4, blue.data(), 16);
  Frames(1);
  // Scaled by 10, the texture covers 80 x 80 pixels around (360, 640), so 20 pixels off centre is
  // the middle of a quarter.
  EXPECT_TRUE(rendertest::Near(At(360 + 20, 640 + 20), 0, 0, 255));
  EXPECT_TRUE(rendertest::Near(At(360 - 20, 640 - 20), 255, 0, 0));
}

}  // namespace
