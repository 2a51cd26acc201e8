#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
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
      const int t = c.interleaved ? i % c.textures : (i * c.textures) / 1000;
      GameObject* go = GameObject::Create();
      // Draw order follows z: grouped cases put each texture's sprites at one depth.
      go->transform()->set_position({static_cast<float>(i % 30) * 20 - 300, static_cast<float>(i / 30) * 20 - 300,
                                     c.interleaved ? static_cast<float>(1000 - i) : static_cast<float>(-t)});
      go->transform()->set_localRotationZ(static_cast<float>(i * 7));
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->set_sprite(Sprite(textures[static_cast<std::size_t>(t)], art::RectI{0, 0, 16, 16}));
      if (c.mixBlend && i % 2 == 1) sr->set_blendMode(BlendMode::Additive);
    }
    Frames(1);
    EXPECT_EQ(render().stats().drawCalls, c.expectedDrawCalls);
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
  EXPECT_EQ(render().stats().vertices, 0);
  EXPECT_EQ(render().stats().drawCalls, 0);
}

}  // namespace
