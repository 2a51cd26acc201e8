/*
 * Copies pictures and colours out of an ArtSet into a CommonResource, finding each picture by its
 * name. Create either refills the registry that already exists or makes a new object, and both
 * paths go through Fill. The helpers in the unnamed namespace build the nested lists, so the order
 * of their loops decides the index at which a kind, look, boss or frame is stored. The kind map is
 * built from the enemy list, so filling has to come first.
 */
#include "content/art/CommonResourceBinder.h"

#include <string>

#include "content/art/AbilityArt.h"
#include "content/art/ArtPalette.h"
#include "content/art/BackgroundArt.h"
#include "content/art/BossArt.h"
#include "content/art/CreatureArt.h"
#include "content/art/ShapeArt.h"
#include "engine/core/GameObject.h"
#include "game/stage/BrickKindNames.h"

namespace Vellmora::content {

namespace {

// first is the number in the first picture's name, not an offset into the result: a first of 1 and
// a count of 3 fetch the pictures ending in 1, 2 and 3 and store them at indices 0 to 2.
std::vector<engine::Sprite> Numbered(const ArtSet& art, const std::string& prefix, int first, int count) {
  std::vector<engine::Sprite> out;
  for (int i = first; i < first + count; ++i) out.push_back(art.Get(prefix + std::to_string(i)));
  return out;
}

EpisodeBackgroundSprite Background(const ArtSet& art, int episode) {
  std::string prefix = BackgroundArt::Prefix(episode);
  EpisodeBackgroundSprite set;
  set.spriteTile = art.Get(prefix + "/tile");
  set.spriteOutlineCorner = art.Get(prefix + "/corner");
  set.spriteOutlineHorizontal = art.Get(prefix + "/horizontal");
  set.spriteOutlineVertical = art.Get(prefix + "/vertical");
  return set;
}

std::vector<EnemyAnimSprite> Enemies(const ArtSet& art) {
  std::vector<EnemyAnimSprite> out;
  for (int kind = 0; kind < BrickKindNames::KIND_COUNT; ++kind) {
    EnemyAnimSprite enemy;
    enemy.eType = BrickKindNames::KindAt(kind);
    for (int look = 0; look < CreatureArt::LOOKS_PER_KIND; ++look) {
      EnemySprite sprite;
      for (int frame = 0; frame < CreatureArt::WALK_FRAMES; ++frame) {
        sprite.arrSpriteWalk.push_back(art.Get(CreatureArt::Name(kind, look, frame)));
      }
      sprite.colorBrick = CreatureArt::LookColor(kind, look);
      enemy.arrSprite.push_back(std::move(sprite));
    }
    out.push_back(std::move(enemy));
  }
  return out;
}

std::vector<BossSprite> Bosses(const ArtSet& art) {
  std::vector<BossSprite> out;
  for (int boss = 0; boss < BossArt::BOSS_COUNT; ++boss) {
    BossSprite sprite;
    for (int frame = 0; frame < BossArt::WALK_FRAMES; ++frame)
      sprite.arrSpriteWalk.push_back(art.Get(BossArt::Name(boss, frame)));
    sprite.colorBrick = BossArt::BossColor(boss);
    out.push_back(std::move(sprite));
  }
  return out;
}

}  // namespace

void CommonResourceBinder::Fill(const ArtSet& art, CommonResource& common) {
  common.spritePublicRect = art.Get("shape/public_rect");
  common.arrSpriteRect = Numbered(art, "shape/rect/", 0, ShapeArt::RECT_COUNT);
  common.arrSpritePolygon = Numbered(art, "shape/polygon/", 0, ShapeArt::POLYGON_COUNT);
  common.arrSpriteTriangle = Numbered(art, "shape/triangle/", 0, ShapeArt::TRIANGLE_COUNT);
  common.arrSpriteBall = Numbered(art, "power/", 1, AbilityArt::LEVEL_COUNT);
  common.arrSpriteSpeed = Numbered(art, "speed/", 1, AbilityArt::LEVEL_COUNT);
  common.arrSpriteRateOfFire = Numbered(art, "rate_of_fire/", 1, AbilityArt::LEVEL_COUNT);
  common.arrSpriteHP = {art.Get("hp/1")};
  // The list is positional: power is at 0, speed at 1, rate of fire at 2 and hp at 3.
  common.arrSpriteMergeTile = {art.Get("merge_tile/power"), art.Get("merge_tile/speed"),
                               art.Get("merge_tile/rate_of_fire"), art.Get("merge_tile/hp")};
  common.arrBrickColor = ArtPalette::BrickColorList();
  const auto& ability = ArtPalette::AbilityColors();
  common.arrAbilityColor.assign(ability.begin(), ability.end());
  // An existing material is kept and only its texture is replaced, so holders of the shared
  // pointer see the new picture.
  if (!common.matBallTrail) common.matBallTrail = std::make_shared<CommonResource::TrailMaterial>();
  // front() needs a non-empty list, so the speed pictures must be filled before this line.
  common.matBallTrail->mainTexture = common.arrSpriteSpeed.front();
  common.arrEnemy = Enemies(art);
  common.arrBoss = Bosses(art);
  // The other lists are assigned whole, but this one grows by push_back, so without the clear a
  // second Fill would double it.
  common.arrEpisodeBackgroundSprite.clear();
  for (int e = 0; e < BackgroundArt::EPISODE_COUNT; ++e)
    common.arrEpisodeBackgroundSprite.push_back(Background(art, e));
  common.dungeonBackgroundSprite = Background(art, -1);
}

CommonResource* CommonResourceBinder::Create(const ArtSet& art, engine::Transform* parent) {
  // parent plays no part on this path; the existing object stays where it is.
  if (CommonResource* existing = CommonResource::singletonInstance()) {
    Fill(art, *existing);
    existing->BuildEnemyMap();
    return existing;
  }
  engine::GameObject* go = engine::GameObject::Create("CommonResource", parent);
  // Waking runs off the filled lists, so the object is kept inactive from before the component is
  // added until Fill has returned.
  go->SetActive(false);
  CommonResource* common = go->AddComponent<CommonResource>();
  Fill(art, *common);
  go->SetActive(true);
  return common;
}

}  // namespace Vellmora::content
