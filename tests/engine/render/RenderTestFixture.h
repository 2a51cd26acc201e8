#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/art/Image.h"
#include "engine/art/Pixel.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "support/RuntimeFixture.h"

namespace rendertest {

// A runtime drawing into a 720 x 1280 offscreen picture. Pixels are read in
// picture coordinates (origin top-left), as a screenshot shows them.
class RenderFixture : public testsupport::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    std::string error;
    auto backend = engine::OffscreenBackend::Create(720, 1280, &error);
    ASSERT_NE(backend, nullptr) << error;
    offscreen_ = backend.get();
    render_ = std::make_unique<engine::RenderSystem>(std::move(backend));
    rt().AddSystem(render_.get(), engine::RenderSystem::kOrder);
  }
  void TearDown() override {
    rt().RemoveSystem(render_.get());
    runtime_.reset();
    render_.reset();
  }

  // A fresh runtime (for table-driven cases), still drawing into the same picture.
  void Reset() {
    rt().RemoveSystem(render_.get());
    Restart();
    rt().AddSystem(render_.get(), engine::RenderSystem::kOrder);
  }

  // A world camera at the origin seeing the 720 x 1280 design.
  engine::Camera* MakeCamera(engine::Color background = engine::Color::black(), const char* name = "Main Camera") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->set_tag("MainCamera");
    go->transform()->set_position({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->set_backgroundColor(background);
    return cam;
  }

  // The picture as drawn by the last frame.
  engine::art::Image Snapshot() const {
    const SDL_Surface* s = offscreen_->surface();
    engine::art::Image img(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
      std::memcpy(img.Row(y), row, static_cast<std::size_t>(s->w) * 4u);
    }
    return img;
  }
  engine::art::Pixel At(int x, int y) const { return Snapshot().Get(x, y); }
  // Picture coordinates of a world point seen by the default camera.
  static int PixelX(float worldX) { return static_cast<int>(worldX + 360.0f); }
  static int PixelY(float worldY) { return static_cast<int>(640.0f - worldY); }

  engine::RenderSystem& render() { return *render_; }

  engine::OffscreenBackend* offscreen_ = nullptr;
  std::unique_ptr<engine::RenderSystem> render_;
};

// A square sprite of one colour on a texture of its own.
inline engine::Sprite SolidSprite(int size, engine::Color color) {
  engine::art::Image img(size, size, color);
  return engine::Sprite::FromImage(img);
}

// Channel-wise closeness of a pixel to a colour.
inline ::testing::AssertionResult Near(engine::art::Pixel p, int r, int g, int b, int tolerance = 6) {
  auto close = [&](int a, int e) { return a >= e - tolerance && a <= e + tolerance; };
  if (close(p.r, r) && close(p.g, g) && close(p.b, b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b)
                                       << ") is not near (" << r << ", " << g << ", " << b << ")";
}

}  // namespace rendertest
