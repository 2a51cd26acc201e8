/*
 * Checks that the binder turns the art set into a filled CommonResource: sprite lists, colours,
 * enemy looks, bosses and backgrounds. Each test starts with a GameManager in place, calls Create
 * with the shared art set and then reads the registry through its fields and look-ups. Ability
 * levels count from 1, while bosses and episodes count from 0, so asking for the count itself must
 * give null.
 */
#include <gtest/gtest.h>

#include "content/art/AbilityArt.h"
#include "content/art/BackgroundArt.h"
#include "content/art/BossArt.h"
#include "content/art/CommonResourceBinder.h"
#include "engine/core/GameObject.h"
#include "game/framework/support/GameTestSupport.h"
#include "game/stage/BrickKindNames.h"
#include "game/stage/GameManager.h"
#include "tests/content/art/SharedArtSet.h"

namespace {

using namespace Vellmora;
using content::CommonResourceBinder;

class CommonResourceBinderTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // BossesAndBackgrounds asks the GameManager for its last episode, so one has to exist besides
    // the registry.
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
  const content::ArtSet& art() { return art_test::SharedArtSet(); }
};

TEST_F(CommonResourceBinderTest, FillsEveryPictureAndColourField) {
  CommonResource* c = CommonResourceBinder::Create(art());
  ASSERT_EQ(c, CommonResource::Instance());
  const std::pair<const std::vector<engine::Sprite>*, std::size_t> lists[] = {
      {&c->arrSpriteBall, 30},   {&c->arrSpriteSpeed, 30},    {&c->arrSpriteRateOfFire, 30},
      {&c->arrSpriteHP, 1},      {&c->arrSpriteMergeTile, 4}, {&c->arrSpriteRect, 2},
      {&c->arrSpritePolygon, 3}, {&c->arrSpriteTriangle, 2}};
  for (auto [list, size] : lists) {
    ASSERT_EQ(list->size(), size);
    for (const engine::Sprite& s : *list) EXPECT_TRUE(s) << s.name();
  }
  EXPECT_TRUE(c->spritePublicRect);
  EXPECT_EQ(c->arrBrickColor.size(), 12u);
  EXPECT_EQ(c->arrAbilityColor.size(), 4u);
  ASSERT_TRUE(c->matBallTrail);
  // The ball's trail is drawn with the first speed picture.
  EXPECT_EQ(c->matBallTrail->mainTexture, c->arrSpriteSpeed[0]);
  EXPECT_FALSE(c->templateBrick) << "templates belong to the scene builders";
}

TEST_F(CommonResourceBinderTest, EveryBrickKindHasWalkingLooks) {
  CommonResource* c = CommonResourceBinder::Create(art());
  EXPECT_EQ(c->enemyKindCount(), static_cast<std::size_t>(BrickKindNames::KIND_COUNT));
  for (int k = 0; k < BrickKindNames::KIND_COUNT; ++k) {
    Brick::E_Type kind = BrickKindNames::KindAt(k);
    const EnemySprite* look = c->GetEnemyAnimSprite(kind);
    ASSERT_NE(look, nullptr) << BrickKindNames::Name(kind);
    ASSERT_EQ(look->arrSpriteWalk.size(), 2u);
    for (const engine::Sprite& s : look->arrSpriteWalk) EXPECT_TRUE(s);
    // GetEnemyAnimSprite hands out one look per call, so the number of looks is checked on the
    // list itself. Entry k must belong to the kind that KindAt(k) names.
    EXPECT_GE(c->arrEnemy[static_cast<std::size_t>(k)].arrSprite.size(), 2u);
  }
}

TEST_F(CommonResourceBinderTest, BossesAndBackgrounds) {
  CommonResource* c = CommonResourceBinder::Create(art());
  ASSERT_EQ(c->arrBoss.size(), static_cast<std::size_t>(content::BossArt::BOSS_COUNT));
  for (const BossSprite& boss : c->arrBoss) {
    ASSERT_EQ(boss.arrSpriteWalk.size(), 2u);
    EXPECT_TRUE(boss.arrSpriteWalk[0]);
  }
  EXPECT_EQ(c->GetBrickBossSprite(content::BossArt::BOSS_COUNT), nullptr);
  const int episodes = content::BackgroundArt::EPISODE_COUNT;
  // The last episode has to match the number of background sets the binder filled in.
  EXPECT_EQ(GameManager::Instance()->LastEpisode(), episodes);
  for (int e = 0; e < episodes; ++e) {
    const EpisodeBackgroundSprite* set = c->GetTileSprite(e);
    ASSERT_NE(set, nullptr) << e;
    EXPECT_TRUE(set->spriteTile && set->spriteOutlineCorner && set->spriteOutlineHorizontal &&
                set->spriteOutlineVertical)
        << e;
  }
  EXPECT_EQ(c->GetTileSprite(episodes), nullptr);
  EXPECT_TRUE(c->dungeonBackgroundSprite.spriteTile);
  // The dungeon must have a floor of its own and not reuse that of the first episode.
  EXPECT_FALSE(c->dungeonBackgroundSprite.spriteTile == c->arrEpisodeBackgroundSprite[0].spriteTile);
}

TEST_F(CommonResourceBinderTest, LookUpsGiveTheGeneratedPictures) {
  CommonResource* c = CommonResourceBinder::Create(art());
  EXPECT_EQ(*c->GetAbilitySprite(E_Ability::POWER, 1), art().Get("power/1"));
  EXPECT_EQ(*c->GetAbilitySprite(E_Ability::RATE_OF_FIRE, 30), art().Get("rate_of_fire/30"));
  // Hit points have a single picture, so level 12 also gives "hp/1".
  EXPECT_EQ(*c->GetAbilitySprite(E_Ability::HP, 12), art().Get("hp/1"));
  // Merge tiles are indexed by the ability's enum value, so their order in the list must follow
  // E_Ability.
  EXPECT_EQ(c->arrSpriteMergeTile[static_cast<std::size_t>(E_Ability::SPEED)], art().Get("merge_tile/speed"));
}

TEST_F(CommonResourceBinderTest, FillsARegistryThatAlreadyExists) {
  // The registry is fetched before the binder runs, so it has no art yet. Create must fill this
  // same object and also rebuild its kind map, or the look-up below would give null.
  CommonResource* early = CommonResource::Instance();
  CommonResource* c = CommonResourceBinder::Create(art());
  EXPECT_EQ(c, early);
  EXPECT_NE(c->GetEnemyAnimSprite(Brick::E_Type::CLOAKING), nullptr) << "the kind map is rebuilt";
}

}  // namespace
