/*
 * Builds the thrower as a small tree of game objects and wires its Player component. Build first
 * asks Fit which figure is in use, because that one answer places both the figure and the things
 * tied to the tube's mouth. Pad and badge hang from the root; the figure, flash, fire point and
 * aiming line hang from the "Player" object, so they move and turn with it while the pad stays
 * put. ThrowClip finds its targets by object path, so the names used while building and the paths
 * in the clip must agree.
 */
#include "content/stage/ThrowerTemplate.h"

#include <memory>

#include "content/stage/AimDots.h"
#include "content/stage/BallTemplate.h"
#include "content/stage/SkillShotTemplates.h"
#include "content/stage/StageArt.h"
#include "content/stage/StageLayout.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/Player.h"

namespace Vellmora::content {

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;

// Where the launcher's tube sits on the figure. The figure is placed so the
// tube's axis runs through the thrower's centre: the aiming line, which starts
// there, and the balls, which leave the tube's mouth, then share one line.
struct FigureFit {
  Vector3 figure;  // the figure's offset from the thrower's centre
  float scale;
  float mouth;  // the tube's mouth above the centre
};

// The art set decides the fit. With its own idle picture the figure is enlarged to 1.15 and
// shifted 37 to the left, with the mouth at 62; without it the figure stays centred and unscaled
// and the mouth falls back to the layout's fire offset.
FigureFit Fit() {
  if (StageArt::FromArtSet("thrower/idle")) return {{-37.0f, 0.0f, 0.0f}, 1.15f, 62.0f};
  return {{0.0f, 0.0f, 0.0f}, 1.0f, StageLayout::FIRE_OFFSET_Y};
}

SpriteRenderer* Picture(const char* name, engine::Transform* parent, const char* sprite, Vector3 at,
                        float scale = 1.0f) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->set_localPosition(at);
  go->transform()->set_localScale({scale, scale, 1.0f});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->set_sprite(StageArt::Get().Sprite(sprite));
  return sr;
}

// A throw: the figure shows its throwing frame, squashes and kicks back, and
// the tube's mouth flashes.
std::shared_ptr<const engine::AnimationClip> ThrowClip() {
  // Paths start at the object holding the animator, "Player". Frame and flash are done at 0.12 s,
  // while the squash still springs back until 0.2 s.
  return std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder(Player::ANI_RATE_OF_FIRE)
          .Active("Figure/Idle", {{0.0f, false}, {0.12f, true}})
          .Active("Figure/Throw", {{0.0f, true}, {0.12f, false}})
          .ScaleY("Figure", {{0.0f, 1.0f}, {0.04f, 0.88f}, {0.12f, 1.05f}, {0.2f, 1.0f}})
          .ScaleX("Figure", {{0.0f, 1.0f}, {0.04f, 1.07f}, {0.12f, 0.98f}, {0.2f, 1.0f}})
          .PositionY("Figure", {{0.0f, 0.0f}, {0.04f, -6.0f}, {0.2f, 0.0f}})
          .Alpha("Flash", {{0.0f, 0.95f}, {0.12f, 0.0f}})
          .Scale("Flash", {{0.0f, 0.6f}, {0.12f, 1.4f}})
          .Build());
}

void AimingLine(Player& player, engine::Transform* owner) {
  GameObject* line = GameObject::Create("Trajectories", owner);
  auto* lr = line->AddComponent<engine::LineRenderer>();
  // Three points are just enough for a line with one bend.
  lr->set_positionCount(ThrowerTemplate::LINE_POINTS);
  lr->set_startWidth(6.0f);
  lr->set_endWidth(2.0f);
  lr->set_startColor({1.0f, 1.0f, 1.0f, 0.35f});
  lr->set_endColor({0.55f, 0.85f, 1.0f, 0.04f});
  auto* dots = line->AddComponent<AimDots>();
  dots->line = lr;
  dots->topY = StageLayout::TOP_WALL_Y;
  dots->halfWidth = StageLayout::BOARD_HALF_WIDTH;
  engine::Sprite dot = StageArt::FromArtSet("thrower/aim_dot");
  dots->Build(dot ? dot : StageArt::Get().Sprite("glow"), 14.0f);
  // Parked far outside the board, so the marker stays out of sight until something moves it
  // through transReflectCircle.
  SpriteRenderer* ring =
      Picture("ReflectCircle", line->transform(), "ring", {-10000.0f, -10000.0f, 0.0f}, 1.1f);
  player.trajectories = line;
  player.lineTrajectory = lr;
  player.transReflectCircle = ring->transform();
}

GameObject* Figure(engine::Transform* thrower, const FigureFit& fit) {
  GameObject* figure = GameObject::Create("Figure", thrower);
  figure->transform()->set_localPosition(fit.figure);
  figure->transform()->set_localScale({fit.scale, fit.scale, 1.0f});
  Picture("Idle", figure->transform(), "turret", {0.0f, 0.0f, 0.0f});
  SpriteRenderer* throwing = Picture("Throw", figure->transform(), "turret_throw", {0.0f, 0.0f, 0.0f});
  // Only the idle frame shows at rest; ThrowClip swaps the two at 0 s and back at 0.12 s.
  throwing->gameObject()->SetActive(false);
  return figure;
}

}  // namespace

Player* ThrowerTemplate::Build(engine::Transform* parent, engine::Transform* ballParent) {
  const FigureFit fit = Fit();
  GameObject* root = GameObject::Create("Thrower", parent);
  root->transform()->set_localPosition({0.0f, StageLayout::THROWER_Y, StageLayout::THROWER_Z});
  Picture("Pad", root->transform(), "pad", {0.0f, -50.0f, 2.0f});

  GameObject* thrower = GameObject::Create("Player", root->transform());
  Figure(thrower->transform(), fit);
  SpriteRenderer* flash = Picture("Flash", thrower->transform(), "glow", {0.0f, fit.mouth, -1.0f}, 1.1f);
  flash->set_blendMode(engine::BlendMode::Additive);
  // Alpha 0 keeps the flash invisible between throws; the clip raises it to 0.95 and fades it out
  // again.
  flash->set_color({1.0f, 0.9f, 0.5f, 0.0f});
  GameObject* fire = GameObject::Create("Fire", thrower->transform());
  fire->transform()->set_localPosition({0.0f, fit.mouth, 0.0f});

  // The equipped rate of fire, shown on the pad beside the figure.
  GameObject* badgeObject = GameObject::Create("RateOfFire", root->transform());
  badgeObject->transform()->set_localPosition({84.0f, -52.0f, 1.0f});
  badgeObject->transform()->set_localScale({0.36f, 0.36f, 1.0f});
  auto* badge = badgeObject->AddComponent<SpriteRenderer>();

  auto* animator = thrower->AddComponent<engine::Animator>();
  animator->AddState(Player::ANI_RATE_OF_FIRE, ThrowClip());
  // Left disabled, so that the throw does not play by itself as soon as the thrower exists.
  animator->set_enabled(false);

  auto* player = thrower->AddComponent<Player>();
  player->templateBall = &BallTemplate::Build;
  SkillShotTemplates::Install();
  player->fireTransform = fire->transform();
  // Balls get a parent of their own instead of the thrower, so turning the thrower does not swing
  // balls already in flight.
  player->transBallParent = ballParent;
  player->aniRateOfFire = animator;
  player->srRateOfFire = badge;
  AimingLine(*player, thrower->transform());
  return player;
}

}  // namespace Vellmora::content
