// Pointer routing: UI handlers with a fake UI raycaster, and OnMouseDown on colliders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/input/UiRaycaster.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "tests/engine/input/InputFixture.h"

namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::PointerEventData;
using engine::Rect;
using engine::Vector2;

// UI elements as screen rectangles, topmost first.
struct FakeUi : engine::UiRaycaster {
  std::vector<std::pair<GameObject*, Rect>> elements;
  GameObject* RaycastUi(Vector2 p) override {
    for (auto& [go, r] : elements) {
      // The first match wins, so list order is stacking order. Inactive elements are passed over
      // and let the point through to whatever lies beneath.
      if (go->activeInHierarchy() && r.Contains(p)) return go;
    }
    return nullptr;
  }
};

// Handlers are components and cannot see the fixture, so they report through this pointer. It is
// set only between SetUp and TearDown of the fixture, and Note dereferences it unchecked.
std::vector<std::string>* g_sink = nullptr;
void Note(const engine::Component& c, const std::string& what) {
  g_sink->push_back(c.gameObject()->name() + " " + what);
}

// Logs which object heard what from which pointer: finger 0 on "a" gives "a down0", and the mouse
// on "b" gives "b down-1".
struct ButtonLike : engine::Behaviour,
                    engine::IPointerDownHandler,
                    engine::IPointerUpHandler,
                    engine::IPointerClickHandler {
  void OnPointerDown(const PointerEventData& d) override {
    Note(*this, "down" + std::to_string(d.pointerId()));
  }
  void OnPointerUp(const PointerEventData& d) override { Note(*this, "up" + std::to_string(d.pointerId())); }
  void OnPointerClick(const PointerEventData& d) override {
    // The press must belong to the object whose handler runs, even when the finger landed on a
    // child of it.
    EXPECT_EQ(d.pointerPress(), gameObject());
    Note(*this, "click" + std::to_string(d.pointerId()));
  }
};

struct DragLike : engine::Behaviour,
                  engine::IBeginDragHandler,
                  engine::IDragHandler,
                  engine::IEndDragHandler {
  void OnBeginDrag(const PointerEventData& d) override {
    // The press position stays where the finger went down, not where the threshold was crossed.
    // Tests that drag this component must therefore press at (100, 100).
    EXPECT_EQ(d.pressPosition(), Vector2(100, 100));
    Note(*this, "begin");
  }
  void OnDrag(const PointerEventData& d) override {
    // The movement since the last frame is logged as whole pixels, so going from x 112 to x 130
    // reads "drag18".
    Note(*this, "drag" + std::to_string(static_cast<int>(d.delta().x)));
  }
  void OnEndDrag(const PointerEventData&) override { Note(*this, "end"); }
};

// Overrides the mouse messages of Behaviour itself and needs no handler interface, unlike the two
// types above.
struct MouseLike : engine::Behaviour {
  void OnMouseDown() override { Note(*this, "mousedown"); }
  void OnMouseDrag() override { Note(*this, "mousedrag"); }
  void OnMouseUp() override { Note(*this, "mouseup"); }
};

class EventSystemTest : public inputtest::InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    g_sink = &log_;
    EventSystem::SetUiRaycaster(&ui_);
  }
  // The raycaster and the sink are reached through statics but point at members of this fixture,
  // so both are cleared before the members die.
  void TearDown() override {
    EventSystem::SetUiRaycaster(nullptr);
    g_sink = nullptr;
    InputFixture::TearDown();
  }
  // A child is created after its parent and so is hit before it. The parent link matters too,
  // because presses on a child without handlers are expected to reach the parent.
  GameObject* Element(const std::string& name, Rect r, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent != nullptr ? parent->transform() : nullptr);
    ui_.elements.insert(ui_.elements.begin(), {go, r});  // later elements lie on top
    return go;
  }
  // Empties the log while returning it, so each expectation covers just the messages since the
  // previous call.
  std::vector<std::string> Take() { return std::exchange(log_, {}); }

  FakeUi ui_;
  std::vector<std::string> log_;
};

using Strings = std::vector<std::string>;

