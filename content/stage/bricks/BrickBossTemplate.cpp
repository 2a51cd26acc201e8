/*
 * Assembles a boss on a root object that already exists: the component first, then the figure, the
 * gauge with its texts, and the hit box, each builder storing what the game needs in the
 * component's fields. The figure repeats the object names of BrickTemplate, whose walk and hit
 * clips are shared and find their targets by path. Renaming or regrouping an object here therefore
 * breaks the animation without a compile error.
 */
#include "content/stage/bricks/BrickBossTemplate.h"

#include <string>

#include "content/stage/bricks/BrickPictures.h"
#include "content/stage/bricks/BrickTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/stage/Brick.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/GameConfig.h"

namespace Vellmora::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr int FIGURE_ORDER = 0;
constexpr int LABEL_ORDER = 1;
constexpr float FIGURE_ROOT_Y = 80.0f;
constexpr float GAUGE_Y = -14.0f;
constexpr float GAUGE_SCALE = 2.4f;
// The bar's width on screen: 58 times 2.4 is 139.2, so its left end lies 69.6 left of the centre.
constexpr float GAUGE_WIDTH = 58.0f * GAUGE_SCALE;
constexpr float TEXT_Y = 60.0f;
constexpr int TEXT_SIZE = 40;

engine::SpriteRenderer* AddSprite(GameObject& parent, const char* name, Vector3 at, engine::Sprite sprite,
                                  int order, Vector3 scale = {1.0f, 1.0f, 1.0f}) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->set_localPosition(at);
  go->transform()->set_localScale(scale);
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

// Same object paths as the brick's figure, so the brick's walk and hit clips drive it.
void BuildFigure(GameObject& root, BrickBoss& boss) {
  GameObject* figure = GameObject::Create("Figure", root.transform());
  auto* hit = figure->AddComponent<engine::Animator>();
  // The hit clip scales the object that holds this animator and reaches the flashes through
  // "SpriteRoot/Bob/...", so it has to sit on "Figure".
  hit->AddState(BrickBoss::ANI_HIT, BrickTemplate::HitClip());
  boss.aniHit = hit;

  GameObject* spriteRoot = GameObject::Create("SpriteRoot", figure->transform());
  spriteRoot->transform()->set_localPosition({0.0f, FIGURE_ROOT_Y, 0.0f});
  // The boss size goes on this object, not on "Figure", because the hit clip animates the scale of
  // "Figure" from 1 and back to 1.
  spriteRoot->transform()->set_localScale(
      {BrickBossTemplate::FIGURE_SCALE, BrickBossTemplate::FIGURE_SCALE, 1.0f});
  auto* walk = spriteRoot->AddComponent<engine::Animator>();
  walk->AddState(Brick::ANI_WALK, BrickTemplate::WalkClip());
  walk->set_defaultState(Brick::ANI_WALK);

  GameObject* bob = GameObject::Create("Bob", spriteRoot->transform());
  for (int i = 0; i < BrickTemplate::WALK_FRAMES; ++i) {
    GameObject* frame = GameObject::Create("Walk" + std::to_string(i), bob->transform());
    auto* renderer = frame->AddComponent<engine::SpriteRenderer>();
    renderer->set_sortingOrder(FIGURE_ORDER);
    boss.arrRendererWalk.push_back(renderer);
    // Created without a sprite, like the frame itself; both renderers are handed to the boss, in
    // frame order, so that index i means the same frame in both arrays.
    engine::SpriteRenderer* flash = AddSprite(*frame, "Flash", {0.0f, 0.0f, -0.05f}, {}, FIGURE_ORDER);
    flash->set_blendMode(engine::BlendMode::Additive);
    flash->set_color({1.0f, 1.0f, 1.0f, 0.0f});
    boss.arrRendererFlash.push_back(flash);
    // The first frame is visible from the start, which matches the walk clip at 0 s.
    frame->SetActive(i == 0);
  }
}

void BuildGaugeAndTexts(GameObject& root, BrickBoss& boss) {
  const BrickPictures& pictures = BrickPictures::Get();
  const Vector3 wide{GAUGE_SCALE, GAUGE_SCALE, 1.0f};
  AddSprite(root, "Shadow", {0.0f, -4.0f, 0.6f}, pictures.Sprite("shadow"), FIGURE_ORDER, wide);
  AddSprite(root, "GaugeBack", {0.0f, GAUGE_Y, -0.3f}, pictures.Sprite("gauge_back"), LABEL_ORDER, wide);
  // The gauge shrinks from its left end, so its holder sits there.
  GameObject* gauge = GameObject::Create("Gauge", root.transform());
  // The holder keeps scale 1 and the enlargement sits on its child, so a holder scale of 0.5 along
  // x shows exactly half the bar, with no need to know about the 2.4.
  gauge->transform()->set_localPosition({-GAUGE_WIDTH * 0.5f, GAUGE_Y, -0.35f});
  AddSprite(*gauge, "Fill", {0.0f, 0.0f, 0.0f}, pictures.Sprite("gauge_fill"), LABEL_ORDER, wide);
  boss.transGauge = gauge->transform();
  // A dark copy 2 to the right and 3 lower serves as the drop shadow; it is a separate text, so
  // both have to be given the same string.
  boss.textHPShadow = AddText(root, "TextHPShadow", {2.0f, TEXT_Y - 3.0f, -0.4f}, {0.1f, 0.04f, 0.16f, 0.8f});
  boss.textHP = AddText(root, "TextHP", {0.0f, TEXT_Y, -0.45f}, Color::white());
}

void BuildHitCollider(GameObject& root, BrickBoss& boss) {
  GameObject* hit = GameObject::Create("Hit", root.transform());
  hit->set_tag(GameConfig::TAG_HITABLE);
  hit->set_layer(GameConfig::LAYER_HITABLE);
  // The box hangs from the root beside the figure, so the hit squash does not deform it. With a
  // height of 160 around 70 it reaches from -10 to 150.
  hit->transform()->set_localPosition({0.0f, BrickBossTemplate::HIT_Y, 0.0f});
  hit->AddComponent<engine::BoxCollider2D>()->set_size(
      {BrickBossTemplate::HIT_WIDTH, BrickBossTemplate::HIT_HEIGHT});
  hit->AddComponent<BrickHitable>()->brick = &boss;
}

}  // namespace

void BrickBossTemplate::Build(GameObject& root) {
  root.set_name("BrickBoss");
  auto* boss = root.AddComponent<BrickBoss>();
  BuildFigure(root, *boss);
  BuildGaugeAndTexts(root, *boss);
  BuildHitCollider(root, *boss);
}

}  // namespace Vellmora::content
