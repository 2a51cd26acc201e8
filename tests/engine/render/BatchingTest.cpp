/*
 * Checks how sprites and UI elements are merged into draw calls. Each test builds a scene, renders
 * one frame and reads the counters in render().stats(); the overlap test also reads pixels, since
 * a merge that changed the picture would be wrong. World sprites need a camera and are merged when
 * neighbours in draw order share texture and blend mode. UI elements sit on a canvas and may also
 * join an earlier call, provided they don't overlap something drawn in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/RenderTestFixture.h"

namespace {

using namespace engine;
using RenderBatching = rendertest::RenderFixture;

struct BatchCase {
  const char* name;
  int textures;      // sprites cycle through this many textures
  bool interleaved;  // neighbours in draw order alternate textures
  bool mixBlend;     // every other sprite additive
  int expectedDrawCalls;
};

const BatchCase kBatchCases[] = {
    {"one_atlas", 1, false, false, 1},
    {"two_textures_grouped_by_z", 2, false, false, 2},
    {"two_textures_alternating", 2, true, false, 1000},
    {"blend_changes_split", 1, true, true, 1000},
};

TEST_F(RenderBatching, ConsecutiveSpritesOfOneTextureAndBlendShareADrawCall) {
  for (const BatchCase& c : kBatchCases) {
    SCOPED_TRACE(c.name);
    Reset();
    MakeCamera();
    std::vector<std::shared_ptr<Texture>> textures;
    for (int t = 0; t < c.textures; ++t) textures.push_back(Texture::Create(64, 64));
    for (int i = 0; i < 1000; ++i) {
      // Grouped cases give sprites 0 to 499 the first of two textures and the rest the second.
      // Alternating cases switch with every sprite, and z falls from 1000 to 1, so the draw order
      // follows i and no two neighbours can merge.
      const int t = c.interleaved ? i % c.textures : (i * c.textures) / 1000;
      GameObject* go = GameObject::Create();
      // Draw order follows z: grouped cases put each texture's sprites at one depth.
      go->transform()->set_position({static_cast<float>(i % 30) * 20 - 300, static_cast<float>(i / 30) * 20 - 300,
                                     c.interleaved ? static_cast<float>(1000 - i) : static_cast<float>(-t)});
      go->transform()->set_localRotationZ(static_cast<float>(i * 7));
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->set_sprite(Sprite(textures[static_cast<std::size_t>(t)], art::RectI{0, 0, 16, 16}));
      // This case has a single texture, so the blend mode alone accounts for its 1000 calls.
      if (c.mixBlend && i % 2 == 1) sr->set_blendMode(BlendMode::Additive);
    }
    Frames(1);
    EXPECT_EQ(render().stats().drawCalls, c.expectedDrawCalls);
    // All 1000 sprites must count as drawn, which shows that a low call count comes from merging
    // and not from sprites being dropped.
    EXPECT_EQ(render().stats().renderers, 1000);
  }
}

TEST_F(RenderBatching, SpritesOutsideTheViewAreDropped) {
  MakeCamera();
  for (int i = 0; i < 10; ++i) {
    GameObject* go = GameObject::Create();
    go->transform()->set_position({5000.0f + static_cast<float>(i) * 50, 0, 0});
    go->AddComponent<SpriteRenderer>()->set_sprite(rendertest::SolidSprite(16, Color::white()));
  }
  Frames(1);
  // No vertices at all means the sprites were dropped before any geometry was built for them.
  EXPECT_EQ(render().stats().vertices, 0);
  EXPECT_EQ(render().stats().drawCalls, 0);
}

}  // namespace

namespace {

using namespace engine;

RectTransform* Panel(Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create("panel", parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

TEST_F(RenderBatching, UiPicturesAndLabelsThatDoNotOverlapShareDrawCalls) {
  auto atlas = Texture::Create(64, 64);
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  for (int i = 0; i < 20; ++i) {
    // Pictures are 160 by 80 on a grid of 170 by 200, so none touches another. In creation order,
    // pictures and labels take turns, so merging just direct neighbours wouldn't get down to two
    // calls.
    RectTransform* p = Panel(canvasGo->transform(), {static_cast<float>(i % 4) * 170 - 255, static_cast<float>(i / 4) * 200 - 400}, {160, 80});
    p->gameObject()->AddComponent<Image>()->set_sprite(Sprite(atlas, art::RectI{0, 0, 32, 32}));
    RectTransform* label = Panel(p->transform(), {0, 0}, {160, 80});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->set_text("LV." + std::to_string(i));
    text->set_color(Color::black());
  }
  Frames(1);
  // One call for the pictures, one for the glyphs: each label lies on its own picture, above it.
  EXPECT_EQ(render().stats().drawCalls, 2);
}

TEST_F(RenderBatching, OverlappingUiElementsKeepTheirOrder) {
  auto red = rendertest::SolidSprite(8, Color::red());
  auto green = rendertest::SolidSprite(8, Color::green());
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  // red, then green over it, then red again over the green: three calls, the last red on top.
  Panel(canvasGo->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<Image>()->set_sprite(red);
  // From the centre, the first red covers x from -100 to 100, this green -50 to 150 and the next
  // red 0 to 200. Merging the two reds would put one of them on the wrong side of the green.
  Panel(canvasGo->transform(), {50, 0}, {200, 200})->gameObject()->AddComponent<Image>()->set_sprite(green);
  Panel(canvasGo->transform(), {100, 0}, {200, 200})->gameObject()->AddComponent<Image>()->set_sprite(red);
  // A far-away red one can join the first call.
  Panel(canvasGo->transform(), {0, 500}, {50, 50})->gameObject()->AddComponent<Image>()->set_sprite(red);
  Frames(1);
  EXPECT_EQ(render().stats().drawCalls, 3);
  // At x = 120 the last red lies over the green, at -60 there is only the first red, and at -40
  // the green covers it. Rows count downwards, so the far panel at y = 500 is read at 640 - 500.
  EXPECT_TRUE(rendertest::Near(At(360 + 120, 640), 255, 0, 0));
  EXPECT_TRUE(rendertest::Near(At(360 - 60, 640), 255, 0, 0));
  EXPECT_TRUE(rendertest::Near(At(360 - 40, 640), 0, 255, 0));
  EXPECT_TRUE(rendertest::Near(At(360, 640 - 500), 255, 0, 0));
}

}  // namespace
