/*
 * Starts the game on a copy of its assets that lacks shop.json and checks that Run returns 1. With
 * the offscreen backend the error screen must also be drawn, which a screenshot proves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/art/Image.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using fennrick::CommandLine;
using fennrick::GameHost;

// The start-up error screen's background and Quit button.
constexpr engine::art::Pixel kBackground{0x1d, 0x1b, 0x2e, 0xff};
constexpr engine::art::Pixel kQuitButton{0xef, 0x47, 0x6f, 0xff};

// The game started on a data folder without its shop table.
class GameHostStartupErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy, so that removing the table leaves the real assets whole for other tests.
    fs::copy(FENNRICK_ASSETS_DIR, assets_.path(), fs::copy_options::recursive);
    fs::remove(assets_.path() / "Android" / "shop.json");
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  }
  // The level is set through a static call and would otherwise carry over into later tests.
  void TearDown() override { engine::Log::SetConsoleLevel(engine::Log::Level::Info); }

  int Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--assets", assets_.str(), "--data-dir", data_.str()});
    CommandLine cl = CommandLine::Parse(args);
    // Rules out a refused argument as the cause of the result.
    EXPECT_EQ(cl.error, "");
    return GameHost(cl).Run();
  }

  // Separate folders keep the game's data and the screenshot out of the copied assets.
  testsupport::TempDir assets_, data_, out_;
};

TEST_F(GameHostStartupErrorTest, AnOffscreenRunDrawsTheErrorScreenAndFails) {
  const std::string shot = (out_.path() / "error.png").string();
  EXPECT_EQ(Run({"--headless", "--backend", "offscreen", "--screenshot", shot, "--frames", "5"}), 1);
  auto picture = engine::art::Image::LoadPng(shot);
  ASSERT_TRUE(picture.ok()) << "no picture of the error screen: " << picture.error();
  const engine::art::Image& image = *picture;
  // The sample points below are fixed pixel positions, which fit only this width.
  ASSERT_EQ(image.width(), 720);
  EXPECT_EQ(image.Get(10, 10), kBackground);
  EXPECT_EQ(image.Get(240, 940), kQuitButton);
}

TEST_F(GameHostStartupErrorTest, AHeadlessRunOnlyReportsAndFails) { EXPECT_EQ(Run({"--headless"}), 1); }

}  // namespace
