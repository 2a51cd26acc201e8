// Window events become screen-pixel input (origin bottom-left), letterbox included.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "tests/engine/input/InputFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

using SdlInputTest = inputtest::InputFixture;

// Coordinates are window pixels from the top left. The last argument names the source device,
// which is how SDL marks mouse events it made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards, not as
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A non-zero repeat marks the events SDL sends while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode k, int repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}

struct MapCase {
  const char* name;
  engine::Rect viewport;  // empty: whole window
  Vector2 window;
  Vector2 screen;
};

// In the half-size window each window pixel covers two screen pixels, so (90, 160) becomes x 180
// and y 1280 - 320 = 960. A point in the bar is not clamped: x 70 lies 70 left of the game and
// maps to -70.
TEST_F(SdlInputTest, WindowPointsMapToScreenPixelsFromTheBottomLeft) {
  engine::Screen::SetSize(720, 1280);
  // A 1000 x 1280 window showing the 720 x 1280 game between bars 140 wide.
  const MapCase cases[] = {
      {"whole window, top-left corner", {}, {0, 0}, {0, 1280}},
      {"letterboxed, top-left of the game", {140, 0, 720, 1280}, {140, 0}, {0, 1280}},
      {"letterboxed, centre", {140, 0, 720, 1280}, {500, 640}, {360, 640}},
      {"letterboxed, in the bar", {140, 0, 720, 1280}, {70, 1280}, {-70, 0}},
      {"half-size window", {0, 0, 360, 640}, {90, 160}, {180, 960}},
  };
  for (const MapCase& mc : cases) {
    SCOPED_TRACE(mc.name);
    // A new mapper for each case keeps the viewport of one case from leaking into the next.
    engine::SdlInput sdl(*input_, 720, 1280);
    if (mc.viewport.width > 0) sdl.SetViewport(mc.viewport);
    Vector2 got = sdl.MapWindowPoint(mc.window);
    EXPECT_NEAR(got.x, mc.screen.x, 1e-3f);
    EXPECT_NEAR(got.y, mc.screen.y, 1e-3f);
  }
}

TEST_F(SdlInputTest, MouseFingersAndBackKeyReachTheInputState) {
  engine::SdlInput sdl(*input_, 720, 1280);
  // 1180 from the top of a 1280 high window is 100 from the bottom, hence the position (100, 100)
  // below.
  EXPECT_TRUE(sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 1180)));
  // The touch itself arrives as a finger event, so taking its mouse copy as well would count it
  // twice. The false result says the event was not used.
  EXPECT_FALSE(sdl.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 1180, SDL_TOUCH_MOUSEID)))
      << "SDL's copy of a touch";
  EXPECT_TRUE(sdl.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK)));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(100, 100));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  sdl.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 1180));
  sdl.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK, 1));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "key repeat is not a new press";

  // SDL ids can be any number, so fingers get small ids in order of arrival. The first lands at x
  // 0.5 * 720 = 360 and y (1 - 0.25) * 1280 = 960.
  sdl.Handle(Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f));
  sdl.Handle(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId(), 0) << "small ids, not SDL's";
  EXPECT_EQ(Input::GetTouch(1).fingerId(), 1);
  EXPECT_EQ(Input::GetTouch(0).position(), Vector2(360, 960));
  sdl.Handle(Finger(SDL_FINGERUP, 987654321, 0.5f, 0.25f));
  // The new finger takes over id 0 but comes second in the list, behind the finger that stayed
  // down. After two frames the lifted touch is no longer listed.
  sdl.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  Frame();
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId(), 0) << "a lifted finger's id is reused";
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
  engine::SdlInput sdl(*input_, 720, 1280);
  sdl.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No finger-up event is sent; losing focus alone must end the touch and release the mouse button
  // it was driving.
  EXPECT_TRUE(sdl.Handle(focus));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase(), engine::TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