// A path with a single point is a press and release on the spot.
struct ClickCase {
  const char* name;
  std::vector<Vector2> path;  // press at the first point, move through the rest, release at the last
  Strings expected;
};

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameElement) {
  GameObject* a = Element("a", {0, 0, 100, 100});
  Element("b", {200, 0, 100, 100})->AddComponent<ButtonLike>();
  a->AddComponent<ButtonLike>();
  Element("label", {10, 10, 30, 30}, a);  // a child without handlers, on top of a
  // In the second case the pointer goes from (50, 50) on "a" to (250, 50) on "b". "a" still gets
  // its up because it was pressed, but no click, and "b" hears nothing because the press was not
  // its own. Coming back to (60, 60) before the release restores the click.
  const ClickCase cases[] = {
      {"same element", {{50, 50}}, {"a down0", "a up0", "a click0"}},
      {"released over another", {{50, 50}, {250, 50}}, {"a down0", "a up0"}},
      {"left and came back", {{50, 50}, {250, 50}, {60, 60}}, {"a down0", "a up0", "a click0"}},
      {"pressed on a child", {{20, 20}}, {"a down0", "a up0", "a click0"}},
      {"child to parent counts as the same", {{20, 20}, {80, 80}}, {"a down0", "a up0", "a click0"}},
      {"pressed on nothing", {{500, 500}, {50, 50}}, {}},
  };
  // Every event gets a frame of its own, so the event system sees each point of the path. The
  // elements are shared by all cases, and Take keeps the messages apart.
  for (const ClickCase& cc : cases) {
    SCOPED_TRACE(cc.name);
    sim_.Press(cc.path.front());
    Frame();
    for (std::size_t i = 1; i < cc.path.size(); ++i) {
      sim_.MoveTo(cc.path[i]);
      Frame();
    }
    sim_.Release();
    Frame();
    EXPECT_EQ(Take(), cc.expected);
  }
}

TEST_F(EventSystemTest, CancelledTouchesAndDisabledHandlersDoNotClick) {
  GameObject* a = Element("a", {0, 0, 100, 100});
  auto* button = a->AddComponent<ButtonLike>();
  sim_.Press({50, 50});
  Frame();
  // A cancelled touch still sends the up, so a button does not stay pressed, but it never counts
  // as a click even though the finger is over the element.
  sim_.TouchCancel(0);
  Frame();
  EXPECT_EQ(Take(), (Strings{"a down0", "a up0"}));
  button->set_enabled(false);
  // A tap is a press and a release queued together, which are delivered in two successive frames.
  sim_.Tap({50, 50});
  Frames(2, 1.0 / 60.0);
  EXPECT_EQ(Take(), Strings{});
}

TEST_F(EventSystemTest, FingersAndTheMouseArePointersOfTheirOwn) {
  Element("a", {0, 0, 100, 100})->AddComponent<ButtonLike>();
  Element("b", {200, 0, 100, 100})->AddComponent<ButtonLike>();
  // The fingers overlap in time and lift in reverse order, so the clicks come out right only if
  // each pointer remembers its own press.
  sim_.TouchDown(0, {50, 50});
  sim_.TouchDown(1, {250, 50});
  Frame();
  sim_.TouchUp(1);
  Frame();
  sim_.TouchUp(0);
  Frame();
  EXPECT_EQ(Take(), (Strings{"a down0", "b down1", "b up1", "b click1", "a up0", "a click0"}));
  // The mouse reports as pointer -1, which keeps it apart from finger ids, which here start at 0.
  sim_.MouseDown({250, 50});
  Frame();
  sim_.MouseUp({250, 50});
  Frame();
  EXPECT_EQ(Take(), (Strings{"b down-1", "b up-1", "b click-1"}));
}

TEST_F(EventSystemTest, DraggingPastTheThresholdTakesThePressFromTheButton) {
  GameObject* scroll = Element("scroll", {0, 0, 400, 400});
  scroll->AddComponent<DragLike>();
  Element("button", {50, 50, 100, 100}, scroll)->AddComponent<ButtonLike>();
  // A small wobble stays a click.
  sim_.Press({100, 100});
  Frame();
  // 5 pixels of travel is still within the threshold, while the 12 pixels used below are past it.
  sim_.MoveTo({105, 100});
  Frame();
  sim_.Release();
  Frame();
  EXPECT_EQ(Take(), (Strings{"button down0", "button up0", "button click0"}));
  // A real drag goes to the scroll view; the button lets go and does not click.
  sim_.Press({100, 100});
  Frame();
  // Crossing the threshold does three things in one frame: the scroll view begins, the button gets
  // its up, and the first drag carries the movement of this frame, 112 - 100 = 12. The next move
  // adds 130 - 112 = 18.
  sim_.MoveTo({112, 100});
  Frame();
  sim_.MoveTo({130, 100});
  Frame();
  // Releasing where the last move ended adds no movement, so no further drag is logged before the
  // end.
  sim_.Release({130, 100});
  Frame();
  EXPECT_EQ(Take(), (Strings{"button down0", "scroll begin", "button up0", "scroll drag12", "scroll drag18",
                             "scroll end"}));
}

TEST_F(EventSystemTest, PointerOverUiIsAnsweredPerFinger) {
  Element("panel", {0, 0, 100, 100});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0)) << "no finger down";
  sim_.TouchDown(0, {50, 50});
  sim_.TouchDown(1, {300, 300});
  Frame();
  // Without an argument the question is about the primary pointer, here finger 0 on the panel.
  // Finger 1 is down but off the panel, and finger 2 is not down at all.
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
  // With no raycaster installed nothing counts as UI, even though finger 0 is still down over the
  // panel.
  EventSystem::SetUiRaycaster(nullptr);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

