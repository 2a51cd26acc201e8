/*
 * Assembles the ball on a given root object: body and collider on the root, glow and power picture
 * as children, and the Ball component last, once the picture it points to exists. Both pictures
 * are sized in world units whatever the size of their art.
 */
#include "content/stage/BallTemplate.h"

#include "content/stage/StageArt.h"
#include "content/stage/StageLayout.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/CommonResource.h"
#include "game/stage/Ball.h"

namespace Vellmora::content {

namespace {

// The level-1 power picture sets the size every power picture is drawn at.
engine::Sprite BallPicture() {
  // The stage's own ball picture steps in when there is no resource object yet, its list is empty
  // or its first entry is unset.
  CommonResource* common = CommonResource::singletonInstance();
  if (common != nullptr && !common->arrSpriteBall.empty() && common->arrSpriteBall.front()) {
    return common->arrSpriteBall.front();
  }
  return StageArt::Get().Sprite("ball");
}

void Scale(engine::Transform* t, const engine::Sprite& sprite, float worldSize) {
  // With no sprite or a zero width, px falls back to worldSize and the scale becomes 1. Otherwise
  // a picture 128 wide drawn at 64 gets 0.5.
  const float px = sprite ? sprite.size().x : worldSize;
  const float s = worldSize / (px > 0.0f ? px : worldSize);
  t->set_localScale({s, s, 1.0f});
}

}  // namespace

void BallTemplate::Build(engine::GameObject& root) {
  root.set_name("Ball");
  root.set_layer(StageLayout::LAYER_BALL);
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  // Swept: moved by an exact sweep at its kept speed, never through or into a
  // brick, and never meeting another ball.
  body->set_bodyType(engine::RigidbodyType2D::Swept);
  body->set_gravityScale(0.0f);
  body->set_freezeRotation(true);
  auto* circle = root.AddComponent<engine::CircleCollider2D>();
  circle->set_radius(StageLayout::BALL_RADIUS);
  // No friction and full bounce: a hit turns the ball without slowing it.
  circle->set_sharedMaterial(engine::PhysicsMaterial2D{0.0f, 1.0f});

  engine::GameObject* glow = engine::GameObject::Create("Glow", root.transform());
  glow->transform()->set_localPosition({0.0f, 0.0f, 0.5f});
  auto* halo = glow->AddComponent<engine::SpriteRenderer>();
  halo->set_sprite(StageArt::Get().Sprite("glow"));
  halo->set_color({1.0f, 0.85f, 0.55f, 0.45f});
  halo->set_blendMode(engine::BlendMode::Additive);
  // The size is read back from the renderer, so the sprite must be set before this call.
  Scale(glow->transform(), halo->sprite(), StageLayout::BALL_PICTURE_SIZE * 1.7f);

  engine::GameObject* picture = engine::GameObject::Create("Picture", root.transform());
  auto* sr = picture->AddComponent<engine::SpriteRenderer>();
  const engine::Sprite sprite = BallPicture();
  sr->set_sprite(sprite);
  Scale(picture->transform(), sprite, StageLayout::BALL_PICTURE_SIZE);

  auto* ball = root.AddComponent<Ball>();
  ball->srPower = sr;
  // Ball gets the picture's transform, not the root's, so turning or scaling it leaves the
  // collider alone.
  ball->transBall = picture->transform();
}

}  // namespace Vellmora::content
