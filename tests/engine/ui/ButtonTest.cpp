/*
 * Plays taps and presses against buttons on canvases and checks which button gets the click and
 * how it is tinted. Each test builds a canvas, puts buttons on it with MakeButton, then drives the
 * pointer through the fixture and reads the counters that the click listeners raise. Positions are
 * measured from the middle of the screen with y upwards, and Screen turns them into pointer
 * positions where a test moves the pointer itself. Input and tints take effect as frames run, so
 * frames must pass between a pointer change and its check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestFixture.h"

namespace {

using namespace engine;
using UiButton = uitest::UiFixture;
using uitest::Box;
using uitest::Screen;

// An image with a button, counting clicks.
Button* MakeButton(Transform* parent, Vector2 pos, Vector2 size, int& clicks, const char* name = "button") {
  RectTransform* rt = uitest::Box(parent, pos, size, name);
  rt->gameObject()->AddComponent<Image>();
  auto* b = rt->gameObject()->AddComponent<Button>();
  // The counter is held by reference, so it has to outlive every click the button can still
  // receive.
  b->onClick().AddListener([&clicks] { ++clicks; });
  return b;
}

TEST_F(UiButton, TapOnTheButtonClicksItOnce) {
  Canvas* canvas = MakeCanvas();
  int clicks = 0;
  // The button covers x 0 to 200 and y 160 to 240, so the taps below miss by 20 above and by 5 on
  // the left, and the last one lands 5 inside both edges.
  MakeButton(canvas->transform(), {100, 200}, {200, 80}, clicks);
  Tap({100, 200});
  EXPECT_EQ(clicks, 1);
  Tap({100, 260});  // above it
  EXPECT_EQ(clicks, 1);
  Tap({-5, 200});  // just left of it
  EXPECT_EQ(clicks, 1);
  Tap({195, 165});  // inside, near the lower-right corner
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiButton, ACanvasInstallsTheRaycasterWhenTheHostDidNot) {
  // The raycaster has to be cleared before the canvas is made, since it is making the canvas that
  // puts the shared one in place.
  EventSystem::SetUiRaycaster(nullptr);
  Canvas* canvas = MakeCanvas();
  EXPECT_EQ(EventSystem::uiRaycaster(), &CanvasRaycaster::Shared());
  int clicks = 0;
  MakeButton(canvas->transform(), {0, 0}, {200, 80}, clicks);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, PressThenReleaseElsewhereDoesNotClick) {
  Canvas* canvas = MakeCanvas();
  int clicks = 0;
  MakeButton(canvas->transform(), {0, 0}, {200, 80}, clicks);
  pointer_.Press(Screen({0, 0}));
  Frames(1);
  pointer_.MoveTo(Screen({0, 300}));
  // A frame runs between press, move and release so that each is handled as its own step; the
  // release then comes at y 300, far above the button's top edge at 40.
  Frames(1);
  pointer_.Release();
  Frames(2);
  EXPECT_EQ(clicks, 0);
}

// Two buttons where `top` lies over `bottom`; each case changes something and
// says which of them (if any) a tap on the overlap reaches.
struct BlockCase {
  const char* name;
  std::function<void(Button* top, Button* bottom, GameObject* group)> change;
  int topClicks, bottomClicks;
};

// Being not interactable and not blocking differ in what happens underneath: a button that is not
// interactable still stops the ray, so neither button clicks, while one that does not block is
// passed over and the bottom button clicks.
std::vector<BlockCase> BlockCases() {
  return {
      {"topmost_takes_it", [](Button*, Button*, GameObject*) {}, 1, 0},
      {"group_not_interactable_swallows",
       [](Button*, Button*, GameObject* g) { g->AddComponent<CanvasGroup>()->set_interactable(false); }, 0, 0},
      {"group_not_blocking_lets_rays_through",
       [](Button*, Button*, GameObject* g) { g->AddComponent<CanvasGroup>()->set_blocksRaycasts(false); }, 0, 1},
      {"inner_group_ignoring_parents_restores",
       [](Button* top, Button*, GameObject* g) {
         // The outer group alone would silence the top button, as in the swallowing case above;
         // the inner group cuts that inheritance, so the click arrives.
         g->AddComponent<CanvasGroup>()->set_interactable(false);
         top->gameObject()->AddComponent<CanvasGroup>()->set_ignoreParentGroups(true);
       },
       1, 0},
      {"disabled_group_does_nothing",
       [](Button*, Button*, GameObject* g) {
         // The same setting that swallows the tap elsewhere must have no effect once the component
         // is disabled.
         auto* cg = g->AddComponent<CanvasGroup>();
         cg->set_interactable(false);
         cg->set_enabled(false);
       },
       1, 0},
      {"not_interactable_button_swallows", [](Button* top, Button*, GameObject*) { top->set_interactable(false); }, 0, 0},
      {"no_ray_target_passes_through",
       [](Button* top, Button*, GameObject*) { top->GetComponent<Image>()->set_raycastTarget(false); }, 0, 1},
      {"inactive_button_is_not_there", [](Button* top, Button*, GameObject*) { top->gameObject()->SetActive(false); }, 0, 1},
      {"later_sibling_draws_over",
       [](Button*, Button* bottom, GameObject*) { bottom->transform()->SetAsLastSibling(); }, 0, 1},
  };
}

TEST_F(UiButton, CanvasGroupsAndRayTargetsDecideWhatATapReaches) {
  for (const BlockCase& c : BlockCases()) {
    SCOPED_TRACE(c.name);
    // Every case changes the scene in its own way, so each starts from an empty one with fresh
    // counters.
    Reset();
    Canvas* canvas = MakeCanvas();
    int bottomClicks = 0, topClicks = 0;
    Button* bottom = MakeButton(canvas->transform(), {0, 0}, {300, 300}, bottomClicks, "bottom");
    // The group box covers the whole canvas but has no image, so it catches no taps itself;
    // otherwise the cases that expect the bottom button to click would fail.
    RectTransform* group = Box(canvas->transform(), {0, 0}, {720, 1280}, "group");
    Button* top = MakeButton(group->transform(), {0, 0}, {200, 200}, topClicks, "top");
    // The group's object sits above the bottom button in the hierarchy.
    c.change(top, bottom, group->gameObject());
    Tap({0, 0});
    EXPECT_EQ(topClicks, c.topClicks);
    EXPECT_EQ(bottomClicks, c.bottomClicks);
  }
}

TEST_F(UiButton, HigherSortingOrderCanvasIsOnTop) {
  Canvas* low = MakeCanvas("low");
  Canvas* high = MakeCanvas("high");
  // Both buttons cover the same spot, so only the order of the canvases can decide between them.
  high->set_sortingOrder(5);
  int lowClicks = 0, highClicks = 0;
  MakeButton(low->transform(), {0, 0}, {200, 200}, lowClicks);
  MakeButton(high->transform(), {0, 0}, {200, 200}, highClicks);
  // Created later but sorted first: still below the high canvas.
  high->transform()->SetAsFirstSibling();
  Tap({0, 0});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 0);
  EXPECT_TRUE(EventSystem::uiRaycaster() != nullptr);
}

TEST_F(UiButton, CameraCanvasHitsFollowTheCamera) {
  Camera* cam = MakeCamera();
  // The camera stands well off the origin, so a hit test that ignored its position would miss the
  // button. The tap is still given relative to the screen's middle.
  cam->transform()->set_position({1000, 0, -10});
  Canvas* canvas = MakeCanvas();
  canvas->set_renderMode(Canvas::RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(cam);
  int clicks = 0;
  MakeButton(canvas->transform(), {-200, 300}, {100, 100}, clicks);
  Tap({-200, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(canvas->transform()->position().x, 1000.0f, 1e-3f);
}

TEST_F(UiButton, PressTintsTheTargetGraphicUntilRelease) {
  Canvas* canvas = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton(canvas->transform(), {0, 0}, {200, 80}, clicks);
  Image* image = b->GetComponent<Image>();
  Frames(1);
  EXPECT_EQ(image->tint(), b->colors().normalColor);
  pointer_.Press(Screen({0, 0}));
  // The colours are compared exactly, so enough frames run for a gradual change of tint to have
  // finished.
  Frames(20);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(image->tint(), b->colors().pressedColor);
  EXPECT_EQ(image->color(), Color::white());  // the tint does not touch the colour set by game code
  pointer_.Release();
  Frames(20);
  EXPECT_EQ(image->tint(), b->colors().normalColor);
  EXPECT_EQ(clicks, 1);
  b->set_interactable(false);
  Frames(20);
  EXPECT_EQ(image->tint(), b->colors().disabledColor);
}

TEST_F(UiButton, ListenersMayRemoveThemselvesWhileCalled) {
  Canvas* canvas = MakeCanvas();
  int clicks = 0, once = 0;
  Button* b = MakeButton(canvas->transform(), {0, 0}, {200, 80}, clicks);
  int id = 0;
  // The listener reads id through a reference, because AddListener returns the value only after
  // the lambda has been made. It goes on using its captures after removing itself, so the event
  // must keep the running listener alive until the call returns.
  id = b->onClick().AddListener([&] {
    ++once;
    b->onClick().RemoveListener(id);
    b->onClick().AddListener([&] { clicks += 10; });
  });
  Tap({0, 0});
  EXPECT_EQ(once, 1);
  EXPECT_EQ(clicks, 1);  // the listener added during the call waits for the next click
  Tap({0, 0});
  EXPECT_EQ(once, 1);
  // The second tap adds 1 from the counting listener and 10 from the one added during the first
  // tap: 1 + 1 + 10 = 12.
  EXPECT_EQ(clicks, 12);
  // The counting listener and the added one remain; the one that removed itself is gone.
  EXPECT_EQ(b->onClick().listenerCount(), 2);
}

}  // namespace