// The primary pointer counts while it is down and in the frame it is lifted;
// after that its last position answers nothing.
TEST_F(EventSystemTest, PointerOverUiEndsOnceThePointerIsLifted) {
  Element("panel", {0, 0, 100, 100});
  struct Step {
    const char* what;
    void (*act)(engine::SimulatedInput&);
    bool over;
  };
  // The steps are one continuous run and each builds on the state left by the one before, so their
  // order matters.
  const Step steps[] = {
      {"finger down",
       [](engine::SimulatedInput& s) {
         s.TouchDown(0, {50, 50});
       },
       true},
      {"finger held", [](engine::SimulatedInput&) {}, true},
      {"finger lifted", [](engine::SimulatedInput& s) { s.TouchUp(0); }, true},
      {"frame after the lift", [](engine::SimulatedInput&) {}, false},
      {"mouse down",
       [](engine::SimulatedInput& s) {
         s.MouseDown({50, 50});
       },
       true},
      {"mouse released",
       [](engine::SimulatedInput& s) {
         s.MouseUp({50, 50});
       },
       true},
      {"mouse hovering", [](engine::SimulatedInput&) {}, false},
  };
  for (const Step& step : steps) {
    step.act(sim_);
    Frame();
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), step.over) << step.what;
    // The mouse id gives the same answer as the call without an argument, also in the steps where
    // a finger is the primary pointer.
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(EventSystem::kMousePointerId), step.over) << step.what;
  }
}

// OnMouseDown and friends go to the topmost collider under the primary pointer.
class WorldPointer : public EventSystemTest {
 protected:
  void SetUp() override {
    EventSystemTest::SetUp();
    physics_ = std::make_unique<engine::PhysicsWorld>();
    GameObject* cam = GameObject::Create("camera");
    cam->set_tag("MainCamera");
    // The camera looks from z -10, so of two pieces under the pointer the one with the smaller z
    // is nearer and wins.
    cam->transform()->set_position({0, 0, -10});
    cam->AddComponent<engine::Camera>();
  }
  // The physics world was made last and goes first, while the runtime under it is still up.
  void TearDown() override {
    physics_.reset();
    EventSystemTest::TearDown();
  }
  static GameObject* Piece(const std::string& name, Vector2 at, float z) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position({at.x, at.y, z});
    go->AddComponent<engine::BoxCollider2D>()->set_size({100, 100});
    go->AddComponent<MouseLike>();
    return go;
  }
  // Screen pixels for a world point with the default 720 x 1280 camera at the origin.
  static Vector2 Screen(Vector2 world) { return {world.x + 360.0f, world.y + 640.0f}; }

  std::unique_ptr<engine::PhysicsWorld> physics_;
};

TEST_F(WorldPointer, TopmostColliderGetsDownDragAndUp) {
  Piece("back", {0, 0}, 5);
  GameObject* front = Piece("front", {30, 0}, -1);
  front->GetComponent<engine::Collider2D>()->set_isTrigger(true);  // merge items are triggers
  Piece("aside", {300, 0}, -5);
  // World point (20, 0) lies on "back", which spans x -50 to 50, and on "front", which spans -20
  // to 80. "front" wins with z -1 against 5.
  sim_.Press(Screen({20, 0}));
  Frame();
  // "aside" is nearer than both others, yet the drag and the up stay with the piece that was
  // pressed.
  sim_.MoveTo(Screen({300, 0}));  // dragged over another piece
  Frame();
  sim_.Release();
  Frame();
  Frame();
  EXPECT_EQ(Take(), (Strings{"front mousedown", "front mousedrag", "front mouseup"}));
  // The target is dropped after the release, so no pointer to a piece is kept between presses.
  EXPECT_EQ(input_->eventSystem().mouseTarget(), nullptr);
}

TEST_F(WorldPointer, UiAndIgnoredLayersShieldColliders) {
  Piece("piece", {0, 0}, 0);
  GameObject* hidden = Piece("hidden", {200, 0}, 0);
  hidden->set_layer(2);  // Ignore Raycast
  // The hud covers world -50 to -30 on both axes, one corner of the piece. It has no handlers, but
  // it still swallows the tap at (-45, -45).
  Element("hud", {Screen({-50, -50}).x, Screen({-50, -50}).y, 20, 20});
  sim_.Tap(Screen({-45, -45}));
  Frames(2, 1.0 / 60.0);
  sim_.Tap(Screen({200, 0}));
  Frames(2, 1.0 / 60.0);
  EXPECT_EQ(Take(), Strings{});
  // This tap hits the same piece outside the hud, which shows that the silence above came from the
  // shielding and not from a piece that hears nothing.
  sim_.Tap(Screen({10, 10}));
  Frames(2, 1.0 / 60.0);
  EXPECT_EQ(Take(), (Strings{"piece mousedown", "piece mouseup"}));
}

}  // namespace
