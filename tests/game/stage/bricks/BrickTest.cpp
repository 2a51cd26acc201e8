/*
 * Checks the single brick: what Spawn sets for each kind, what BallHit does to its look and hit
 * points, and what happens when it reaches the dead line. Bricks are placed with SpawnAt once play
 * is running, then struck directly or moved below the line and given a frame to notice it. The
 * results are read from the brick and from the shared stage objects it reports to: the progress
 * bar, the effect lists, the thrower's hit points and the game state. Figures in gm and the user
 * info are changed before the spawn or start that reads them, or they would have no effect on the
 * case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/stage/bricks/StageHostFixture.h"

namespace {

using namespace Vellmora;
using S = Game::E_State;
using T = Brick::E_Type;

class BrickTest : public gametest::StageHostFixture {
 protected:
  // Gives the strong kind one factor and initialises the table again. Call it before spawning,
  // because the factor is applied to the hit points in Spawn and not later.
  void SetStrongFactor(float value) {
    for (EnemyInfo& info : gm->enemyTypeInfo.arrEnemyInfo) {
      if (info.eType == T::STRONG) info.arrValues = {EnemyInfoValue{value}};
    }
    gm->enemyTypeInfo.Initialize();
  }
  // Puts the brick just below the dead line of its kind.
  void DropBelowDeadLine(Brick* brick) {
    // Only y changes, to one unit under the line in world space. Nothing happens until the next
    // frame, when the brick compares its own height.
    engine::Vector3 p = brick->transform()->position();
    brick->transform()->set_position({p.x, brick->deadLine() - 1.0f, p.z});
  }
};

// --- kinds ---------------------------------------------------------------------

struct StrongCase {
  float hp;
  float factor;
  // Expected hit points after scaling. The same figure must appear as current and original hit
  // points and, without decimals, in the text.
  float shown;
};

// An exact half goes to the even neighbour.
const StrongCase kStrong[] = {
    {10.0f, 1.25f, 12.0f},  // 12.5
    {9.0f, 1.5f, 14.0f},    // 13.5
    {11.0f, 1.5f, 16.0f},   // 16.5
    {3.0f, 1.5f, 4.0f},     // 4.5
    {7.0f, 1.5f, 10.0f},    // 10.5
    {10.0f, 1.3f, 13.0f},   // plain rounding
    {8.0f, 1.7f, 14.0f},    // 13.6
    {4.0f, 1.0f, 4.0f},
};

class StrongBrickTest : public BrickTest, public ::testing::WithParamInterface<StrongCase> {};

// Factors 1.25 and 1.5 are exact in binary, so 12.5 is a true tie. Rounding halves up would show
// 13 there and 17 for 16.5, while 13.5 gives 14 either way and could not tell the two rules apart.
TEST_P(StrongBrickTest, HitPointsAreScaledAndRoundedHalfToEven) {
  const StrongCase& c = GetParam();
  SetStrongFactor(c.factor);
  PlayWithoutEntry(3);
  Brick* brick = SpawnAt({0.0f, 0.0f, 0.0f}, c.hp, T::STRONG);
  EXPECT_FLOAT_EQ(brick->hp(), c.shown);
  EXPECT_FLOAT_EQ(brick->originalHP(), c.shown);
  EXPECT_EQ(brick->textHP->text(), std::to_string(static_cast<int>(c.shown)));
  EXPECT_EQ(brick->textHPShadow->text(), brick->textHP->text());
}

INSTANTIATE_TEST_SUITE_P(Bricks, StrongBrickTest, ::testing::ValuesIn(kStrong));

TEST_F(BrickTest, OnlyTheStrongKindChangesTheHitPoints) {
  // With a factor of 2 the strong kind turns 7 into 14, so a factor leaking into another kind is
  // plain to see.
  SetStrongFactor(2.0f);
  PlayWithoutEntry(3);
  for (int i = 0; i < BrickKindNames::KIND_COUNT; ++i) {
    const T kind = BrickKindNames::KindAt(i);
    Brick* brick = SpawnAt({0.0f, 0.0f, 0.0f}, 7.0f, kind);
    EXPECT_FLOAT_EQ(brick->hp(), kind == T::STRONG ? 14.0f : 7.0f) << BrickKindNames::Name(kind);
    EXPECT_EQ(brick->eType(), kind);
    // Each kind wears its own look and explodes in its colour.
    EXPECT_EQ(brick->color(), KindColor(kind)) << BrickKindNames::Name(kind);
  }
}

TEST_F(BrickTest, OrdinaryBricksAndEscortsPlaceTheirFigureDifferently) {
  PlayWithoutEntry(3);
  Brick* brick = SpawnAt({10.0f, 88.0f, 0.0f}, 5.0f);
  // Gives the figure a z of its own, so the checks below show that Spawn sets x and y but keeps z.
  brick->transSpriteRoot->set_localPosition({0.0f, 0.0f, -3.0f});
  brick->Spawn(T::NORMAL, {10.0f, 88.0f, 0.0f}, 5.0f, 1);
  EXPECT_EQ(brick->transSpriteRoot->localScale(), (engine::Vector3{2.0f, 2.0f, 1.0f}));
  EXPECT_EQ(brick->transSpriteRoot->localPosition(), (engine::Vector3{0.0f, 28.0f, -3.0f}));
  EXPECT_EQ(brick->deadLine(), GameConfig::BRICK_FAIL_DEAD_LINE_Y);

  // The escort takes the boss colour, so the boss stage is chosen before the Spawn call that reads
  // it.
  UserInfoManager::Instance().set_currentBossStage(3);
  // The overload without a kind makes an escort out of the same object. Scale, offset and colour
  // must all be replaced, or the ordinary look from the earlier Spawn would remain.
  brick->Spawn({10.0f, 88.0f, 0.0f}, 5.0f, 1);
  EXPECT_EQ(brick->transSpriteRoot->localScale(), (engine::Vector3{0.4f, 0.4f, 1.0f}));
  EXPECT_EQ(brick->transSpriteRoot->localPosition(), (engine::Vector3{0.0f, 17.0f, -3.0f}));
  EXPECT_EQ(brick->color(), common->GetBossColor());
  EXPECT_EQ(brick->deadLine(), GameConfig::BRICK_FAIL_DEAD_LINE_Y);
  EXPECT_EQ(brick->transform()->localPosition(), (engine::Vector3{10.0f, 88.0f, 0.0f}));
}

TEST_F(BrickTest, StageOneBricksCarryTheTutorialAbilitiesInBlocks) {
  PlayWithoutEntry(1);
  const E_Ability expected[] = {E_Ability::POWER, E_Ability::SPEED, E_Ability::RATE_OF_FIRE, E_Ability::HP};
  for (E_Ability ability : expected) {
    // The ability depends on how many bricks came before: the first four carry POWER, the fifth
    // starts SPEED, and the sixteenth ends the HP block.
    for (int i = 0; i < 4; ++i) {
      Brick* brick = SpawnAt({0.0f, 0.0f, 0.0f}, 4.0f);
      EXPECT_EQ(brick->ability(), ability);
      EXPECT_EQ(brick->abilityLevel(), 1);
    }
  }
}

// --- hits ----------------------------------------------------------------------

struct HitStep {
  // One blow and the state expected right after it. The steps run on the same brick, so each
  // builds on the damage before it.
  int damage;
  const char* text;
  bool destroyed;
  float gauge;  // checked while alive
  float shade;
  E_SFX sound;
};

// From 5 hit points the first blow leaves 2, a gauge of 2 / 5 = 0.4. The second takes it to -1,
// and the text shows that figure as it is, not held at zero.
TEST_F(BrickTest, HitsLowerTheHitPointsDarkenTheFigureAndDestroyAtZero) {
  PlayWithoutEntry(3);
  Brick* brick = SpawnAt({0.0f, 0.0f, 0.0f}, 5.0f);
  const HitStep steps[] = {
      {3, "2", false, 0.4f, 0.8f, E_SFX::brick_hit},
      {3, "-1", true, 0.0f, 0.35f, E_SFX::brick_break},
  };
  for (const HitStep& s : steps) {
    brick->BallHit(s.damage);
    EXPECT_EQ(brick->textHP->text(), s.text);
    EXPECT_EQ(brick->died(), s.destroyed);
    EXPECT_EQ(brick->IsShowSelf(), !s.destroyed);
    EXPECT_EQ(LastSound(), s.sound);
    EXPECT_NEAR(brick->arrRendererWalk[0]->color().r, s.shade, 1e-5f);
    // The figure is drawn by more than one renderer, and they have to darken together.
    EXPECT_EQ(brick->arrRendererWalk[1]->color(), brick->arrRendererWalk[0]->color());
    // The gauge and the hit animation are left out for the destroying blow, as the brick is hidden
    // by then.
    if (!s.destroyed) {
      EXPECT_NEAR(brick->transGauge->localScale().x, s.gauge, 1e-5f);
      EXPECT_TRUE(brick->aniHit->GetCurrentAnimatorStateInfo().IsName(BrickBoss::ANI_HIT));
    }
  }
}

TEST_F(BrickTest, ADestroyedBrickSendsItsMergeObjectExplodesAndCounts) {
  PlayWithoutEntry(3);
  Brick* brick = SpawnAt({-40.0f, LocalYForWorld(100.0f), 0.0f}, 2.0f);
  // Read before the blow, since the merge object has to start where the brick stood when it was
  // destroyed.
  const engine::Vector3 at = brick->transform()->position();
  brick->BallHit(5);
  EXPECT_EQ(bar->current(), 1);
  ASSERT_EQ(Active(effects->listMergeObject()), 1);
  ASSERT_EQ(Active(effects->listExplodeBrick()), 1);
  for (const auto& e : effects->listMergeObject()) {
    // The list can also hold hidden objects, which belong to no current effect.
    if (!e->IsShowInHierachy()) continue;
    EXPECT_EQ(e->ability(), brick->ability());
    EXPECT_EQ(e->level(), 1);
    EXPECT_NEAR(e->transform()->position().x, at.x, 1e-3f);
    EXPECT_NEAR(e->transform()->position().y, at.y, 1e-3f);
  }
  // A second blow in the same step neither counts nor explodes again.
  brick->BallHit(5);
  EXPECT_EQ(bar->current(), 1);
  EXPECT_EQ(Active(effects->listExplodeBrick()), 1);
}

TEST_F(BrickTest, ABrickSpawnedAgainStartsWhole) {
  PlayWithoutEntry(3);
  Brick* brick = SpawnAt({0.0f, 0.0f, 0.0f}, 5.0f);
  brick->BallHit(4);
  // Spawns straight over a damaged brick without going through the pool, so Spawn alone has to
  // clear the damage. The gauge is full again because 9 is now the new whole, not 9 measured
  // against the old 5.
  brick->Spawn(T::NORMAL, {0.0f, 0.0f, 0.0f}, 9.0f, 1);
  EXPECT_FLOAT_EQ(brick->hp(), 9.0f);
  EXPECT_FALSE(brick->died());
  EXPECT_FALSE(brick->attacked());
  EXPECT_EQ(brick->transGauge->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(brick->arrRendererWalk[0]->color(), engine::Color::white());
  EXPECT_EQ(brick->textHP->text(), "9");
}

// --- the dead line -------------------------------------------------------------

struct ArrivalCase {
  const char* name;
  int hp;           // thrower's hit points
  bool lastBrick;   // the arrival completes the progress bar
  S state;          // right after the arrival
  float hpAfter;
};

// Progress is weighed before the loss: when the last brick arrives and also takes the last hit
// point, the stage is cleared and not failed, although the hit points show 0.
const ArrivalCase kArrivals[] = {
    {"HitPointLostPlayGoesOn", 3, false, S::PLAYING, 2.0f},
    {"LastHitPointFails", 1, false, S::FAIL, 0.0f},
    {"LastBrickClears", 3, true, S::CLEAR, 2.0f},
    {"LastBrickClearsEvenWithTheLastHitPoint", 1, true, S::CLEAR, 0.0f},
};

class DeadLineTest : public BrickTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(DeadLineTest, AnArrivalCostsAHitPointAndCountsTowardsTheProgress) {
  const ArrivalCase& c = GetParam();
  // The level is what the thrower starts with, so it is set before play begins; a level of 3
  // becomes 2 after one arrival.
  UserInfoManager::Instance().set_hpLevel(c.hp);
  PlayWithoutEntry(4);
  const int total = bar->total();
  // Filling the bar to one short of its total lets this single arrival complete it.
  const int before = c.lastBrick ? total - 1 : 0;
  for (int i = 0; i < before; ++i) bar->AddProgress();
  Brick* brick = SpawnAt({30.0f, 0.0f, 0.0f}, 5.0f);
  DropBelowDeadLine(brick);
  Frames(1);
  EXPECT_TRUE(brick->attacked());
  EXPECT_FALSE(brick->IsShowSelf());
  EXPECT_EQ(game->eState(), c.state);
  EXPECT_FLOAT_EQ(ui->hp(), c.hpAfter);
  EXPECT_EQ(bar->current(), before + 1);
  EXPECT_EQ(Active(effects->listBrickCrashWall()), 1);
  for (const auto& crash : effects->listBrickCrashWall()) {
    if (crash->IsShowInHierachy()) {
      // The crash effect sits at a fixed height on the wall, whatever height the brick had on
      // arrival.
      EXPECT_EQ(crash->transform()->position().y, -367.0f);
    }
  }
  // Once only: later frames below the line change nothing.
  brick->Show();
  // The brick is shown again while still below the line. The first case is the telling one: play
  // is still on, yet the arrival must not be counted twice.
  Frames(3);
  EXPECT_EQ(bar->current(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Bricks, DeadLineTest, ::testing::ValuesIn(kArrivals),
                         gametest::CaseName());

TEST_F(BrickTest, TheLastDestroyedBrickClearsTheStageHalfASecondLater) {
  PlayWithoutEntry(4);
  for (int i = 0; i < bar->total() - 1; ++i) bar->AddProgress();
  Brick* brick = SpawnAt({0.0f, 0.0f, 0.0f}, 3.0f);
  brick->BallHit(3);
  EXPECT_EQ(game->eState(), S::CLEAR);
  EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupGameClearPreview));
  // 26 frames of 0.02 seconds make 0.52, just past the half second. The state is already CLEAR at
  // once; only the popup waits.
  Frames(26);
  EXPECT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupGameClearPreview));
}

struct HoldCase {
  const char* name;
  S state;
  bool stopSkill;
};

// The stop skill is the case where the state stays PLAYING, so the bricks have to look at the
// skill flag as well as the state.
const HoldCase kHolds[] = {
    {"Paused", S::PAUSE, false},
    {"Ready", S::READY, false},
    {"Cleared", S::CLEAR, false},
    {"StopSkill", S::PLAYING, true},
};

class HoldTest : public BrickTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, BricksNeitherMoveNorCrossTheLine) {
  const HoldCase& c = GetParam();
  // A fall of at least 10 units a second would move a brick 2 units in the ten frames below, so a
  // hold that failed could not go unnoticed.
  gm->brickRandomSpeed = MinMaxFloat(10.0f, 20.0f);
  PlayWithoutEntry(4);
  Brick* high = SpawnAt({0.0f, 0.0f, 0.0f}, 5.0f);
  Brick* low = SpawnAt({100.0f, 0.0f, 0.0f}, 5.0f);
  DropBelowDeadLine(low);
  const engine::Vector3 highAt = high->transform()->position();
  const engine::Vector3 field = normal->transform()->position();
  // The state is set directly, without the steps that normally lead to it, so the hold is checked
  // for the state alone.
  game->set_eState(c.state);
  SkillManager::Instance().isPlayingStopSkill = c.stopSkill;
  Frames(10);
  EXPECT_EQ(high->transform()->position(), highAt);
  EXPECT_EQ(normal->transform()->position(), field);
  EXPECT_FALSE(low->attacked());
  EXPECT_TRUE(low->IsShowSelf());
  // Released, the low brick arrives at once.
  game->set_eState(S::PLAYING);
  SkillManager::Instance().isPlayingStopSkill = false;
  // One frame is enough, because the brick still lies below the line and was held back, not
  // forgotten.
  Frames(1);
  EXPECT_TRUE(low->attacked());
}

INSTANTIATE_TEST_SUITE_P(Bricks, HoldTest, ::testing::ValuesIn(kHolds),
                         gametest::CaseName());

// --- own fall ------------------------------------------------------------------

struct FallCase {
  // Bounds of the own fall in units per second, added to the field's advance. With 0 to 0 the
  // bricks keep their places in the field.
  float min, max;
};

class OwnFallTest : public BrickTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(OwnFallTest, EachBrickSlidesWithinTheFieldAtItsOwnSpeed) {
  const FallCase& c = GetParam();
  gm->brickRandomSpeed = MinMaxFloat(c.min, c.max);
  PlayWithoutEntry(4);
  std::vector<Brick*> bricks;
  std::vector<float> startY;
  for (int i = 0; i < 12; ++i) {
    bricks.push_back(SpawnAt({0.0f, 88.0f * static_cast<float>(i % 3), 0.0f}, 5.0f));
    startY.push_back(bricks.back()->transform()->localPosition().y);
  }
  Frames(50);  // one second of steps
  for (std::size_t i = 0; i < bricks.size(); ++i) {
    Brick* b = bricks[i];
    EXPECT_GE(b->randomSpeed(), c.min);
    EXPECT_LE(b->randomSpeed(), c.max);
    // Measured inside the field, which leaves the field's own advance out. After exactly one
    // second the distance equals the speed.
    EXPECT_NEAR(startY[i] - b->transform()->localPosition().y, b->randomSpeed(), 1e-2f);
    // Lower bricks lie nearer: z follows the world y.
    const engine::Vector3 w = b->transform()->position();
    // The depth runs one step of own fall ahead of the height. At 20 units a second that is 0.4,
    // well above the tolerance, so leaving the term out would fail the check.
    EXPECT_NEAR(w.z, w.y + 640.0f - b->randomSpeed() * 0.02f, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Bricks, OwnFallTest, ::testing::Values(FallCase{0.0f, 0.0f}, FallCase{10.0f, 20.0f}));

// --- the boss's own steps ----------------------------------------------------

TEST_F(BrickTest, TheBossGetsItsLookAndItsOwnDeadLine) {
  UserInfoManager::Instance().set_currentBossStage(2);
  PlayWithoutEntry(4);
  // Held through the base type, so the call below picks the boss's Spawn with a place and hit
  // points only. It must overwrite the ability, level and dead line that the brick's own Spawn set
  // first.
  BrickBoss* boss = SpawnAt({0.0f, 0.0f, 0.0f}, 5.0f);
  boss->Spawn({5.0f, 0.0f, 0.0f}, 200.0f);
  EXPECT_EQ(boss->ability(), E_Ability::NONE);
  EXPECT_EQ(boss->abilityLevel(), 0);
  EXPECT_EQ(boss->deadLine(), GameConfig::BRICKBOSS_FAIL_DEAD_LINE_Y);
  EXPECT_EQ(boss->textHP->text(), "200");
}

}  // namespace
