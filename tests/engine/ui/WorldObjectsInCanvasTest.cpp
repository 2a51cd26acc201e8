// World objects (sprites with 2D colliders) shown inside a canvas drawn by a
// camera: named layers, culling, drawing order with the canvas's UI, and the
// pointer reaching colliders in the right order against UI elements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/input/PhysicsRaycaster2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTestFixture.h"

namespace {

using namespace engine;
using rendertest::Near;
using Strings = std::vector<std::string>;

// Pieces are made by AddComponent and get no constructor arguments, so they reach the log through
// this pointer. The WorldInCanvas fixture points it at its own log_ in SetUp and clears it in
// TearDown.
std::vector<std::string>* g_log = nullptr;

// Notes every pointer event it receives, with its object's name.
struct Piece : Behaviour,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler {
  // Writes entries such as "piece down". It doesn't check g_log, so events may arrive only while
  // the fixture has it set.
  void Note(const char* what) { g_log->push_back(gameObject()->name() + " " + what); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
  void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
  void OnDrag(const PointerEventData&) override { Note("drag"); }
  void OnEndDrag(const PointerEventData&) override { Note("end"); }
};

TEST(LayerNames, NamedLayersAnswerBothWays) {
  const struct {
    const char* name;
    int layer;
  } cases[] = {{"Default", 0}, {"Ignore Raycast", 2}, {"UI", 5}, {"Highlight", 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
    EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
  }
  // The shifts are unsigned because bit 31 is the sign bit of an int, and the cast then gives the
  // same bits as the returned mask.
  EXPECT_EQ(LayerMask::GetMask({"UI", "Highlight"}), static_cast<int>((1u << 5) | (1u << 31)));
  EXPECT_FALSE(LayerMask::SetLayerName(12, "Highlight")) << "a name belongs to one layer";
  // The refused rename must also leave the name with its first owner.
  EXPECT_EQ(LayerMask::NameToLayer("Highlight"), 31);
}

// A world camera under a second camera that draws a full-screen canvas: the
// canvas's background, a piece (a red sprite with a collider) and whatever the
// case puts over it.
class WorldInCanvas : public uitest::UiFixture {
 protected:
  static constexpr int kUi = 5;
  static constexpr int kHighlight = 31;

  void SetUp() override {
    UiFixture::SetUp();
    physics_ = std::make_unique<PhysicsWorld>();
    g_log = &log_;
    world_ = MakeCamera(Color::black());
    // The world camera sees every layer but these two, and the popup camera sees only these two,
    // so an object's layer decides which of the cameras can draw it.
    world_->set_cullingMask(~((1u << kUi) | (1u << kHighlight)));
    GameObject* cam = GameObject::Create("PopupCamera");
    cam->transform()->set_position({0, 0, -10});
    popupCamera_ = cam->AddComponent<Camera>();
    // The higher depth makes this camera draw after the world camera. Clearing only depth keeps
    // the colours already drawn, so the world stays visible wherever the canvas leaves it
    // uncovered.
    popupCamera_->set_depth(1);
    popupCamera_->set_clearFlags(Camera::ClearFlags::Depth);
    popupCamera_->set_cullingMask((1u << kUi) | (1u << kHighlight));
    canvas_ = MakeCanvas("Popup");
    canvas_->gameObject()->set_layer(kUi);
    canvas_->set_renderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas_->set_worldCamera(popupCamera_);
    // The background fills the whole 720 x 1280 screen. While the canvas is shown, a gray pixel
    // therefore means that nothing was drawn over the background there, whatever the world camera
    // drew.
    Image* back = uitest::Box(canvas_->transform(), {0, 0}, {720, 1280}, "Background")
                      ->gameObject()
                      ->AddComponent<Image>();
    back->set_color(Color::gray());
  }
  void TearDown() override {
    // The physics world goes before the runtime that UiFixture tears down, the reverse of the
    // order in SetUp.
    physics_.reset();
    g_log = nullptr;
    UiFixture::TearDown();
  }

  // A 100 x 100 red piece at a canvas point, under parent (the canvas when null).
  GameObject* MakePiece(const char* name, Vector2 at, Transform* parent = nullptr, int layer = kUi) {
    GameObject* go = GameObject::Create(name, parent != nullptr ? parent : canvas_->transform());
    go->set_layer(layer);
    // The position is set in world space after parenting, so the canvas point is used directly as
    // world x and y.
    go->transform()->set_position({at.x, at.y, -1.0f});
    go->AddComponent<SpriteRenderer>()->set_sprite(rendertest::SolidSprite(100, Color::red()));
    // The collider has the size of the sprite, so the pointer can hit a piece exactly where it is
    // drawn.
    go->AddComponent<BoxCollider2D>()->set_size({100, 100});
    go->AddComponent<Piece>();
    return go;
  }
  Image* Cover(const char* name, Vector2 at, Vector2 size, Color color, Transform* parent = nullptr) {
    Image* image = uitest::Box(parent != nullptr ? parent : canvas_->transform(), at, size, name)
                       ->gameObject()
                       ->AddComponent<Image>();
    image->set_color(color);
    return image;
  }
  engine::art::Pixel Pixel(Vector2 canvasPoint) { return At(PixelX(canvasPoint.x), PixelY(canvasPoint.y)); }
  // Hands over the events so far and leaves the log empty, so the next check sees only what
  // happened after this call.
  std::vector<std::string> Take() { return std::exchange(log_, {}); }

  std::unique_ptr<PhysicsWorld> physics_;
  Camera* world_ = nullptr;
  Camera* popupCamera_ = nullptr;
  Canvas* canvas_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(WorldInCanvas, APieceIsDrawnInHierarchyOrderAmongTheCanvasGraphics) {
  MakePiece("piece", {0, 0});
  // The piece spans -50 to 50 and this cover x 20 to 60. The probe at -30 meets only the piece, 40
  // meets both, and 200 meets only the background.
  Cover("over", {40, 0}, {40, 40}, Color::blue());
  Frames(1);
  EXPECT_TRUE(Near(Pixel({-30, 0}), 255, 0, 0)) << "over the canvas's background";
  EXPECT_TRUE(Near(Pixel({40, 0}), 0, 0, 255)) << "under the later sibling";
  EXPECT_TRUE(Near(Pixel({200, 0}), 128, 128, 128));
}

TEST_F(WorldInCanvas, TheCanvasCameraCullsPiecesByLayer) {
  const struct {
    const char* name;
    int layer;
    bool shown;
  } cases[] = {{"ui layer", kUi, true}, {"highlight layer", kHighlight, true}, {"default layer", 0, false}};
  GameObject* piece = MakePiece("piece", {0, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same piece changes layer between frames, so the cameras must go by its current layer and
    // not by the one it was made with.
    piece->set_layer(c.layer);
    Frames(1);
    // Never by the world camera: that one is drawn first, under the canvas's background.
    EXPECT_TRUE(c.shown ? Near(Pixel({0, 0}), 255, 0, 0) : Near(Pixel({0, 0}), 128, 128, 128));
  }
}

TEST_F(WorldInCanvas, APieceOutsideCameraCanvasesIsTheWorldCamerasAgain) {
  // On a layer the world camera sees and the canvas camera does not: inside the canvas nobody draws it.
  GameObject* piece = MakePiece("piece", {0, 0}, nullptr, 0);
  Frames(1);
  EXPECT_TRUE(Near(Pixel({0, 0}), 128, 128, 128));
  // With the canvas off, its background goes too, and the piece returns to the world camera, which
  // sees layer 0.
  canvas_->set_enabled(false);
  Frames(1);
  EXPECT_TRUE(Near(Pixel({0, 0}), 255, 0, 0)) << "no canvas encloses it now";
  canvas_->set_enabled(true);
  // As an overlay the canvas no longer belongs to a camera, so it doesn't claim the piece. The
  // pixel is gray because the background covers it.
  canvas_->set_renderMode(Canvas::RenderMode::ScreenSpaceOverlay);
  Frames(1);
  EXPECT_TRUE(Near(Pixel({0, 0}), 128, 128, 128)) << "world cameras draw it, under the overlay";
  canvas_->set_renderMode(Canvas::RenderMode::ScreenSpaceCamera);
  // The piece leaves the canvas before the canvas is switched off, since as a child it would
  // become inactive with it. Passing true keeps its world position, so it stays at the probed
  // point.
  piece->transform()->SetParent(nullptr, true);
  canvas_->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Near(Pixel({0, 0}), 255, 0, 0));
}

TEST_F(WorldInCanvas, PointerRaysFindPiecesInTheCanvasOrder) {
  MakePiece("piece", {0, 0});
  GameObject* button = Cover("button", {40, 0}, {40, 40}, Color::blue())->gameObject();
  // The button notes events just as a piece does, so the log shows whether the graphic or the
  // collider behind it was hit.
  button->AddComponent<Piece>();
  // A popup's dimmer over the lower half of the screen, as a canvas of its own.
  Canvas* popup = MakeCanvas("PopupAbove");
  popup->set_renderMode(Canvas::RenderMode::ScreenSpaceCamera);
  popup->set_worldCamera(popupCamera_);
  // The higher sorting order puts this canvas above the first one, although both use the same
  // camera.
  popup->set_sortingOrder(5);
  popup->gameObject()->set_layer(kUi);
  // The dimmer covers y -640 to -160, so it lies over the piece at -400. It has no handler of its
  // own, and the tap there must log nothing, which shows that it blocks the ray instead of passing
  // it on.
  Cover("dimmer", {0, -400}, {720, 480}, Color::black(), popup->transform());
  MakePiece("below", {0, -400});
  const struct {
    const char* name;
    Vector2 at;
    Strings expected;
  } cases[] = {
      {"piece", {-30, 0}, {"piece down", "piece up", "piece click"}},
      {"button over the piece", {40, 0}, {"button down", "button up", "button click"}},
      {"piece under the popup's dimmer", {0, -400}, {}},
      {"background only", {200, 200}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Tap also runs frames, so the down, up and click have all been delivered when the log is
    // taken.
    Tap(c.at);
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(WorldInCanvas, ADraggedPieceGetsTheDragAndThePointerItLeftWith) {
  MakePiece("piece", {0, 0});
  pointer_.Press(uitest::Screen({0, 0}));
  Frames(1);
  pointer_.MoveTo(uitest::Screen({0, 100}));  // past the threshold, off the piece
  Frames(1);
  pointer_.MoveTo(uitest::Screen({0, 300}));
  Frames(1);
  pointer_.Release(uitest::Screen({0, 300}));
  Frames(2);
  // The first move brings both the begin and a drag, and the second move one more drag. The
  // release gives up before end, and there is no click. All of it goes to the pressed piece, even
  // though the pointer has left its 50-unit half height.
  EXPECT_EQ(Take(),
            (Strings{"piece down", "piece begin", "piece drag", "piece drag", "piece up", "piece end"}));
}

TEST_F(WorldInCanvas, CollidersOfTheWorldTakeRaysThroughTheirCameraByDepth) {
  // With the canvas off, no UI graphic can take the rays, and only colliders are left to hit.
  canvas_->gameObject()->SetActive(false);
  GameObject* near = MakePiece("near", {0, 0}, nullptr, kUi);
  GameObject* far = MakePiece("far", {0, 0}, nullptr, 0);
  // Children of an inactive canvas are inactive themselves, so both pieces are moved out of it,
  // keeping their places.
  near->transform()->SetParent(nullptr, true);
  far->transform()->SetParent(nullptr, true);
  far->transform()->set_position({0, 0, -5});  // nearer in z, but its camera is drawn first
  Tap({0, 0});
  EXPECT_EQ(Take(), Strings{}) << "no camera raycasts its world without a raycaster";
  // The canvas found its pieces without this component, but colliders outside a canvas are reached
  // only through a camera that has one.
  world_->gameObject()->AddComponent<PhysicsRaycaster2D>();
  popupCamera_->gameObject()->AddComponent<PhysicsRaycaster2D>();
  Tap({0, 0});
  EXPECT_EQ(Take(), (Strings{"near down", "near up", "near click"}));
  // The popup camera now draws before the world camera, so the world camera's piece is on top and
  // takes the tap, with both pieces still where they were.
  popupCamera_->set_depth(-1);
  Tap({0, 0});
  EXPECT_EQ(Take(), (Strings{"far down", "far up", "far click"}));
  // A canvas of the camera drawn on top blocks the world of both.
  popupCamera_->set_depth(1);
  // The full-screen background is back in front of both pieces and takes the tap without logging
  // anything.
  canvas_->gameObject()->SetActive(true);
  Tap({30, 30});
  EXPECT_EQ(Take(), Strings{});
}

// The board's question: what a dragged piece's box overlaps.
TEST_F(WorldInCanvas, OverlapBoxFindsWhatTheBoxTouchesTopmostFirst) {
  // The left box spans x -110 to -10 and the right one 10 to 110, which leaves a gap of 20 around
  // the centre. The right one has the lower z and so counts as nearer, which puts it first in the
  // results.
  MakePiece("left", {-60, 0})->transform()->set_position({-60, 0, 0});
  MakePiece("right", {60, 0})->transform()->set_position({60, 0, -2});
  // This piece lies right across the queried point, but layer 2 is the "Ignore Raycast" layer, so
  // a query without a mask must leave it out.
  MakePiece("hidden", {0, 0}, nullptr, 2);
  std::vector<Collider2D*> out;
  out.reserve(8);
  const struct {
    const char* name;
    Vector2 size;
    Strings expected;
  } cases[] = {
      {"small box between them", {10, 10}, {}},
      {"edges just meeting both", {20, 10}, {}},
      {"box reaching both", {40, 10}, {"right", "left"}},
  };
  // The widths 10, 20 and 40 reach 5, 10 and 20 units to each side. At 10 the box only touches the
  // edges of both pieces, which doesn't count as an overlap.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each call replaces what the vector held before, so one vector serves every query without
    // being cleared in between.
    Physics2D::OverlapBoxAll({0, 0}, c.size, 0.0f, out);
    Strings names;
    for (Collider2D* hit : out) names.push_back(hit->gameObject()->name());
    EXPECT_EQ(names, c.expected);
  }
  // An explicit mask picks the layers to search. Both visible pieces are on layer 5, so this finds
  // two, and the query for layer 0 below finds none.
  Physics2D::OverlapBoxAll({0, 0}, {40, 10}, 0.0f, out, 1 << kUi);
  EXPECT_EQ(out.size(), 2u);
  Physics2D::OverlapBoxAll({0, 0}, {40, 10}, 0.0f, out, 1 << 0);
  EXPECT_TRUE(out.empty());
}

}  // namespace
