/*
 * Assembles an ordinary brick on a given root object and supplies the walk and hit clips that the
 * boss uses as well. Build adds the Brick component first, because the three builders after it
 * store renderers, animators, texts and transforms in its fields. Two animators work at different
 * levels of the figure: the hit one on "Figure", the walk one on "SpriteRoot" below it, so a hit
 * can squash a brick in mid-step without either clip overwriting the other. The clips address
 * objects by name, which ties the hierarchy built here to the paths in them.
 */
#include "content/stage/bricks/BrickTemplate.h"

#include <string>

#include "content/stage/bricks/BrickPictures.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/stage/Brick.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/GameConfig.h"

namespace Vellmora::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Numbers and the gauge draw over every figure, so a lower brick never hides
// a higher one's hit points.
constexpr int FIGURE_ORDER = 0;
constexpr int LABEL_ORDER = 1;
constexpr float FIGURE_ROOT_Y = 28.0f;
constexpr float GAUGE_Y = -16.0f;
constexpr float GAUGE_WIDTH = 58.0f;
constexpr float TEXT_Y = 12.0f;
constexpr int TEXT_SIZE = 24;

// The path as seen from "SpriteRoot", for example "Bob/Walk1" for frame 1; the hit clip, which
// starts one level higher, puts "SpriteRoot/" in front.
std::string WalkPath(int frame) { return "Bob/Walk" + std::to_string(frame); }

engine::SpriteRenderer* AddSprite(GameObject& parent, const char* name, Vector3 at, engine::Sprite sprite,
                                  int order) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->set_localPosition(at);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->set_sprite(std::move(sprite));
  renderer->set_sortingOrder(order);
  return renderer;
}

engine::TextMesh* AddText(GameObject& parent, const char* name, Vector3 at, Color color) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->set_localPosition(at);
  auto* text = go->AddComponent<engine::TextMesh>();
  text->set_font(engine::Font::DefaultBold());
  text->set_fontSize(TEXT_SIZE);
  text->set_color(color);
  text->set_sortingOrder(LABEL_ORDER);
  return text;
}

void BuildFigure(GameObject& root, Brick& brick) {
  GameObject* figure = GameObject::Create("Figure", root.transform());
  auto* hit = figure->AddComponent<engine::Animator>();
  hit->AddState(BrickBoss::ANI_HIT, BrickTemplate::HitClip());
  brick.aniHit = hit;

  GameObject* spriteRoot = GameObject::Create("SpriteRoot", figure->transform());
  spriteRoot->transform()->set_localPosition({0.0f, FIGURE_ROOT_Y, 0.0f});
  // The doubling belongs here and not on "Figure", whose scale the hit clip drives, nor on "Bob",
  // which the walk clip moves and tilts.
  spriteRoot->transform()->set_localScale({2.0f, 2.0f, 1.0f});
  brick.transSpriteRoot = spriteRoot->transform();
  auto* walk = spriteRoot->AddComponent<engine::Animator>();
  walk->AddState(Brick::ANI_WALK, BrickTemplate::WalkClip());
  walk->set_defaultState(Brick::ANI_WALK);
  brick.aniWalk = walk;

  GameObject* bob = GameObject::Create("Bob", spriteRoot->transform());
  // Both clips name frames 0 and 1 by hand. With a larger WALK_FRAMES the extra frames would be
  // built inactive and stay hidden until the clips get keys for them.
  for (int i = 0; i < BrickTemplate::WALK_FRAMES; ++i) {
    GameObject* frame = GameObject::Create("Walk" + std::to_string(i), bob->transform());
    auto* renderer = frame->AddComponent<engine::SpriteRenderer>();
    renderer->set_sortingOrder(FIGURE_ORDER);
    // The frame has no sprite yet; it is filled in through this array, whose order is the frame
    // order.
    brick.arrRendererWalk.push_back(renderer);
    // An additive copy of the frame that the hit animation lights up.
    engine::SpriteRenderer* flash = AddSprite(*frame, "Flash", {0.0f, 0.0f, -0.05f}, {}, FIGURE_ORDER);
    flash->set_blendMode(engine::BlendMode::Additive);
    flash->set_color({1.0f, 1.0f, 1.0f, 0.0f});
    brick.arrRendererFlash.push_back(flash);
    frame->SetActive(i == 0);
  }
}

