// Ray casts keep what they can between casts (rectangles, the RectTransform
// of each graphic and canvas); whatever changes between two casts must be
// seen by the second.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTestFixture.h"

namespace {

using namespace engine;
using UiRaycastChanges = uitest::UiFixture;
using uitest::Box;
using uitest::Screen;

// Where every case casts: off the exact centre, so that an empty rectangle
// left at a parent's origin is not hit.
constexpr Vector2 kPoint{10, 10};

// The scene of every case: a big "bottom" image, over it a "top" button
// inside the "holder" box, an empty "elsewhere" box off to the side and an
// empty "small" box at the centre.
struct Scene {
  Canvas* canvas = nullptr;
  RectTransform* bottom = nullptr;
  RectTransform* holder = nullptr;
  RectTransform* top = nullptr;
  RectTransform* elsewhere = nullptr;
  RectTransform* small = nullptr;
};

RectTransform* ImageBox(Transform* parent, Vector2 pos, Vector2 size, const char* name) {
  RectTransform* rt = Box(parent, pos, size, name);
  rt->gameObject()->AddComponent<Image>();
  return rt;
}

struct ChangeCase {
  const char* name;
  // Set up before the first cast (may be empty).
  std::function<void(Scene&)> before;
  std::function<void(Scene&)> change;
  // The object hit at kPoint before and after the change ("" for none).
  const char* first;
  const char* second;
};

std::vector<ChangeCase> ChangeCases() {
  auto none = [](Scene&) {};
  return {
      {"nothing_changes", none, none, "top", "top"},
      {"image_disabled", none, [](Scene& s) { s.top->GetComponent<Image>()->set_enabled(false); }, "top",
       "bottom"},
      {"image_enabled", [](Scene& s) { s.top->GetComponent<Image>()->set_enabled(false); },
       [](Scene& s) { s.top->GetComponent<Image>()->set_enabled(true); }, "bottom", "top"},
      {"ray_target_off", none, [](Scene& s) { s.top->GetComponent<Image>()->set_raycastTarget(false); },
       "top", "bottom"},
      {"object_deactivated", none, [](Scene& s) { s.top->gameObject()->SetActive(false); }, "top", "bottom"},
      {"holder_deactivated", none, [](Scene& s) { s.holder->gameObject()->SetActive(false); }, "top",
       "bottom"},
      {"holder_activated", [](Scene& s) { s.holder->gameObject()->SetActive(false); },
       [](Scene& s) { s.holder->gameObject()->SetActive(true); }, "bottom", "top"},
      {"moved_away", none,
       [](Scene& s) {
         s.top->set_anchoredPosition({250, 0});
       },
       "top", "bottom"},
      {"moved_back",
       [](Scene& s) {
         s.top->set_anchoredPosition({250, 0});
       },
       [](Scene& s) {
         s.top->set_anchoredPosition({0, 0});
       },
       "bottom", "top"},
      {"holder_moved_away", none,
       [](Scene& s) {
         s.holder->transform()->set_localPosition({0, 500, 0});
       },
       "top", "bottom"},
      {"shrunk_off_the_point", none,
       [](Scene& s) {
         s.top->set_sizeDelta({10, 10});
       },
       "top", "bottom"},
      // The anchored position stays, the rectangle swings round it onto the point.
      {"pivot_moves_the_rectangle",
       [](Scene& s) {
         s.top->set_anchoredPosition({-60, 0});
       },
       [](Scene& s) {
         s.top->set_pivot({0.0f, 0.5f});
       },
       "bottom", "top"},
      // A child stretched over the holder follows the holder's size.
      {"stretched_follows_its_parent", [](Scene& s) { s.top->Stretch(); },
       [](Scene& s) {
         s.holder->set_sizeDelta({10, 10});
       },
       "top", "bottom"},
      {"stretched_follows_new_anchors", [](Scene& s) { s.top->Stretch(); },
       [](Scene& s) {
         s.top->SetAnchors({0.9f, 0.9f}, {1.0f, 1.0f});
       },
       "top", "bottom"},
      {"reparented_elsewhere", none,
       [](Scene& s) { s.top->transform()->SetParent(s.elsewhere->transform(), false); }, "top", "bottom"},
      {"reparented_here", [](Scene& s) { s.top->transform()->SetParent(s.elsewhere->transform(), false); },
       [](Scene& s) { s.top->transform()->SetParent(s.holder->transform(), false); }, "bottom", "top"},
      {"stretched_reparented_into_a_smaller_box", [](Scene& s) { s.top->Stretch(); },
       [](Scene& s) { s.top->transform()->SetParent(s.small->transform(), false); }, "top", "bottom"},
      {"sibling_order_changed", [](Scene& s) { s.holder->transform()->SetAsFirstSibling(); },
       [](Scene& s) { s.holder->transform()->SetAsLastSibling(); }, "bottom", "top"},
      {"destroyed", none, [](Scene& s) { DestroyImmediate(s.top->gameObject()); }, "top", "bottom"},
      {"bottom_destroyed_with_top_off", [](Scene& s) { s.top->gameObject()->SetActive(false); },
       [](Scene& s) { DestroyImmediate(s.bottom->gameObject()); }, "bottom", ""},
      // Its stretched child measured against the holder's rectangle until it goes.
      {"parent_rectangle_removed", [](Scene& s) { s.top->Stretch(); },
       [](Scene& s) { DestroyImmediate(s.holder); }, "top", "bottom"},
      {"group_stops_blocking", none,
       [](Scene& s) { s.holder->gameObject()->AddComponent<CanvasGroup>()->set_blocksRaycasts(false); },
       "top", "bottom"},
      {"mask_moved_off_the_point",
       [](Scene& s) {
         s.holder->gameObject()->AddComponent<RectMask2D>();
         s.top->set_sizeDelta({300, 300});
       },
       [](Scene& s) {
         s.holder->set_sizeDelta({10, 10});
         s.holder->set_anchoredPosition({100, 100});
       },
       "top", "bottom"},
      {"canvas_disabled", none, [](Scene& s) { s.canvas->set_enabled(false); }, "top", ""},
  };
}

TEST_F(UiRaycastChanges, WhatChangesBetweenTwoCastsIsSeen) {
  for (const ChangeCase& c : ChangeCases()) {
    SCOPED_TRACE(c.name);
    Reset();
    Scene s;
    s.canvas = MakeCanvas();
    Transform* root = s.canvas->transform();
    s.bottom = ImageBox(root, {0, 0}, {400, 400}, "bottom");
    s.holder = Box(root, {0, 0}, {200, 200}, "holder");
    s.top = ImageBox(s.holder->transform(), {0, 0}, {100, 100}, "top");
    s.top->gameObject()->AddComponent<Button>();
    s.elsewhere = Box(root, {250, 500}, {100, 100}, "elsewhere");
    s.small = Box(root, {0, 0}, {10, 10}, "small");
    c.before(s);
    auto cast = [&]() -> std::string {
      GameObject* hit = raycaster_.RaycastUi(Screen(kPoint));
      return hit != nullptr ? hit->name() : "";
    };
    EXPECT_EQ(cast(), c.first);
    c.change(s);
    EXPECT_EQ(cast(), c.second);
    // And again after a frame (deferred work, layouts done).
    Frames(1);
    EXPECT_EQ(cast(), c.second);
  }
}

// The thrower's question, asked every frame while the finger is held: the
// answer follows the UI under the finger as it changes.
TEST_F(UiRaycastChanges, PointerOverUiFollowsTheUiWhileTheFingerIsHeld) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = ImageBox(canvas->transform(), {0, 0}, {200, 200}, "panel");
  pointer_.Press(Screen({0, 0}));
  Frames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  panel->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  panel->gameObject()->SetActive(true);
  panel->set_anchoredPosition({0, 300});
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  pointer_.MoveTo(Screen({0, 300}));
  Frames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  pointer_.Release();
  Frames(2);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

}  // namespace
