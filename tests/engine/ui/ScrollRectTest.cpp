/*
 * Exercises a scrolling viewport by sending simulated pointer drags through the event system and
 * reading where the content ends up. SetUp builds the viewport with its content before each test,
 * and Drag presses, moves in steps and may release, with a frame after each action. The content's
 * y is 0 at the top and 800 at the bottom, and the checks on clamping, gliding, springing back and
 * normalized positions rest on that range.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestFixture.h"

namespace {

using namespace engine;
using uitest::Box;
using uitest::Screen;

// A 300 x 400 viewport at the centre showing the top of a 1200-unit-tall content.
class UiScrollRect : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Build();
  }
  void Build() {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = Box(canvas->transform(), {0, 0}, {300, 400}, "viewport");
    view->gameObject()->AddComponent<Image>()->set_color(Color::gray());
    view->gameObject()->AddComponent<RectMask2D>();
    scroll_ = view->gameObject()->AddComponent<ScrollRect>();
    // The anchors set below stretch across the view, so a width of 0 means the full 300. The
    // height of 1200 less the view's 400 leaves 800 units to scroll.
    content_ = Box(view->transform(), {0, 0}, {0, 1200}, "content");
    content_->SetAnchors({0, 1}, {1, 1});
    content_->set_pivot({0.5f, 1});
    content_->set_anchoredPosition({0, 0});
    scroll_->set_content(content_);
    scroll_->set_horizontal(false);
  }
  float ContentY() { return content_->anchoredPosition().y; }
  // Drags in small steps, one frame each, then lets go (or not).
  void Drag(Vector2 from, Vector2 by, int steps, bool release = true) {
    pointer_.Press(Screen(from));
    // The press gets a frame of its own, so it is handled before the pointer starts to move.
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      pointer_.MoveTo(Screen(from + by * (static_cast<float>(i) / static_cast<float>(steps))));
      Frames(1);
    }
    if (release) {
      pointer_.Release();
      Frames(1);
    }
  }

  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
};

TEST_F(UiScrollRect, DraggingMovesTheContentWithThePointer) {
  scroll_->set_inertia(false);
  Drag({0, 0}, {40, 150}, 10, false);
  EXPECT_NEAR(ContentY(), 150.0f, 0.5f);
  EXPECT_NEAR(content_->anchoredPosition().x, 0.0f, 1e-3f);  // horizontal scrolling is off
  EXPECT_TRUE(scroll_->dragging());
  pointer_.Release();
  Frames(5);
  EXPECT_NEAR(ContentY(), 150.0f, 0.5f);
  EXPECT_FALSE(scroll_->dragging());
}

struct ClampCase {
  const char* name;
  float dragY;
  float expectedY;
};

TEST_F(UiScrollRect, ClampedContentStopsAtBothEnds) {
  // A drag of 300 lies inside the 0 to 800 range and is kept whole, while 2000 stops at 800 and
  // -300 at 0.
  const ClampCase cases[] = {{"past_the_top", -300, 0}, {"past_the_bottom", 2000, 800}, {"inside", 300, 300}};
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so the scene is made anew to start each from the top with no
    // leftover velocity.
    Reset();
    Build();
    scroll_->set_inertia(false);
    Drag({0, -150}, {0, c.dragY}, 20);
    Frames(10);
    EXPECT_NEAR(ContentY(), c.expectedY, 0.5f);
  }
}

TEST_F(UiScrollRect, ReleasedContentGlidesOnAndSlowsDown) {
  // Inertia is left on here. Five steps of 40 units, one per frame, give the content a speed to
  // carry on with after the release.
  Drag({0, -150}, {0, 200}, 5);
  const float atRelease = ContentY();
  EXPECT_GT(scroll_->velocity().y, 100.0f);
  Frames(1);
  const float speed1 = scroll_->velocity().y;
  Frames(10);
  EXPECT_GT(ContentY(), atRelease + 20.0f);
  EXPECT_LT(scroll_->velocity().y, speed1);
  // Long enough for the glide to end, with the speed at exactly zero and not merely small.
  Frames(600);
  EXPECT_EQ(scroll_->velocity().y, 0.0f);
  EXPECT_LE(ContentY(), 800.0f + 1e-3f);
  // A press stops a glide at once.
  Drag({0, -150}, {0, -120}, 4);
  pointer_.Press(Screen({0, 0}));
  Frames(2);
  EXPECT_EQ(scroll_->velocity().y, 0.0f);
  pointer_.Release();
  Frames(1);
}

TEST_F(UiScrollRect, ElasticContentOvershootsWithResistanceAndSpringsBack) {
  scroll_->set_movementType(ScrollRect::MovementType::Elastic);
  // The pointer is kept down, because letting go would start the spring back before the stretched
  // position is read.
  Drag({0, 100}, {0, -200}, 10, false);
  const float pulled = ContentY();
  EXPECT_LT(pulled, -10.0f);
  EXPECT_GT(pulled, -200.0f);  // it resists
  pointer_.Release();
  Frames(120);
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(UiScrollRect, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_NEAR(scroll_->normalizedPosition().y, 1.0f, 1e-3f);
  scroll_->set_normalizedPosition({0, 0});
  EXPECT_NEAR(ContentY(), 800.0f, 1e-3f);
  scroll_->set_normalizedPosition({0, 0.5f});
  EXPECT_NEAR(ContentY(), 400.0f, 1e-3f);
  int calls = 0;
  // The listener is added after the move to 0.5 and accepts only 0.75, so together with the count
  // of one it shows that just the last change is reported.
  scroll_->onValueChanged().AddListener([&](Vector2 p) {
    ++calls;
    EXPECT_NEAR(p.y, 0.75f, 1e-3f);
  });
  Frames(1);
  scroll_->set_normalizedPosition({0, 0.75f});
  Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(UiScrollRect, ContentSmallerThanTheViewStaysAtItsPivotEdge) {
  // Content 200 tall in a view of 400 has nothing to scroll, so even a drag of 150 must leave it
  // at 0.
  content_->set_sizeDelta({0, 200});
  scroll_->set_inertia(false);
  Drag({0, 0}, {0, 150}, 10);
  Frames(5);
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

}  // namespace
