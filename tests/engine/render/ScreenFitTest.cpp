#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/ScreenFit.h"

namespace {

using namespace engine;

struct FitCase {
  int w, h;
  SDL_Rect expected;
};

TEST(RenderScreenFit, DesignFitsTheOutputWithCentredBars) {
  const FitCase cases[] = {
      {450, 800, {0, 0, 450, 800}},      // the default window: exact
      {900, 1600, {0, 0, 900, 1600}},    // high-DPI drawable of that window
      {800, 800, {175, 0, 450, 800}},    // wide: bars left and right
      {450, 1000, {0, 100, 450, 800}},   // tall: bars above and below
      {1080, 2340, {0, 210, 1080, 1920}},
      {1, 1, {0, 0, 1, 1}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const SDL_Rect r = ScreenFit::Fit(c.w, c.h);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
  }
}

TEST(RenderScreenFit, WindowPointsMapToScreenPixelsFromTheBottomLeft) {
  // A 400 x 400 point window on a 2x display: 800 x 800 pixels, game area 450 x 800 at x 175.
  ScreenFit::SetWindowMapping(2.0f, 2.0f, SDL_Rect{175, 0, 450, 800});
  const Vector2 topLeftOfGame = ScreenFit::WindowToScreenPoint({87.5f, 0.0f});
  EXPECT_NEAR(topLeftOfGame.x, 0.0f, 1e-3f);
  EXPECT_NEAR(topLeftOfGame.y, 800.0f, 1e-3f);
  const Vector2 centre = ScreenFit::WindowToScreenPoint({200.0f, 200.0f});
  EXPECT_NEAR(centre.x, 225.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 400.0f, 1e-3f);
  const Vector2 back = ScreenFit::ScreenToWindowPoint(centre);
  EXPECT_NEAR(back.x, 200.0f, 1e-3f);
  EXPECT_NEAR(back.y, 200.0f, 1e-3f);
  EXPECT_FALSE(ScreenFit::IsOnScreen({10.0f, 200.0f}));  // on the left bar
  EXPECT_TRUE(ScreenFit::IsOnScreen({200.0f, 200.0f}));
  ScreenFit::ClearWindowMapping();
  Screen::SetSize(720, 1280);
  EXPECT_EQ(ScreenFit::WindowToScreenPoint({10, 0}).y, 1280.0f);
}

}  // namespace
