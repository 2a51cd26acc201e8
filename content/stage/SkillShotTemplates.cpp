/*
 * Builds the objects of the thrower's skill shots: each template names its root, hangs a picture
 * under it and adds the skill's component, with a swept ball body first for the two that bounce.
 * Sizes are meant in world units, so they are divided by the scale the root carries. Install hands
 * the three functions to the resource registry, from which shots can be made later.
 */
#include "content/stage/SkillShotTemplates.h"

#include <string_view>

#include "content/stage/StageArt.h"
#include "content/stage/StageLayout.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/CommonResource.h"
#include "game/stage/SkillFireRandom.h"
#include "game/stage/SkillRock.h"
#include "game/stage/SkillThunder.h"

namespace Vellmora::content {

namespace {

engine::Sprite ShotPicture(std::string_view artName) {
  // An empty sprite counts as false, so with no art set, or none of that name in it, the shot is
  // drawn as the stage's own ball.
  if (engine::Sprite s = StageArt::FromArtSet(artName)) return s;
  return StageArt::Get().Sprite("ball");
}

// A picture drawn worldSize across once the root carries rootScale.
engine::SpriteRenderer* Picture(engine::GameObject& root, std::string_view artName, float worldSize,
                                float rootScale, engine::Color tint) {
  engine::GameObject* go = engine::GameObject::Create("Picture", root.transform());
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->set_sprite(ShotPicture(artName));
  sr->set_color(tint);
  const float px = sr->sprite() ? sr->sprite().size().x : worldSize;
  // Dividing by the sprite's width and by the root's scale cancels both: a 128 wide sprite wanted
  // 64 across on an unscaled root gets 0.5. Without a usable width worldSize stands in for it,
  // which leaves 1 / rootScale and no division by zero.
  const float s = worldSize / ((px > 0.0f ? px : worldSize) * rootScale);
  go->transform()->set_localScale({s, s, 1.0f});
  return sr;
}

// The ball's body, sized for a root scaled by rootScale.
void BallBody(engine::GameObject& root, float worldRadius, float rootScale) {
  // The shot sets this scale itself on waking; the body is built at it from the start.
  root.transform()->set_localScale({rootScale, rootScale, 1.0f});
  root.set_layer(StageLayout::LAYER_BALL);
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  // Weightless, bouncing at a kept speed like the balls: swept like them.
  body->set_bodyType(engine::RigidbodyType2D::Swept);
  body->set_gravityScale(0.0f);
  body->set_freezeRotation(true);
  auto* circle = root.AddComponent<engine::CircleCollider2D>();
  // The radius is local to the scaled root, so it is divided by the same scale as the picture.
  circle->set_radius(worldRadius / rootScale);
  circle->set_sharedMaterial(engine::PhysicsMaterial2D{0.0f, 1.0f});
}

}  // namespace

void SkillShotTemplates::Rock(engine::GameObject& root) {
  root.set_name("SkillRock");
  Picture(root, "effect/rock", ROCK_SIZE, 1.0f, engine::Color::white());
  root.AddComponent<SkillRock>();
}

void SkillShotTemplates::Thunder(engine::GameObject& root) {
  root.set_name("SkillThunder");
  BallBody(root, THUNDER_SIZE * 0.5f, SkillThunder::SCALE);
  Picture(root, "effect/thunder", THUNDER_SIZE, SkillThunder::SCALE, engine::Color::white());
  root.AddComponent<SkillThunder>();
}

void SkillShotTemplates::FireRandom(engine::GameObject& root) {
  root.set_name("SkillFireRandom");
  BallBody(root, FIRE_SIZE * 0.5f, SkillFireRandom::SCALE);
  Picture(root, "effect/fireball", FIRE_SIZE, SkillFireRandom::SCALE, engine::Color::white());
  root.AddComponent<SkillFireRandom>();
}

void SkillShotTemplates::Install() {
  CommonResource* common = CommonResource::Instance();
  if (!common->templateSkillRock) common->templateSkillRock = &Rock;
  if (!common->templateSkillThunder) common->templateSkillThunder = &Thunder;
  if (!common->templateSkillFireRandom) common->templateSkillFireRandom = &FireRandom;
}

}  // namespace Vellmora::content
