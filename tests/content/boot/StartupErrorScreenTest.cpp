/*
 * Boots a game whose string table is missing and checks the error screen that comes up in its
 * place. Boot does the common work: it copies the assets, removes the table, renders offscreen and
 * steps frames until the boot gives up. The tests then look at the screen from three sides: its
 * pixels, its words in each language and the ways to quit. The last two run once for each case in
 * their lists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/boot/GameBoot.h"
#include "content/boot/StartupErrorScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/EngineHost.h"
#include "engine/render/RgbImage.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/JsonManager.h"
#include "game/data/LocalizationManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Vellmora::content::GameBoot;
using Vellmora::content::StartupErrorScreen;

// The screen's own colours, as it paints them.
constexpr std::uint32_t kBackground = 0x1d1b2e;
constexpr std::uint32_t kPanel = 0x2e2a48;
constexpr std::uint32_t kQuitButton = 0xef476f;

// Packs the three bytes of a pixel into one number so that it can be compared with the colours
// above. For x = 10 the bytes start at offset 30, and 1d, 1b, 2e give 0x1d1b2e. The position is
// not checked against the image size.
std::uint32_t PixelAt(const engine::RgbImage& image, int x, int yFromTop) {
  const std::uint8_t* p = image.Row(yFromTop) + static_cast<std::size_t>(x) * 3u;
  return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

// A game whose string table is missing, booted offscreen until the boot gives up.
class StartupErrorScreenTest : public ::testing::Test {
 protected:
  void Boot(const char* language) {
    fs::copy(FENNRICK_ASSETS_DIR, assets_.path(), fs::copy_options::recursive);
    // Without this table the boot has to fail, and the screen has to find its words elsewhere.
    fs::remove(assets_.path() / "Android" / "stringtable.json");
    Vellmora::JsonManager::Instance().NewInstance();
    Vellmora::LocalizationManager::Instance().NewInstance();
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    engine::EngineHost::Options o;
    o.runtime.dataDir = data_.str();
    o.runtime.assetsDir = assets_.str();
    o.runtime.language = language;
    o.display = engine::EngineHost::Display::Offscreen;
    host_ = std::make_unique<engine::EngineHost>(o);
    // The pixel test captures the screen, so a display that could not be set up stops the boot
    // here.
    ASSERT_EQ(host_->displayError(), "");
    auto* boot = engine::GameObject::Create("Boot")->AddComponent<GameBoot>();
    boot->Begin();
    // Steps at most 60 frames, one second of game time, and leaves off as soon as the boot has
    // failed. The extra frame after the check gives the new screen a chance to be drawn.
    for (int i = 0; i < 60 && !boot->failed(); ++i) Frames(1);
    ASSERT_TRUE(boot->failed());
    Frames(1);
  }
  void TearDown() override {
    // The engine ends before the temporary folders it runs on, which are members and go later.
    host_.reset();
    engine::Log::SetConsoleLevel(engine::Log::Level::Info);
  }
  void Frames(int n) { host_->StepFrames(n, 1.0 / 60.0); }
  // Looks a text up by its object's name. A name that is not found gives a marker such as "<no
  // Title>", so the failed comparison says which text is missing. The screen must be up, as
  // Current() is used without a check.
  static std::string TextOf(const char* name) {
    for (engine::Text* t :
         StartupErrorScreen::Current()->gameObject()->GetComponentsInChildren<engine::Text>()) {
      if (t->gameObject()->name() == name) return t->text();
    }
    return "<no " + std::string(name) + ">";
  }
  static engine::Button* QuitButton() {
    auto buttons = StartupErrorScreen::Current()->gameObject()->GetComponentsInChildren<engine::Button>();
    return buttons.empty() ? nullptr : buttons.front();
  }

  testsupport::TempDir assets_, data_;
  std::unique_ptr<engine::EngineHost> host_;
};

TEST_F(StartupErrorScreenTest, IsDrawnOverTheWholeScreenWithItsQuitButton) {
  Boot("en");
  ASSERT_NE(StartupErrorScreen::Current(), nullptr);
  const engine::RgbImage screen = engine::ScreenCapture::CaptureScreen();
  // The size is settled first, because the pixel positions below are meant for 720 by 1280 and
  // would read elsewhere in an image of another size.
  ASSERT_EQ(screen.width(), 720);
  ASSERT_EQ(screen.height(), 1280);
  // This point and the next lie 10 pixels in from opposite corners, so together they show that the
  // background covers the full screen.
  EXPECT_EQ(PixelAt(screen, 10, 10), kBackground);
  EXPECT_EQ(PixelAt(screen, 710, 1270), kBackground);
  EXPECT_EQ(PixelAt(screen, 50, 640), kPanel);        // left of the texts
  EXPECT_EQ(PixelAt(screen, 240, 940), kQuitButton);  // left of its caption
}

struct LanguageCase {
  const char* name;
  const char* language;
  // A reference to one of the screen's own word lists, so the test follows any change of wording.
  const StartupErrorScreen::Words& words;
};
// GoogleTest finds this by the argument's type and prints the case's name; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// The base fixture already is a Test, so only the parameter interface is added. Boot and the
// helpers are thus shared with the plain tests.
class StartupErrorScreenLanguageTest : public StartupErrorScreenTest,
                                       public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StartupErrorScreenLanguageTest, SpeaksTheChosenLanguageAndNamesTheFile) {
  Boot(GetParam().language);
  ASSERT_NE(StartupErrorScreen::Current(), nullptr);
  EXPECT_EQ(TextOf("Title"), GetParam().words.title);
  EXPECT_EQ(TextOf("Hint"), GetParam().words.hint);
  EXPECT_EQ(TextOf("Caption"), GetParam().words.quit);
  EXPECT_NE(StartupErrorScreen::CurrentDetail().find("stringtable.json"), std::string::npos)
      << StartupErrorScreen::CurrentDetail();
}

INSTANTIATE_TEST_SUITE_P(Content, StartupErrorScreenLanguageTest,
                         ::testing::Values(LanguageCase{"Korean", "ko", StartupErrorScreen::KOREAN},
                                           LanguageCase{"English", "en", StartupErrorScreen::ENGLISH}),
                         [](const auto& tp) { return std::string(tp.param.name); });

struct QuitCase {
  const char* name;
  // Gets both the input and the button, though only the tap needs the button's position.
  std::function<void(engine::SimulatedInput&, engine::Button&)> act;
};
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class StartupErrorScreenQuitTest : public StartupErrorScreenTest,
                                   public ::testing::WithParamInterface<QuitCase> {};

TEST_P(StartupErrorScreenQuitTest, StaysUpUntilThePlayerQuits) {
  Boot("en");
  engine::Button* quit = QuitButton();
  ASSERT_NE(quit, nullptr);
  // Half a second without any input must not lead to a quit. That way the request seen later can
  // only come from the action.
  Frames(30);
  EXPECT_FALSE(host_->runtime().quitRequested()) << "the screen waits for the player";
  GetParam().act(host_->simulatedInput(), *quit);
  Frames(3);
  EXPECT_TRUE(host_->runtime().quitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Content, StartupErrorScreenQuitTest,
    ::testing::Values(QuitCase{"TapOnQuit",
                               [](engine::SimulatedInput& input, engine::Button& button) {
                                 engine::Canvas* canvas =
                                     button.GetComponentInParent<engine::Canvas>()->rootCanvas();
                                 // The button's position is in the canvas's world space, while a
                                 // tap needs screen pixels. The root canvas does the conversion,
                                 // since the button's nearest canvas may be nested in another.
                                 const engine::Vector3 at = button.transform()->position();
                                 input.Tap(canvas->WorldToScreenPoint({at.x, at.y}));
                               }},
                      QuitCase{"BackKey",
                               [](engine::SimulatedInput& input, engine::Button&) { input.PressBack(); }},
                      QuitCase{"Return", [](engine::SimulatedInput& input,
                                            engine::Button&) { input.PressKey(engine::KeyCode::Return); }}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
