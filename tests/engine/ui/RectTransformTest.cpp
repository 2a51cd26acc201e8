/*
 * Checks how a rectangle's size and place come out of its anchors, pivot, size delta and anchored
 * position, and how a canvas scales to the screen. Most tests build a small tree with Node, set
 * the layout values and compare local rectangles, world corners or positions with results worked
 * out by hand. Parents at the root have their pivot on the world origin unless a test moves them,
 * so a centred 400 x 200 parent spans -200 to 200 and -100 to 100. The canvas test also changes
 * the global screen size and has to put it back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/RuntimeFixture.h"

namespace {

using namespace engine;
using UiRectTransform = testsupport::RuntimeFixture;

// Layout values come from float arithmetic, so they are compared within a thousandth of a unit.
void ExpectRect(const Rect& r, const Rect& e) {
  EXPECT_NEAR(r.x, e.x, 1e-3f);
  EXPECT_NEAR(r.y, e.y, 1e-3f);
  EXPECT_NEAR(r.width, e.width, 1e-3f);
  EXPECT_NEAR(r.height, e.height, 1e-3f);
}

void ExpectVec(Vector2 v, Vector2 e) {
  EXPECT_NEAR(v.x, e.x, 1e-3f);
  EXPECT_NEAR(v.y, e.y, 1e-3f);
}

// Anchors and pivot are left at their defaults, which are the centre; a null parent makes a root
// object. Tests that need other anchors set them afterwards.
RectTransform* Node(Transform* parent, Vector2 size = {100, 100}) {
  GameObject* go = GameObject::Create("node", parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->set_sizeDelta(size);
  return rt;
}

// A 400 x 200 parent; each child set up from anchors, pivot, size delta and anchored position.
struct LayoutCase {
  const char* name;
  Vector2 parentPivot;
  // The size is the span between the anchors plus sizeDelta, so a negative sizeDelta on stretched
  // anchors leaves margins.
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Rect rect;      // expected, local to the child's pivot
  Vector2 local;  // expected Transform localPosition
};

// In "top_bar" the anchors span 400 x 0, so sizeDelta (0, 60) gives 400 x 60, and a pivot at the
// top puts the rectangle's y at -60. The parent's top is at 100, and the anchored -10 brings the
// local y to 90. In "left_half_column" the span is 200 wide, less 10 is 190. The anchored position
// counts from the point at the pivot's fraction between the anchors, here the left one at -200.
const LayoutCase kLayoutCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}},
    {"bottom_left_corner", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0, 100, 50}, {-190, -80}},
    {"stretched_with_margins", {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {0, 0}},
    {"top_bar", {0.5f, 0.5f}, {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, -10}, {-200, -60, 400, 60}, {0, 90}},
    {"right_edge", {0.5f, 0.5f}, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {80, 80}, {-5, 0}, {-80, -40, 80, 80}, {195, 0}},
    {"parent_pivot_bottom_left", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {5, 0}, {-5, -5, 10, 10}, {205, 100}},
    {"left_half_column", {0.5f, 0.5f}, {0, 0}, {0.5f, 1}, {0, 0.5f}, {-10, 0}, {0, 0}, {0, -100, 190, 200}, {-200, 0}},
};

TEST_F(UiRectTransform, AnchorsPivotSizeAndPositionGiveTheRectangle) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    RectTransform* parent = Node(nullptr, {400, 200});
    parent->set_pivot(c.parentPivot);
    RectTransform* rt = Node(parent->transform());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_sizeDelta(c.sizeDelta);
    rt->set_anchoredPosition(c.anchored);
    ExpectRect(rt->rect(), c.rect);
    const Vector3 lp = rt->transform()->localPosition();
    ExpectVec({lp.x, lp.y}, c.local);
    // Reading the anchored position back must give what was set, although the local position
    // differs from it whenever the anchor point is away from the parent's pivot.
    ExpectVec(rt->anchoredPosition(), c.anchored);
  }
}

struct OffsetCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot;
  Vector2 offsetMin, offsetMax;
  Vector2 sizeDelta, anchored;  // expected
};

// The size delta is offsetMax - offsetMin, and the anchored position is offsetMin plus the pivot's
// share of that size. For "stretched_insets", x gives -30 - 10 = -40 and 10 + 0.5 * -40 = -10.
TEST_F(UiRectTransform, OffsetsAreEdgesFromTheAnchors) {
  const OffsetCase cases[] = {
      {"stretched_insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, {-40, -60}, {-10, -10}},
      {"point_anchor_box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-50, -10}, {50, 10}, {100, 20}, {-50, -10}},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* parent = Node(nullptr, {400, 200});
    RectTransform* rt = Node(parent->transform());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_offsetMin(c.offsetMin);
    rt->set_offsetMax(c.offsetMax);
    ExpectVec(rt->sizeDelta(), c.sizeDelta);
    ExpectVec(rt->anchoredPosition(), c.anchored);
    // Setting one offset must leave the opposite edge where it was: offsetMin was set first and
    // still has to read the same after offsetMax.
    ExpectVec(rt->offsetMin(), c.offsetMin);
    ExpectVec(rt->offsetMax(), c.offsetMax);
  }
}

TEST_F(UiRectTransform, EdgeInsetsAndSizesFollowTheParent) {
  RectTransform* parent = Node(nullptr, {400, 200});
  RectTransform* rt = Node(parent->transform());
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 100);
  // Corners run clockwise from the bottom left: 0 bottom-left, 1 top-left, 2 top-right, 3
  // bottom-right.
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  ExpectVec(corners[1], {-180, 90});   // top-left: 20 from the left, 10 from the top
  ExpectVec(corners[3], {-80, 40});    // bottom-right
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  EXPECT_NEAR(rt->rect().width, 150, 1e-3f);
  // The anchors now span the parent's full width of 400, so a width of 150 needs a size delta of
  // 150 - 400 = -250.
  EXPECT_NEAR(rt->sizeDelta().x, -250, 1e-3f);
}

TEST_F(UiRectTransform, ChildrenFollowWhenTheParentResizes) {
  RectTransform* parent = Node(nullptr, {400, 200});
  RectTransform* corner = Node(parent->transform(), {50, 50});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->set_pivot({1, 1});
  corner->set_anchoredPosition({-10, -10});
  RectTransform* fill = Node(parent->transform(), {-20, -20});
  fill->SetAnchors({0, 0}, {1, 1});
  RectTransform* inner = Node(fill->transform(), {10, 10});
  inner->SetAnchors({0, 0}, {0, 0});
  inner->set_anchoredPosition({5, 5});
  // The parent is resized only after the children are set up, so the checks below see whether they
  // follow without being touched again.
  parent->set_sizeDelta({600, 300});
  Vector3 c[4];
  corner->GetWorldCorners(c);
  ExpectVec(c[2], {290, 140});  // still 10 in from the top-right corner
  // Stretched over 600 x 300 with a size delta of -20 each way, it keeps a margin of 10 on every
  // side.
  ExpectRect(fill->rect(), {-290, -140, 580, 280});
  inner->GetWorldCorners(c);
  ExpectVec(c[0], {-290, -140});  // fill's bottom-left, then the 5-unit offset minus half its size
  ExpectVec(corner->anchoredPosition(), {-10, -10});
  // Moving the parent's pivot moves its rectangle, and the children with it.
  parent->set_pivot({0, 0});
  // With its pivot at the bottom left, the parent's rectangle goes from starting at (-300, -150)
  // to starting at (0, 0). The corner moves by the same (300, 150), from (290, 140) to (590, 290).
  corner->GetWorldCorners(c);
  ExpectVec(c[2], {590, 290});
}

TEST_F(UiRectTransform, LocalPositionAndAnchoredPositionAreOneValue) {
  RectTransform* parent = Node(nullptr, {400, 200});
  RectTransform* rt = Node(parent->transform());
  rt->SetAnchors({0, 0}, {0, 0});
  // The anchor is the parent's bottom-left corner at (-200, -100), so this local position is (50,
  // 50) away from it.
  rt->transform()->set_localPosition({-150, -50, 3});
  ExpectVec(rt->anchoredPosition(), {50, 50});
  EXPECT_EQ(rt->anchoredPosition3D().z, 3);
  rt->set_anchoredPosition({0, 0});
  // The two-dimensional setter must leave z alone: the 3 set through the local position is still
  // there.
  EXPECT_EQ(rt->transform()->localPosition(), Vector3(-200, -100, 3));
}

struct ReparentCase {
  bool worldPositionStays;
  Vector2 anchored;  // expected under the new parent
  Vector2 world;
};

TEST_F(UiRectTransform, ReparentingKeepsAnchoredOrWorldPositionAsAsked) {
  // The top edge of a is at -300 + 300 = 0, so the child starts at world y -20. The top of b is at
  // 100. Keeping the anchored -20 moves the child to world y 80; keeping the world position needs
  // an anchored y of -20 - 100 = -120.
  const ReparentCase cases[] = {{false, {0, -20}, {0, 80}}, {true, {0, -120}, {0, -20}}};
  for (const ReparentCase& c : cases) {
    SCOPED_TRACE(c.worldPositionStays);
    Restart();
    RectTransform* a = Node(nullptr, {400, 600});
    a->transform()->set_position({0, -300, 0});
    RectTransform* b = Node(nullptr, {400, 200});
    RectTransform* child = Node(a->transform(), {50, 40});
    child->SetAnchors({0.5f, 1}, {0.5f, 1});
    child->set_pivot({0.5f, 1});
    child->set_anchoredPosition({0, -20});
    child->transform()->SetParent(b->transform(), c.worldPositionStays);
    ExpectVec(child->anchoredPosition(), c.anchored);
    const Vector3 w = child->transform()->position();
    ExpectVec({w.x, w.y}, c.world);
  }
}

TEST_F(UiRectTransform, TemplateAnchoredToAnEdgeLandsOnThatEdgeOfItsParent) {
  RectTransform* parent = Node(nullptr, {720, 1280});
  // The template sets its anchors without knowing its parent; the edge they refer to is settled by
  // the parent given to Instantiate.
  Template bar = [](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->set_pivot({0.5f, 1});
    rt->set_sizeDelta({0, 120});
    rt->set_anchoredPosition({0, 0});
    GameObject* label = GameObject::Create("label", root.transform());
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->Stretch();
  };
  GameObject* go = Instantiate(bar, parent->transform());
  auto* rt = go->GetComponent<RectTransform>();
  Vector3 c[4];
  rt->GetWorldCorners(c);
  // The parent's top edge is at 640 and the bar hangs down from it by 120, so its bottom is at
  // 520.
  ExpectVec(c[1], {-360, 640});
  ExpectVec(c[3], {360, 520});
  auto* label = go->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>();
  // The label is stretched over the bar, so it takes the bar's 720 x 120 around its own centred
  // pivot.
  ExpectRect(label->rect(), {-360, -60, 720, 120});
}

struct CanvasCase {
  int w, h;
  Vector2 size;
  float scale;
};

TEST_F(UiRectTransform, CanvasIsTheScreenInDesignUnits) {
  // The scale is the smaller of width / 720 and height / 1280, and the canvas size is the screen
  // divided by it. 1536 x 2048 gives 2.13 and 1.6, so 1.6 is used and the canvas is 960 x 1280:
  // the design fits whole and the spare room goes to the other axis.
  const CanvasCase cases[] = {
      {720, 1280, {720, 1280}, 1.0f},
      {1080, 1920, {720, 1280}, 1.5f},
      {1080, 2340, {720, 1560}, 1.5f},
      {1536, 2048, {960, 1280}, 1.6f},
      {450, 800, {720, 1280}, 0.625f},
  };
  GameObject* go = GameObject::Create("Canvas");
  auto* canvas = go->AddComponent<Canvas>();
  RectTransform* top = Node(go->transform(), {100, 50});
  top->SetAnchors({0.5f, 1}, {0.5f, 1});
  top->set_pivot({0.5f, 1});
  for (const CanvasCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    // The layout is brought up to date by hand because no frame runs between the size change and
    // the checks.
    canvas->UpdateLayout();
    ExpectVec(canvas->rectTransform()->rect().size(), c.size);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The top-anchored child stays on the top edge, in screen pixels too.
    Vector3 corners[4];
    top->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, c.size.y * 0.5f, 1e-3f);
    EXPECT_NEAR(canvas->WorldToScreenPoint({corners[1].x, corners[1].y}).y, static_cast<float>(c.h), 1e-2f);
    // Screen pixels count from the bottom-left corner, while the canvas has its origin in the
    // middle, so pixel (0, 0) is half the canvas size to the left and down.
    ExpectVec(canvas->ScreenToWorldPoint({0, 0}), {-c.size.x * 0.5f, -c.size.y * 0.5f});
  }
  // The screen size is global and would otherwise carry over from the last case into later tests.
  Screen::SetSize(720, 1280);
}

}  // namespace
