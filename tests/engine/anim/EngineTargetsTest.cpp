// Tweens, clips and particles on the engine's own drawn classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/art/Image.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Tween;

using AnimEngineTargets = animtest::AnimFixture;

// Sets the start colour and starts the tweens but checks nothing itself; the caller steps the
// frames and compares. Green is 0.5 in both the start colour and the tint, so it should not move.
template <typename T>
void ExpectFadeAndTint(T* target, bool tints) {
  target->set_color({1.0f, 0.5f, 0.0f, 1.0f});
  Tween::Fade(target, 0.0f, 0.25f).SetEase(Ease::Linear);
  // The delay equals the length of the fade, so the tint starts from the colour the fade has left,
  // with alpha at 0.
  if (tints)
    Tween::ToColor(target, Color(0.0f, 0.5f, 1.0f, 1.0f), 0.25f).SetEase(Ease::Linear).SetDelay(0.25f);
}

TEST_F(AnimEngineTargets, TweensFadeAndTintRenderersAndUiElements) {
  GameObject* go = GameObject::Create("drawn");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  auto* mesh = GameObject::Create("mesh")->AddComponent<engine::TextMesh>();
  auto* image = GameObject::Create("image")->AddComponent<engine::Image>();
  auto* text = GameObject::Create("text")->AddComponent<engine::Text>();
  auto* group = GameObject::Create("group")->AddComponent<engine::CanvasGroup>();
  ExpectFadeAndTint(sprite, true);
  ExpectFadeAndTint(mesh, false);
  ExpectFadeAndTint(image, true);
  ExpectFadeAndTint(text, false);
  Tween::Fade(group, 0.25f, 0.25f).SetEase(Ease::Linear);
  // Eight frames of 1/64 s are half of the 0.25 s fade. Alpha going from 1 to 0 stands at 0.5, and
  // the group going from 1 to 0.25 stands at 1 - 0.75 / 2 = 0.625.
  Step(8);
  for (Color c : {sprite->color(), mesh->color(), image->color(), text->color()}) {
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_EQ(c.g, 0.5f);
  }
  EXPECT_NEAR(group->alpha(), 0.625f, 1e-5f);
  // Now 24 frames in: the fade ended at frame 16 and the tint is half done, so red, blue and alpha
  // all read 0.5 on the tinted targets.
  Step(16);
  EXPECT_NEAR(sprite->color().b, 0.5f, 1e-5f);
  EXPECT_NEAR(image->color().r, 0.5f, 1e-5f);
  EXPECT_NEAR(sprite->color().a, 0.5f, 1e-5f);  // the tint heads for an opaque colour from a faded one
}

TEST_F(AnimEngineTargets, UntypedClipTracksPickTheGroupForAlphaAndTheGraphicForColour) {
  GameObject* root = GameObject::Create("popup");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  auto* image = panel->AddComponent<engine::Image>();
  // The panel carries both a graphic and a group, so each track has two candidates. Glow has no
  // group, and its alpha track must fall back to the sprite's colour.
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  auto* glow = GameObject::Create("Glow", root->transform())->AddComponent<engine::SpriteRenderer>();
  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddState(engine::ClipBuilder("show")
                         .Alpha("Panel", {{0.0f, 0.0f}, {0.5f, 1.0f}})
                         .Tint("Panel", {{0.0f, Color::red()}, {0.5f, Color::red()}})
                         .Alpha("Glow", {{0.0f, 1.0f}, {0.5f, 0.0f}}));
  animator->Play("show", 0, 0.0f);
  // The first frame shows the clip at time 0; the next 16 bring it to 0.25 s, halfway between the
  // keys.
  Step(1 + 16);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  // Both tint keys are red, so an exact match also shows that the alpha track, at 0.5 by now, did
  // not reach the image.
  EXPECT_EQ(image->color(), Color::red());
  EXPECT_NEAR(glow->color().a, 0.5f, 1e-5f);
}

// Particles drawn through the offscreen renderer.
class AnimParticleDrawing : public animtest::AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    std::string error;
    auto backend = engine::OffscreenBackend::Create(720, 1280, &error);
    ASSERT_NE(backend, nullptr) << error;
    // Taken before the move below. The render system owns the backend from then on, and this
    // pointer is good until render_ is reset.
    offscreen_ = backend.get();
    render_ = std::make_unique<engine::RenderSystem>(std::move(backend));
    rt().AddSystem(render_.get(), engine::RenderSystem::kOrder);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform()->set_position({0, 0, -10});
    cam->AddComponent<engine::Camera>()->set_backgroundColor(Color::black());
  }
  void TearDown() override {
    // The runtime was given a raw pointer, so the system is unregistered before anything is torn
    // down and destroyed last.
    rt().RemoveSystem(render_.get());
    AnimFixture::TearDown();
    render_.reset();
  }
  // Red channel of the picture at a world point seen by the camera at the origin.
  int RedAt(float x, float y) const {
    const SDL_Surface* s = offscreen_->surface();
    // The camera looks at the origin, which lands at the centre of the 720 by 1280 picture, one
    // unit to a pixel. World y points up and rows run down, so (100, 100) is read at column 460,
    // row 540. The point must lie inside the picture, as the index is not checked.
    const int px = static_cast<int>(x + 360.0f);
    const int py = static_cast<int>(640.0f - y);
    // Rows are stepped by pitch, which may exceed the width times four bytes.
    return static_cast<const std::uint8_t*>(s->pixels)[py * s->pitch + px * 4];
  }

  engine::OffscreenBackend* offscreen_ = nullptr;
  std::unique_ptr<engine::RenderSystem> render_;
};

TEST_F(AnimParticleDrawing, LiveParticlesAreDrawnAsSpritesWhereTheirSpaceSays) {
  for (auto space :
       {engine::ParticleSystem::SimulationSpace::Local, engine::ParticleSystem::SimulationSpace::World}) {
    GameObject* go = GameObject::Create("sparks");
    // Kept inactive while it is set up, so that playback starts at SetActive(true) with the final
    // settings.
    go->SetActive(false);
    go->transform()->set_position({100, 100, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main().simulationSpace = space;
    // With no speed and no shape, all twelve particles sit on the object's position, and their
    // size of 20 covers the pixel that is read.
    ps->main().startSpeed = 0.0f;
    ps->main().startSize = 20.0f;
    ps->main().startLifetime = 5.0f;
    ps->shape().enabled = false;
    ps->emission().rateOverTime = 0.0f;
    ps->emission().bursts = {{0.0f, 12.0f}};
    ps->set_startColor(Color::red());
    auto* pr = go->AddComponent<engine::ParticleSystemRenderer>();
    pr->set_sprite(engine::Sprite::FromImage(engine::art::Image(8, 8, Color::white())));
    pr->set_blendMode(engine::BlendMode::Additive);
    go->SetActive(true);
    Step(1);
    // Four vertices for each of the 12 particles and nothing else in the scene. The object is
    // destroyed at the end of each pass to keep this count exact.
    EXPECT_EQ(render_->stats().vertices, 12 * 4);
    EXPECT_GT(RedAt(100, 100), 200);
    go->transform()->set_position({-200, -300, 0});
    Step(1);
    const bool local = space == engine::ParticleSystem::SimulationSpace::Local;
    // After the move, local particles show at the new place and not the old one; world particles
    // do the reverse.
    EXPECT_EQ(RedAt(-200, -300) > 200, local);
    EXPECT_EQ(RedAt(100, 100) > 200, !local);
    engine::DestroyImmediate(go);
  }
}

}  // namespace
