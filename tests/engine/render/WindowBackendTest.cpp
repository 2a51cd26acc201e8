#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RgbImage.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/WindowBackend.h"
#include "support/TempDir.h"

namespace {

using namespace engine;

// Needs a display (or SDL's offscreen video driver); skipped where there is none.
TEST(RenderWindow, DesignIsFittedInsideTheWindowWithBars) {
  std::string error;
  WindowOptions options;
  options.vsync = false;
  auto backend = WindowBackend::Create(options, &error);
  if (backend == nullptr) GTEST_SKIP() << "no window here: " << error;
  SDL_Window* window = backend->window();
  testsupport::TempDir dir;
  RuntimeOptions o;
  o.dataDir = dir.str();
  {
    Runtime rt(o);
    RenderSystem render(std::move(backend));
    rt.AddSystem(&render, RenderSystem::kOrder);
    GameObject::Create("cam")->AddComponent<Camera>()->set_backgroundColor(Color::Bytes(0, 200, 0));
    rt.Step(1.0 / 60.0);
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(static_cast<SdlRenderBackend&>(render.backend()).renderer(), &pw, &ph);
    // The default portrait window is the design's shape: no bars.
    EXPECT_EQ(Screen::width() * 800, Screen::height() * 450);
    EXPECT_EQ(Screen::height(), ph);
    SDL_SetWindowSize(window, 800, 800);
    SDL_PumpEvents();
    rt.Step(1.0 / 60.0);
    SDL_GetRendererOutputSize(static_cast<SdlRenderBackend&>(render.backend()).renderer(), &pw, &ph);
    const SDL_Rect fitted = ScreenFit::Fit(pw, ph);
    EXPECT_EQ(Screen::width(), fitted.w);
    EXPECT_EQ(Screen::height(), fitted.h);
    EXPECT_GT(fitted.x, 0);  // bars left and right
    RgbImage centre;
    ASSERT_TRUE(render.ReadPixels(Screen::width() / 2, Screen::height() / 2, 2, 2, centre));
    EXPECT_EQ(centre.Row(0)[1], 200);
    // A click at the window's centre is the screen's centre; one on a bar is off the game.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const Vector2 s = ScreenFit::WindowToScreenPoint({ww * 0.5f, wh * 0.5f});
    EXPECT_NEAR(s.x, Screen::width() * 0.5f, 1.0f);
    EXPECT_NEAR(s.y, Screen::height() * 0.5f, 1.0f);
    EXPECT_FALSE(ScreenFit::IsOnScreen({2.0f, wh * 0.5f}));
    rt.RemoveSystem(&render);
  }
  EXPECT_FALSE(ScreenFit::hasWindow());
  Screen::SetSize(720, 1280);
}

}  // namespace
