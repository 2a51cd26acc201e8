/*
 * Tests the registry's look-ups on small hand-made data, without the generated art: ability
 * pictures, tiles, bosses, brick colours and enemy looks, inside and outside their ranges. Sprites
 * are cut from one blank test page, each from its own cell, so a result shows exactly which entry
 * was picked. The registry is filled while its object is inactive and then woken, because waking
 * builds the map from enemy kinds to looks. Captured log errors show which refusals are reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "game/framework/CommonResource.h"
#include "game/framework/support/GameTestSupport.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameManager.h"

namespace {

using namespace Vellmora;
using engine::Color;
using engine::Sprite;

// A registry filled the way the scene fills it: fields first, then waking.
class CommonResourceTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The page holds 16 by 16 cells of 16 pixels, numbered row by row. Cell 37 has column 5 and
    // row 2, so it starts at (80, 32).
    texture_ = engine::Texture::Create(256, 256, "test page");
  }

  // Distinct sprites: each its own cell of the test page.
  Sprite Cell(int n) { return Sprite(texture_, {(n % 16) * 16, (n / 16) * 16, 16, 16}); }
  std::vector<Sprite> Cells(int first, int count) {
    std::vector<Sprite> out;
    for (int i = 0; i < count; ++i) out.push_back(Cell(first + i));
    return out;
  }
  // Builds one look per colour. The looks carry no sprites, as the tests tell them apart by
  // colour, and an empty list gives a kind without looks.
  static EnemyAnimSprite Kind(Brick::E_Type type, std::vector<Color> colours) {
    EnemyAnimSprite e;
    e.eType = type;
    for (Color c : colours) {
      EnemySprite look;
      look.colorBrick = c;
      e.arrSprite.push_back(look);
    }
    return e;
  }

  // The object is switched off first so that adding the component does not wake it. Switching it
  // on after fill wakes it with its fields in place. The other way round the kind map would be
  // built from an empty enemy list.
  CommonResource* Make(const std::function<void(CommonResource&)>& fill) {
    engine::GameObject* go = engine::GameObject::Create("CommonResource");
    go->SetActive(false);
    CommonResource* common = go->AddComponent<CommonResource>();
    fill(*common);
    go->SetActive(true);
    return common;
  }

  CommonResource* MakeFull() {
    // The cell ranges do not overlap: 10 to 99 for the three ability lists, 100 and 101 for hit
    // points, 110 to 119 for bosses and 130 to 139 for floors. No wrong entry can therefore look
    // like the right one.
    return Make([this](CommonResource& c) {
      c.spritePublicRect = Cell(0);
      c.arrSpriteBall = Cells(10, 30);
      c.arrSpriteSpeed = Cells(40, 30);
      c.arrSpriteRateOfFire = Cells(70, 30);
      c.arrSpriteHP = Cells(100, 2);
      c.arrBrickColor = {Color::red(), Color::green(), Color::blue()};
      for (int i = 0; i < 5; ++i) {
        BossSprite boss;
        boss.arrSpriteWalk = Cells(110 + 2 * i, 2);
        // Red rises by 0.1 per boss, so each boss has a colour of its own for the test of
        // GetBossColor.
        boss.colorBrick = Color(0.1f * i, 0.5f, 0.5f, 1.0f);
        c.arrBoss.push_back(boss);
      }
      c.arrEpisodeBackgroundSprite.resize(10);
      for (int i = 0; i < 10; ++i) c.arrEpisodeBackgroundSprite[i].spriteTile = Cell(130 + i);
    });
  }

  std::shared_ptr<engine::Texture> texture_;
};

TEST_F(CommonResourceTest, AbilityPicturesByLevel) {
  CommonResource* c = MakeFull();
  struct Case {
    E_Ability ability;
    int level;
    // Addresses are compared, so a look-up must return the registry's own entry and not an equal
    // copy.
    const Sprite* expected;
  };
  // Level n sits at index n - 1, so speed 17 is entry 16. Hit points ignore the level and give
  // their first picture even for 0 or 500, and NONE falls back to the public rectangle.
  const Case cases[] = {
      {E_Ability::POWER, 1, &c->arrSpriteBall[0]},
      {E_Ability::POWER, 30, &c->arrSpriteBall[29]},
      {E_Ability::SPEED, 1, &c->arrSpriteSpeed[0]},
      {E_Ability::SPEED, 17, &c->arrSpriteSpeed[16]},
      {E_Ability::RATE_OF_FIRE, 30, &c->arrSpriteRateOfFire[29]},
      {E_Ability::HP, 1, &c->arrSpriteHP[0]},
      {E_Ability::HP, 7, &c->arrSpriteHP[0]},
      {E_Ability::HP, 0, &c->arrSpriteHP[0]},
      {E_Ability::HP, 500, &c->arrSpriteHP[0]},
      {E_Ability::NONE, 3, &c->spritePublicRect},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c->GetAbilitySprite(k.ability, k.level), k.expected)
        << static_cast<int>(k.ability) << " level " << k.level;
  }
}

TEST_F(CommonResourceTest, AbilityLevelsWithoutAPictureAreRefused) {
  CommonResource* c = MakeFull();
  gametest::LogCapture log;
  const std::pair<E_Ability, int> cases[] = {
      {E_Ability::POWER, 0}, {E_Ability::POWER, 31}, {E_Ability::SPEED, -4}, {E_Ability::RATE_OF_FIRE, 31}};
  for (auto [ability, level] : cases) {
    EXPECT_EQ(c->GetAbilitySprite(ability, level), nullptr) << static_cast<int>(ability) << " " << level;
  }
  // Each refused level logs exactly one error.
  EXPECT_EQ(log.errors.size(), std::size(cases));
}

TEST_F(CommonResourceTest, HitPointsWithoutPicturesGiveNull) {
  // With hit points any level is accepted, so an empty picture list is what makes this look-up
  // fail.
  CommonResource* c = Make([](CommonResource&) {});
  gametest::LogCapture log;
  EXPECT_EQ(c->GetAbilitySprite(E_Ability::HP, 1), nullptr);
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(CommonResourceTest, BrickSpriteIsAlwaysTheDefault) {
  CommonResource* c = MakeFull();
  for (Brick::E_Type t : {Brick::E_Type::NORMAL, Brick::E_Type::SHIELD, Brick::E_Type::SPAWN_IDLE}) {
    // Neither the kind nor the index matters here, and even -1 and 99 are accepted.
    for (int index : {-1, 0, 99}) EXPECT_EQ(c->GetBrickSprite(t, index), &c->spritePublicRect);
  }
}

TEST_F(CommonResourceTest, TileSpritesStopAtTheNumberOfSets) {
  CommonResource* c = MakeFull();
  ASSERT_EQ(GameManager::Instance()->LastEpisode(), 10);
  EXPECT_EQ(c->GetTileSprite(0), &c->arrEpisodeBackgroundSprite[0]);
  EXPECT_EQ(c->GetTileSprite(9), &c->arrEpisodeBackgroundSprite[9]);
  EXPECT_EQ(c->GetTileSprite(10), nullptr) << "the episode number equal to the number of sets";
  EXPECT_EQ(c->GetTileSprite(11), nullptr);
  // Capturing starts only now, so the single error counted belongs to -1. The calls with 10 and 11
  // are checked for null alone.
  gametest::LogCapture log;
  EXPECT_EQ(c->GetTileSprite(-1), nullptr);
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(CommonResourceTest, BossLooksByIndex) {
  CommonResource* c = MakeFull();
  const std::pair<int, const BossSprite*> cases[] = {
      {-1, nullptr}, {0, &c->arrBoss[0]}, {4, &c->arrBoss[4]}, {5, nullptr}, {1000, nullptr}};
  for (auto [index, expected] : cases) EXPECT_EQ(c->GetBrickBossSprite(index), expected) << index;
}

TEST_F(CommonResourceTest, BossColourFollowsTheDungeonStage) {
  CommonResource* c = MakeFull();
  for (int stage : {1, 3, 5, 6, 12}) {
    UserInfoManager::Instance().set_currentBossStage(stage);
    // Stages count from 1 and the five bosses repeat: stage 5 gives entry 4, stage 6 gives (6 - 1)
    // % 5 = 0 and stage 12 gives 1.
    EXPECT_EQ(c->GetBossColor(), c->arrBoss[static_cast<std::size_t>((stage - 1) % 5)].colorBrick) << stage;
  }
}

TEST_F(CommonResourceTest, BrickColoursByIndex) {
  CommonResource* c = MakeFull();
  EXPECT_EQ(c->GetBrickColor(0), Color::red());
  EXPECT_EQ(c->GetBrickColor(2), Color::blue());
  gametest::LogCapture log;
  // Colours have no null to return, so an index outside the list gives white and logs an error.
  EXPECT_EQ(c->GetBrickColor(3), Color::white());
  EXPECT_EQ(c->GetBrickColor(-1), Color::white());
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(CommonResourceTest, FirstEnemyEntryOfAKindWins) {
  const Color first = Color::Hex(0x112233), second = Color::Hex(0x445566), strong = Color::Hex(0x778899);
  CommonResource* c = Make([&](CommonResource& r) {
    r.arrEnemy = {Kind(Brick::E_Type::NORMAL, {first}), Kind(Brick::E_Type::STRONG, {strong}),
                  Kind(Brick::E_Type::NORMAL, {second})};
  });
  // Three entries name only two kinds, so the repeated NORMAL entry adds nothing to the map.
  EXPECT_EQ(c->enemyKindCount(), 2u);
  // A kind's look is picked at random, so one call proves little. If the looks of both NORMAL
  // entries had been merged, the second colour would almost surely turn up within 20 calls.
  for (int i = 0; i < 20; ++i) {
    const EnemySprite* look = c->GetEnemyAnimSprite(Brick::E_Type::NORMAL);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->colorBrick, first);
  }
  ASSERT_NE(c->GetEnemyAnimSprite(Brick::E_Type::STRONG), nullptr);
  EXPECT_EQ(c->GetEnemyAnimSprite(Brick::E_Type::STRONG)->colorBrick, strong);
}

TEST_F(CommonResourceTest, EnemyLooksArePickedAtRandom) {
  const std::vector<Color> colours = {Color::red(), Color::green(), Color::blue()};
  CommonResource* c = Make([&](CommonResource& r) { r.arrEnemy = {Kind(Brick::E_Type::SHIELD, colours)}; });
  // The fixed seed makes the picks repeatable. With three equally likely looks, the chance that 60
  // picks miss a given one is (2/3)^60, far below one in a billion.
  engine::Random::InitState(7);
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 60; ++i)
    seen.insert(c->GetEnemyAnimSprite(Brick::E_Type::SHIELD)->colorBrick.ToRGBA32());
  EXPECT_EQ(seen.size(), colours.size());
}

TEST_F(CommonResourceTest, UnknownKindsAndEmptyKindsGiveNull) {
  CommonResource* c = Make([&](CommonResource& r) { r.arrEnemy = {Kind(Brick::E_Type::HEAL, {})}; });
  gametest::LogCapture log;
  EXPECT_EQ(c->GetEnemyAnimSprite(Brick::E_Type::TANKER), nullptr);
  // Counted before HEAL is asked for, so the error belongs to the kind that has no entry. HEAL has
  // an entry but no looks, and also gives null.
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(c->GetEnemyAnimSprite(Brick::E_Type::HEAL), nullptr);
}

TEST_F(CommonResourceTest, KindMapIsBuiltOnWaking) {
  // Filled after waking, the map stays empty until it is rebuilt.
  CommonResource* c = Make([](CommonResource&) {});
  c->arrEnemy = {Kind(Brick::E_Type::VEHICLE, {Color::red()})};
  gametest::LogCapture log;
  EXPECT_EQ(c->GetEnemyAnimSprite(Brick::E_Type::VEHICLE), nullptr);
  // Rebuilding reads arrEnemy as it stands now. Code that changes the list after waking has to
  // call this, or look-ups keep using the old map.
  c->BuildEnemyMap();
  EXPECT_NE(c->GetEnemyAnimSprite(Brick::E_Type::VEHICLE), nullptr);
}

}  // namespace
