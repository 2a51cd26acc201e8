/*
 * Checks how the game fits a 720 x 1280 design onto other screens. The first tests feed sizes to
 * pure functions that decide on the letterbox, the camera's half height and the capped resolution.
 * The fixture then boots a runtime with a chosen screen size and checks the component that applies
 * the half height to a real camera.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/framework/Container.h"
#include "game/framework/DynamicScreen.h"
#include "game/framework/SetupResolution.h"
#include "support/TempDir.h"

namespace {

using Vellmora::Container;
using Vellmora::DynamicScreen;

struct ScreenCase {
  int width;
  int height;
  bool letterBox;
  // Expected as 360 * height / width but at least 640: 1080 x 2160 gives 720, while 1536 x 2048
  // would give 480 and stays at 640.
  float halfHeight;
};

// Phones of every shape: exactly the design, taller, just either side of the
// letterbox threshold (1080 x 1939 is 1.7954, 1080 x 1940 is 1.7963) and wider.
constexpr ScreenCase kScreens[] = {
    {720, 1280, false, 640.0f},   {1080, 1920, false, 640.0f},   {1080, 2160, true, 720.0f},
    {1080, 1940, true, 646.667f}, {1080, 1939, false, 646.333f}, {1080, 2340, true, 780.0f},
    {1536, 2048, false, 640.0f},
};

TEST(ScreenFitTest, LetterBoxAndCameraFollowTheScreensShape) {
  for (const ScreenCase& c : kScreens) {
    // IsDesiredRatio has some tolerance and the camera size has none: 1080 x 1939 needs no
    // letterbox, yet its half height has already grown to 646.333.
    EXPECT_EQ(!Container::IsDesiredRatio(c.width, c.height), c.letterBox) << c.width << "x" << c.height;
    EXPECT_NEAR(DynamicScreen::OrthographicSizeFor(c.width, c.height), c.halfHeight, 0.01f)
        << c.width << "x" << c.height;
  }
}

TEST(ScreenFitTest, TheResolutionStepCapsTheHeightAt1024) {
  struct Case {
    int width, height, cappedWidth, cappedHeight;
  };
  // The width shrinks in proportion and is cut to a whole number: 1080 * 1024 / 2340 = 472.6
  // becomes 472. A height of exactly 1024 is left alone.
  for (const Case c : {Case{1080, 2340, 472, 1024}, Case{720, 960, 720, 960}, Case{720, 1280, 576, 1024},
                       Case{600, 1024, 600, 1024}}) {
    const Vellmora::SetupResolution::Size s = Vellmora::SetupResolution::Resolution(c.width, c.height);
    EXPECT_EQ(s.width, c.cappedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(s.height, c.cappedHeight) << c.width << "x" << c.height;
  }
}

class DynamicScreenTest : public ::testing::Test {
 protected:
  void Boot(int width, int height) {
    engine::RuntimeOptions o;
    o.dataDir = dir_.str();
    o.screenWidth = width;
    o.screenHeight = height;
    runtime_ = std::make_unique<engine::Runtime>(o);
  }
  testsupport::TempDir dir_;
  // Declared after dir_, so the runtime is destroyed first, while its data folder still exists.
  std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(DynamicScreenTest, SizesItsCameraAndShowsItAFrameLater) {
  Boot(1080, 2340);
  auto* go = engine::GameObject::Create("Main Camera");
  auto* camera = go->AddComponent<engine::Camera>();
  // The camera has to be on the object already, because it is sized and disabled while this
  // component is being added.
  go->AddComponent<DynamicScreen>();
  EXPECT_NEAR(camera->orthographicSize(), 780.0f, 0.01f);
  EXPECT_FALSE(camera->enabled());
  runtime_->StepFrames(2, 1.0 / 60.0);
  EXPECT_TRUE(camera->enabled());
}

TEST_F(DynamicScreenTest, WithoutACameraItLogsAndLeavesTheObjectAlone) {
  Boot(720, 1280);
  auto* go = engine::GameObject::Create("NoCamera");
  EXPECT_NE(go->AddComponent<DynamicScreen>(), nullptr);
  runtime_->StepFrames(2, 1.0 / 60.0);
  EXPECT_EQ(go->GetComponent<engine::Camera>(), nullptr);
}

}  // namespace
