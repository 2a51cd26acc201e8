#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTestFixture.h"

namespace {

using namespace engine;
using rendertest::Near;
using RenderDrawOrder = rendertest::RenderFixture;

// Two overlapping squares, red made first: which one shows where they overlap.
struct OrderCase {
  const char* name;
  float redZ, blueZ;
  int redOrder, blueOrder;
  bool redOnTop;
};

const OrderCase kOrderCases[] = {
    {"nearer_z_on_top", -1, 0, 0, 0, true},
    {"farther_z_below", 2, 1, 0, 0, false},
    {"equal_z_later_on_top", 0, 0, 0, 0, false},
    {"sorting_order_beats_z", 5, -5, 1, 0, true},
    {"lower_sorting_order_below", -5, 5, -1, 0, false},
};

TEST_F(RenderDrawOrder, OverlapShowsTheRendererDrawnLast) {
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.name);
    Reset();
    MakeCamera();
    auto make = [](Color color, float z, int order) {
      GameObject* go = GameObject::Create();
      go->transform()->set_position({0, 0, z});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->set_sprite(rendertest::SolidSprite(40, color));
      sr->set_sortingOrder(order);
    };
    make(Color::red(), c.redZ, c.redOrder);
    make(Color::blue(), c.blueZ, c.blueOrder);
    Frames(1);
    EXPECT_TRUE(c.redOnTop ? Near(At(360, 640), 255, 0, 0) : Near(At(360, 640), 0, 0, 255));
  }
}

TEST_F(RenderDrawOrder, CamerasDrawByDepthAndOnlyTheirLayers) {
  Camera* world = MakeCamera(Color::black());
  world->set_cullingMask(1u << 0);
  Camera* second = MakeCamera(Color::black(), "Second");
  second->set_depth(1);
  second->set_cullingMask(1u << 5);
  second->set_clearFlags(Camera::ClearFlags::Depth);
  // The second camera looks elsewhere: its object shows at the screen centre.
  second->transform()->set_position({1000, 0, -10});
  GameObject* a = GameObject::Create("a");
  a->AddComponent<SpriteRenderer>()->set_sprite(rendertest::SolidSprite(40, Color::red()));
  GameObject* b = GameObject::Create("b");
  b->set_layer(5);
  b->transform()->set_position({1000, 0, 5});
  b->AddComponent<SpriteRenderer>()->set_sprite(rendertest::SolidSprite(20, Color::green()));
  Frames(1);
  // Depth 1 draws after depth 0 without clearing: green over red in the middle, red around it.
  EXPECT_TRUE(Near(At(360, 640), 0, 255, 0));
  EXPECT_TRUE(Near(At(360 + 15, 640), 255, 0, 0));
  EXPECT_EQ(render().stats().cameras, 2);
}

TEST_F(RenderDrawOrder, CameraClearsItsViewportWithItsBackground) {
  Camera* cam = MakeCamera(Color::Bytes(10, 200, 30));
  cam->set_rect({0.5f, 0.0f, 0.5f, 1.0f});
  Frames(1);
  EXPECT_TRUE(Near(At(600, 100), 10, 200, 30));
  EXPECT_TRUE(Near(At(100, 100), 0, 0, 0));  // outside the viewport: the backend's black
}

TEST_F(RenderDrawOrder, DisabledOrInactiveRenderersAreNotDrawn) {
  MakeCamera();
  GameObject* go = GameObject::Create();
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->set_sprite(rendertest::SolidSprite(40, Color::white()));
  Frames(1);
  EXPECT_TRUE(Near(At(360, 640), 255, 255, 255));
  sr->set_enabled(false);
  Frames(1);
  EXPECT_TRUE(Near(At(360, 640), 0, 0, 0));
  sr->set_enabled(true);
  go->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Near(At(360, 640), 0, 0, 0));
  go->SetActive(true);
  Frames(1);
  EXPECT_TRUE(Near(At(360, 640), 255, 255, 255));
}

TEST_F(RenderDrawOrder, RotatedScaledFlippedSpriteCoversTheRightPixels) {
  MakeCamera();
  // Left half red, right half blue, 40 x 20.
  art::Image img(40, 20, Color::red());
  for (int y = 0; y < 20; ++y) {
    for (int x = 20; x < 40; ++x) img.At(x, y) = {0, 0, 255, 255};
  }
  GameObject* go = GameObject::Create();
  go->transform()->set_localScale({2, 2, 1});
  go->transform()->set_localRotationZ(90);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->set_sprite(Sprite::FromImage(img));
  Frames(1);
  // Rotated a quarter turn counter-clockwise: the sprite's left (red) is now at the bottom.
  EXPECT_TRUE(Near(At(360, 640 + 20), 255, 0, 0));
  EXPECT_TRUE(Near(At(360, 640 - 20), 0, 0, 255));
  EXPECT_TRUE(Near(At(360 + 30, 640), 0, 0, 0));  // 40 units wide after scaling, not 80
  sr->set_flipX(true);
  Frames(1);
  EXPECT_TRUE(Near(At(360, 640 + 20), 0, 0, 255));
  // Upright but flipped: the software renderer's rectangle copy must not lose the flip.
  go->transform()->set_localRotationZ(0);
  Frames(1);
  EXPECT_TRUE(Near(At(360 - 20, 640), 0, 0, 255));
  EXPECT_TRUE(Near(At(360 + 20, 640), 255, 0, 0));
  sr->set_flipX(false);
  sr->set_flipY(true);
  go->transform()->set_localRotationZ(270);
  Frames(1);
  EXPECT_TRUE(Near(At(360, 640 - 20), 255, 0, 0));
}

TEST_F(RenderDrawOrder, AlphaBlendsAndAdditiveAdds) {
  MakeCamera(Color::Bytes(100, 0, 0));
  GameObject* a = GameObject::Create();
  a->transform()->set_position({-100, 0, 0});
  auto* half = a->AddComponent<SpriteRenderer>();
  half->set_sprite(rendertest::SolidSprite(40, Color::white()));
  half->set_color(Color(0, 0, 1, 0.5f));
  GameObject* b = GameObject::Create();
  b->transform()->set_position({100, 0, 0});
  auto* add = b->AddComponent<SpriteRenderer>();
  add->set_sprite(rendertest::SolidSprite(40, Color::white()));
  add->set_color(Color(0, 1, 0, 0.5f));
  add->set_blendMode(BlendMode::Additive);
  Frames(1);
  EXPECT_TRUE(Near(At(260, 640), 50, 0, 128));   // half red background, half blue
  EXPECT_TRUE(Near(At(460, 640), 100, 128, 0));  // background kept, green added at half
}

}  // namespace