void BuildGaugeAndTexts(GameObject& root, Brick& brick) {
  const BrickPictures& pictures = BrickPictures::Get();
  // The shadow shares the figures' sorting order, so it can't cover another brick's numbers or
  // gauge.
  AddSprite(root, "Shadow", {0.0f, -6.0f, 0.6f}, pictures.Sprite("shadow"), FIGURE_ORDER);
  AddSprite(root, "GaugeBack", {0.0f, GAUGE_Y, -0.3f}, pictures.Sprite("gauge_back"), LABEL_ORDER);
  engine::SpriteRenderer* fill =
      AddSprite(root, "Gauge", {-GAUGE_WIDTH * 0.5f, GAUGE_Y, -0.35f}, pictures.Sprite("gauge_fill"), LABEL_ORDER);
  // The bar's own transform is handed out, which works because it is unscaled here: a scale of 1
  // along x is the full bar and the left end stays at -29.
  brick.transGauge = fill->transform();
  brick.textHPShadow = AddText(root, "TextHPShadow", {1.5f, TEXT_Y - 2.0f, -0.4f}, {0.1f, 0.04f, 0.16f, 0.8f});
  brick.textHP = AddText(root, "TextHP", {0.0f, TEXT_Y, -0.45f}, Color::white());
}

void BuildHitCollider(GameObject& root, Brick& brick) {
  GameObject* hit = GameObject::Create("Hit", root.transform());
  hit->set_tag(GameConfig::TAG_HITABLE);
  hit->set_layer(GameConfig::LAYER_HITABLE);
  // Beside the figure, not inside it, so neither bob nor squash moves the box. Its height of 80
  // around 24 spans -16 to 64.
  hit->transform()->set_localPosition({0.0f, BrickTemplate::HIT_Y, 0.0f});
  hit->AddComponent<engine::BoxCollider2D>()->set_size({BrickTemplate::HIT_WIDTH, BrickTemplate::HIT_HEIGHT});
  // Links the collider's object back to the brick, which sits on the root, one level up.
  hit->AddComponent<BrickHitable>()->brick = &brick;
}

}  // namespace

void BrickTemplate::Build(GameObject& root) {
  root.set_name("Brick");
  auto* brick = root.AddComponent<Brick>();
  BuildFigure(root, *brick);
  BuildGaugeAndTexts(root, *brick);
  BuildHitCollider(root, *brick);
}

// Frame 0 shows for the first quarter second, frame 1 for the second, with a bob peak in the
// middle of each. The first and last keys of bob and tilt are equal, so the loop has no jump. The
// 1.4 is measured inside "SpriteRoot": on a brick, scaled by 2, the figure rises 2.8. The clip is
// built once and shared, and is const because a change would show on every user.
std::shared_ptr<const engine::AnimationClip> BrickTemplate::WalkClip() {
  // Two frames a step, a small bob and a waddle.
  static const auto clip = std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder(Brick::ANI_WALK)
          .Length(0.5f)
          .Loop()
          .Active(WalkPath(0), {{0.0f, true}, {0.25f, false}})
          .Active(WalkPath(1), {{0.0f, false}, {0.25f, true}})
          .Smooth()
          .PositionY("Bob", {{0.0f, 0.0f}, {0.125f, 1.4f}, {0.25f, 0.0f}, {0.375f, 1.4f}, {0.5f, 0.0f}})
          .Rotation("Bob", {{0.0f, -3.0f}, {0.25f, 3.0f}, {0.5f, -3.0f}})
          .Build());
  return clip;
}

// The empty path means the animator's own object. At 0.05 s the figure is 1.2 wide and 0.84 high,
// at 0.12 s it overshoots the other way, and at 0.24 s it is back at exactly 1, so repeated hits
// leave no lasting distortion. Both frames' flashes are keyed because either may be showing when
// the hit lands, and the walk may swap them during the flash.
std::shared_ptr<const engine::AnimationClip> BrickTemplate::HitClip() {
  // A squash and a white flash: the figure gives under the hit and springs back.
  static const auto clip = std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder(BrickBoss::ANI_HIT)
          .Length(0.24f)
          .ScaleVector("", {{0.0f, {1.0f, 1.0f, 1.0f}},
                            {0.05f, {1.2f, 0.84f, 1.0f}},
                            {0.12f, {0.92f, 1.08f, 1.0f}},
                            {0.24f, {1.0f, 1.0f, 1.0f}}})
          .Alpha<engine::SpriteRenderer>("SpriteRoot/" + WalkPath(0) + "/Flash", {{0.0f, 0.9f}, {0.14f, 0.0f}})
          .Alpha<engine::SpriteRenderer>("SpriteRoot/" + WalkPath(1) + "/Flash", {{0.0f, 0.9f}, {0.14f, 0.0f}})
          .Build());
  return clip;
}

}  // namespace Vellmora::content
