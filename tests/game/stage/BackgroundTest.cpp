/*
 * Checks which picture set the stage background wears once a stage is readied, and when the
 * background and the HUD are visible. The fixture gives the background six renderers and fills the
 * shared resources with picture sets cut from one texture. A test sets the furthest stage, starts
 * a normal or boss stage, then reads the renderers back as a set number. Filling and reading back
 * use the same formula, so a set number means the same pictures in both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/stage/Background.h"
#include "game/stage/EpisodeBackgroundSprite.h"
#include "game/stage/StageFixture.h"

namespace {

using namespace Vellmora;
using M = Game::E_GameMode;

// The stage with a background of six renderers and picture sets whose four
// pictures are all distinct, so a shown set can be told from any other.
class BackgroundTest : public gametest::StageFixture {
 protected:
  static constexpr int kDungeon = -1;

  void SetUp() override {
    StageFixture::SetUp();
    texture_ = engine::Texture::Create(256, 256, "background page");
    bg = Background::Instance();
    engine::GameObject* root = bg->gameObject();
    for (engine::Ref<engine::SpriteRenderer>* r :
         {&bg->srTile, &bg->srOutlineCornerLeft, &bg->srOutlineCornerRight, &bg->srOutlineLeft,
          &bg->srOutlineRight, &bg->srOutlineHorizontal}) {
      *r = engine::GameObject::Create("Part", root->transform())->AddComponent<engine::SpriteRenderer>();
    }
    // Set cuts its sprites from texture_, so the texture has to exist before the episode and
    // dungeon sets are filled.
    SetEpisodeSets(10);
    CommonResource::Instance()->dungeonBackgroundSprite = Set(kDungeon);
  }

  EpisodeBackgroundSprite Set(int n) const {
    // Each set owns four consecutive cells of a 16 by 16 grid, starting at cell 0 for the dungeon
    // (-1). Set 3 starts at cell 16, so its pictures lie at x 0, 16, 32 and 48 with y 16.
    const int base = (n + 1) * 4;
    auto cell = [&](int k) {
      return engine::Sprite(texture_, {((base + k) % 16) * 16, ((base + k) / 16) * 16, 16, 16});
    };
    return {cell(0), cell(1), cell(2), cell(3)};
  }
  void SetEpisodeSets(int count) {
    auto& sets = CommonResource::Instance()->arrEpisodeBackgroundSprite;
    sets.clear();
    for (int e = 0; e < count; ++e) sets.push_back(Set(e));
  }

  // Which set the six renderers show, or -2 for a mix or none.
  int Shown() const {
    // The range takes in the dungeon and the ten sets of SetUp. The two corners share one picture
    // and the two sides another, so four pictures account for six renderers.
    for (int n = kDungeon; n < 12; ++n) {
      const EpisodeBackgroundSprite s = Set(n);
      if (bg->srTile->sprite() == s.spriteTile &&
          bg->srOutlineCornerLeft->sprite() == s.spriteOutlineCorner &&
          bg->srOutlineCornerRight->sprite() == s.spriteOutlineCorner &&
          bg->srOutlineHorizontal->sprite() == s.spriteOutlineHorizontal &&
          bg->srOutlineLeft->sprite() == s.spriteOutlineVertical &&
          bg->srOutlineRight->sprite() == s.spriteOutlineVertical)
        return n;
    }
    return -2;
  }

  void ReadyNormal(int currentStage, int playStage) {
    // The furthest stage must be stored before the start, because the ready chooses the set from
    // it.
    UserInfoManager::Instance().set_currentStage(currentStage);
    StartNormal(playStage);
  }

  std::shared_ptr<engine::Texture> texture_;
  Background* bg = nullptr;
};

struct SetCase {
  std::string name;
  M mode;
  int currentStage;
  int playStage;
  int shown;  // 0-based episode set, or -1 for the dungeon set
};

class BackgroundSetTest : public BackgroundTest, public ::testing::WithParamInterface<SetCase> {};

// The set follows the furthest stage reached, not the stage being played.
TEST_P(BackgroundSetTest, TheReadyShowsTheSetOfTheModeAndTheFurthestEpisode) {
  const SetCase& c = GetParam();
  UserInfoManager::Instance().set_currentStage(c.currentStage);
  if (c.mode == M::NORMAL) {
    StartNormal(c.playStage);
  } else {
    StartBoss(c.playStage);
  }
  EXPECT_TRUE(bg->gameObject()->activeSelf());
  EXPECT_EQ(Shown(), c.shown);
}

// An episode spans 20 stages, so the set is (currentStage - 1) / 20: stage 20 gives 0, stage 21
// gives 1 and stage 45 gives 2, even while stage 5 is replayed.
INSTANTIATE_TEST_SUITE_P(Background, BackgroundSetTest,
                         ::testing::Values(SetCase{"FirstStage", M::NORMAL, 1, 1, 0},
                                           SetCase{"EpisodeTwoStarts", M::NORMAL, 21, 21, 1},
                                           SetCase{"LastOfEpisodeOne", M::NORMAL, 20, 20, 0},
                                           SetCase{"ReplayingStage5AtStage45", M::NORMAL, 45, 5, 2},
                                           SetCase{"DungeonAtStage45", M::BOSS_DUNGEON, 45, 1, -1},
                                           SetCase{"DungeonAtTheStart", M::BOSS_DUNGEON, 1, 1, -1}),
                         [](const ::testing::TestParamInfo<SetCase>& row) { return row.param.name; });

// The lobby hides it; the next ready shows it again.
TEST_F(BackgroundTest, TheLobbyHidesItAndTheNextReadyShowsIt) {
  ReadyNormal(1, 1);
  bg->SetActiveBg(false);
  EXPECT_FALSE(bg->gameObject()->activeSelf());
  ReadyNormal(1, 1);
  EXPECT_TRUE(bg->gameObject()->activeSelf());
}

TEST_F(BackgroundTest, PastTheLastSetTheLastSetIsShownEvenAfterADungeon) {
  SetEpisodeSets(4);
  // Stage 81 works out to set 4, one past the four that exist, so set 3 is expected. The dungeon
  // in between repaints the renderers, which keeps the second check from passing on leftover
  // pictures.
  ReadyNormal(81, 81);  // episode 5
  EXPECT_EQ(Shown(), 3);
  StartBoss(1);
  EXPECT_EQ(Shown(), kDungeon);
  ReadyNormal(81, 81);
  EXPECT_EQ(Shown(), 3);
}

TEST_F(BackgroundTest, ADungeonAfterANormalStageAndBackSwitchesBothWays) {
  ReadyNormal(45, 45);
  EXPECT_EQ(Shown(), 2);
  StartBoss(2);
  EXPECT_EQ(Shown(), kDungeon);
  // The episode is the same as in the first ready, yet its pictures must be put back over the
  // dungeon's.
  ReadyNormal(45, 45);
  EXPECT_EQ(Shown(), 2);
}

TEST_F(BackgroundTest, TheHudIsShownExactlyWhileTheStageIs) {
  // Hiding first gives a known start, so the Show that follows has to switch the HUD on itself.
  game->Hide();
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  game->Show();
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  game->Hide();
  EXPECT_FALSE(ui->gameObject()->activeSelf());
}

}  // namespace
