/*
 * Tests the boss dungeon's spawner: where the boss and its escort rows appear, where their hit
 * points come from, and how the stage ends when the boss reaches its dead line or is killed. The
 * cases place a BrickBossController beside the normal one, ready a dungeon through Game and, where
 * the boss is needed in play, close the ready popup to bring it out. Boss() creates the controller
 * on demand and has to run before a case reads boss_. A ready forgets the current boss but keeps
 * its object for the next dungeon. Frames here last 0.02 s each.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/framework/ResourceManager.h"
#include "game/stage/BrickBossController.h"
#include "game/stage/bricks/StageHostFixture.h"

namespace {

using namespace Vellmora;
using S = Game::E_State;
using M = Game::E_GameMode;

// Keeps the errors logged while it lives.
class ErrorLog {
 public:
  // The sink captures this object, which is why copying is disabled and the destructor puts the
  // old sink back. While it is installed, other levels are dropped and nothing reaches the
  // previous sink.
  ErrorLog()
      : previous_(engine::Log::SetSink([this](engine::Log::Level l, std::string_view m) {
          if (l == engine::Log::Level::Error) lines.emplace_back(m);
        })) {}
  ~ErrorLog() { engine::Log::SetSink(previous_); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  bool Has(std::string_view part) const {
    for (const auto& l : lines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

// The stage host with the boss dungeon's spawner beside the normal one, its
// boss built like the brick (a BrickBoss with the brick's parts).
class BrickBossControllerTest : public gametest::StageHostFixture {
 protected:
  void SetUp() override {
    StageHostFixture::SetUp();
    UserInfoManager::Instance().set_currentBossStage(1);
  }

  // The boss as its template builds it, minus the pictures.
  static void BuildBoss(engine::GameObject& root) {
    using namespace engine;
    auto* boss = root.AddComponent<BrickBoss>();
    GameObject* figure = GameObject::Create("Figure", root.transform());
    boss->aniHit = figure->AddComponent<Animator>();
    for (int i = 0; i < 2; ++i) {
      GameObject* walk = GameObject::Create("Walk" + std::to_string(i), figure->transform());
      boss->arrRendererWalk.push_back(walk->AddComponent<SpriteRenderer>());
    }
    boss->transGauge = GameObject::Create("Gauge", root.transform())->transform();
    boss->textHPShadow = GameObject::Create("TextHPShadow", root.transform())->AddComponent<TextMesh>();
    boss->textHP = GameObject::Create("TextHP", root.transform())->AddComponent<TextMesh>();
    // The collider sits on this child object, not on the root: its tag and layer mark it as
    // hitable, and BrickHitable points back to the boss it belongs to.
    GameObject* hit = GameObject::Create("Hit", root.transform());
    hit->set_tag(GameConfig::TAG_HITABLE);
    hit->set_layer(GameConfig::LAYER_HITABLE);
    hit->AddComponent<BoxCollider2D>()->set_size({170.0f, 160.0f});
    hit->AddComponent<BrickHitable>()->brick = boss;
  }

  // Made on demand, so a case can change the columns first (they are taken on waking).
  BrickBossController* Boss() {
    if (boss_ != nullptr) return boss_;
    engine::GameObject* field = engine::GameObject::Create("BrickBossController", game->transform());
    // Kept inactive until both templates are set, because waking is when the controller takes up
    // its settings.
    field->SetActive(false);
    boss_ = field->AddComponent<BrickBossController>();
    boss_->templateBrick = &BuildBrick;
    boss_->templateBoss = &BuildBoss;
    field->SetActive(true);
    game->brickBossController = boss_;
    return boss_;
  }

  void ReadyDungeon(int dungeon) {
    Boss();
    UserInfoManager::Instance().set_currentBossStage(dungeon);
    game->Show();
    game->ReadyGame(M::BOSS_DUNGEON);
  }
  // Ready and start as the ready popup's closing does: the boss is out.
  void StartDungeon(int dungeon) {
    ReadyDungeon(dungeon);
    PopupManager::Instance()->Hide(E_Resource::PopupGameReady);
    Frames(1);
  }

  int ActiveEscorts() const { return Active(boss_->brickPool()); }
  int FlyingJewels() const { return Active(effects->listFlyGoods()); }

  BrickBossController* boss_ = nullptr;
};

// --- spawning ------------------------------------------------------------------

struct ColumnCase {
  std::string name;
  int columns;
};

class BossColumnTest : public BrickBossControllerTest, public ::testing::WithParamInterface<ColumnCase> {};

// The boss stands in the third column from the left for 4 and 5 columns,
// even when escort rows have shuffled the columns before it came.
TEST_P(BossColumnTest, TheBossComesDownTheMiddleColumn) {
  // Set before Boss(), since the columns are fixed once the controller wakes.
  gm->brickCountInRow.max = GetParam().columns;
  BrickBossController* c = Boss();
  ASSERT_EQ(static_cast<int>(c->brickPositions().size()), GetParam().columns);
  const float width = (GameConfig::ENEMY_POSITION_MAX - GameConfig::ENEMY_POSITION_MIN) / GetParam().columns;
  // Columns share the width evenly, and the third one starts two widths from the left. With 5
  // columns that is the middle one; with 4 it lies just right of the centre.
  const float left = GameConfig::ENEMY_POSITION_MIN + 2.0f * width;
  // The shuffle is random, so twenty rounds make a dependence on the shuffled order show up.
  for (int round = 0; round < 20; ++round) {
    ReadyDungeon(1);
    c->Spawn(1);  // shuffles the columns
    c->Appear();
    ASSERT_NE(c->brickBoss(), nullptr);
    const engine::Vector3 p = c->brickBoss()->transform()->localPosition();
    EXPECT_GE(p.x, left) << round;
    EXPECT_LE(p.x, left + width) << round;
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(c->spawnRow(), BrickBossController::FIRST_ESCORT_ROW);
  }
}

INSTANTIATE_TEST_SUITE_P(Boss, BossColumnTest,
                         ::testing::Values(ColumnCase{"FourColumns", 4}, ColumnCase{"FiveColumns", 5}),
                         gametest::CaseName{});

// Each call adds exactly one row, whatever is asked, with min up to max (excluded)
// escorts, and never a full row.
TEST_F(BrickBossControllerTest, EscortRowsHoldFromMinUpToButNotIncludingMax) {
  gm->brickCountInRow = {2, 5};
  BrickBossController* c = Boss();
  ReadyDungeon(1);
  std::set<int> seen;
  for (int row = 0; row < 150; ++row) {
    // No frame runs inside the loop, so no escort leaves and the difference is exactly the new
    // row.
    const int before = ActiveEscorts();
    const int spawnRow = c->spawnRow();
    c->Spawn(3);
    EXPECT_EQ(c->spawnRow(), spawnRow + 1);
    seen.insert(ActiveEscorts() - before);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(BrickBossControllerTest, EscortsWearTheBossLookWithTheUnlockStagesHitPoints) {
  BrickBossController* c = Boss();
  ReadyDungeon(3);
  c->Spawn(1);
  const int unlock = gm->bossDungeonList[2].unlockStage;
  int checked = 0;
  for (const auto& b : c->brickPool()) {
    if (!b || !b->IsShowInHierachy()) continue;
    EXPECT_FLOAT_EQ(b->hp(), static_cast<float>(gm->GetBrickHP(unlock)));
    EXPECT_EQ(b->abilityLevel(), 1);
    EXPECT_EQ(b->color(), common->GetBossColor());
    EXPECT_EQ(b->transform()->localPosition().y, 0.0f);
    ++checked;
  }
  // Without this check, a row with no visible escort would pass the loop untested.
  EXPECT_GT(checked, 0);
}

struct HpCase {
  std::string name;
  int dungeon;
};

class BossHitPointsTest : public BrickBossControllerTest, public ::testing::WithParamInterface<HpCase> {};

TEST_P(BossHitPointsTest, TheBossTakesItsHitPointsFromItsDungeonRecord) {
  StartDungeon(GetParam().dungeon);
  const BossDungeonReward& entry = gm->bossDungeonList[static_cast<std::size_t>(GetParam().dungeon - 1)];
  // A brick of the unlock stage, times the boss multiple. With 5 base hit points, 3 more per
  // stage, unlock stage 4 and multiple 20 this is (5 + 3 * 3) * 20 = 280.
  const float expected = static_cast<float>(
      (gm->brickInitHP + gm->brickIncreaseHPPerStage * (entry.unlockStage - 1)) * entry.bossMultiple);
  ASSERT_NE(boss_->brickBoss(), nullptr);
  EXPECT_FLOAT_EQ(boss_->brickBoss()->hp(), expected);
  EXPECT_EQ(boss_->brickBoss()->textHP->text(), std::to_string(static_cast<int>(expected)));
}

INSTANTIATE_TEST_SUITE_P(Boss, BossHitPointsTest,
                         ::testing::Values(HpCase{"First", 1}, HpCase{"Third", 3}, HpCase{"Last", 20}),
                         gametest::CaseName{});

struct MissingCase {
  std::string name;
  int dungeon;
};

class MissingDungeonTest : public BrickBossControllerTest,
                           public ::testing::WithParamInterface<MissingCase> {};

// Such a boss would have 0 hit points and fall to the first ball.
TEST_P(MissingDungeonTest, ABossStageWithoutItsDungeonRecordIsNotReadied) {
  ErrorLog errors;
  ReadyDungeon(GetParam().dungeon);
  EXPECT_TRUE(errors.Has("not readied"));
  EXPECT_NE(game->eState(), S::READY);
  EXPECT_EQ(game->eGameMode(), M::NORMAL);
  EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupGameReady));
}

// Dungeon 20 is the last in the list, so 21 is the first number past it, while 0 and -1 fall
// before its start.
INSTANTIATE_TEST_SUITE_P(Boss, MissingDungeonTest,
                         ::testing::Values(MissingCase{"None", 0}, MissingCase{"PastTheList", 21},
                                           MissingCase{"Negative", -1}),
                         gametest::CaseName{});

TEST_F(BrickBossControllerTest, ASecondBossRequestKeepsTheBossWhereItIs) {
  StartDungeon(1);
  BrickBoss* first = boss_->brickBoss();
  ASSERT_NE(first, nullptr);
  first->transform()->set_localPosition({1.0f, 2.0f, 0.0f});
  boss_->SpawnBrickBoss();
  EXPECT_EQ(boss_->brickBoss(), first);
  EXPECT_EQ(first->transform()->localPosition().x, 1.0f);
}

TEST_F(BrickBossControllerTest, TheSameBossObjectServesEveryDungeonAndAReadyForgetsIt) {
  StartDungeon(1);
  BrickBoss* first = boss_->brickBoss();
  ReadyDungeon(2);
  // The pointer is cleared and the object hidden, yet the next start returns the same object, so
  // comparing pointers proves the reuse.
  EXPECT_EQ(boss_->brickBoss(), nullptr);
  EXPECT_FALSE(first->IsShowInHierachy());
  PopupManager::Instance()->Hide(E_Resource::PopupGameReady);
  Frames(1);
  EXPECT_EQ(boss_->brickBoss(), first);
  EXPECT_TRUE(first->IsShowInHierachy());
}

TEST_F(BrickBossControllerTest, TheBottomCountsTheBossEvenHiddenUntilTheNextReady) {
  StartDungeon(1);
  BrickBoss* b = boss_->brickBoss();
  b->transform()->set_position({0.0f, -100.0f, 0.0f});
  EXPECT_FLOAT_EQ(boss_->GetPositionYAtTheBottom(), -100.0f);
  b->Hide();
  // Hiding alone does not take the boss out of the count; the ready does, which leaves the field
  // without bricks and gives the NO_BRICK_Y marker.
  EXPECT_FLOAT_EQ(boss_->GetPositionYAtTheBottom(), -100.0f);
  ReadyDungeon(1);
  EXPECT_FLOAT_EQ(boss_->GetPositionYAtTheBottom(), BrickControllerBase::NO_BRICK_Y);
}

// The boss falls more slowly than the field: it climbs inside it.
TEST_F(BrickBossControllerTest, TheBossClimbsInsideTheFallingField) {
  StartDungeon(1);
  BrickBoss* b = boss_->brickBoss();
  const float localBefore = b->transform()->localPosition().y;
  Frames(10);
  const float climbed = b->transform()->localPosition().y - localBefore;
  // Ten frames of 0.02 s give the 0.2 s. The climb is the boss field's speed, brickMoveSpeed *
  // brickBossMoveSpeedMultiple, times the opposite multiple.
  EXPECT_NEAR(climbed,
              gm->brickMoveSpeed * gm->brickBossOppositeMultiple * gm->brickBossMoveSpeedMultiple * 0.2f,
              1e-2f);
}

TEST_F(BrickBossControllerTest, APoolThatCannotGiveABrickIsReportedAndTheRowIsCut) {
  BrickBossController* c = Boss();
  ReadyDungeon(1);
  // Changing the template after the first block exists leaves the bricks already there usable and
  // makes the next ones useless, so the pool runs out partway through the 40 rows.
  c->templateBrick = [](engine::GameObject& root) { root.set_name("NotABrick"); };
  ErrorLog errors;
  for (int i = 0; i < 40; ++i) c->Spawn(1);  // more than the first block
  EXPECT_TRUE(errors.Has("no brick left"));
  EXPECT_EQ(c->spawnRow(), 40);
}

// --- the end of the boss -------------------------------------------------------

TEST_F(BrickBossControllerTest, TheDeadLineFailsTheStageWhateverTheHitPoints) {
  StartDungeon(1);
  ASSERT_EQ(game->eState(), S::PLAYING);
  BrickBoss* b = boss_->brickBoss();
  // Far from dying: worth ten escorts at least.
  ASSERT_GE(b->hp(), 10.0f * static_cast<float>(gm->GetBrickHP(gm->bossDungeonList[0].unlockStage)));
  ASSERT_GT(ui->hp(), 0.0f);
  // One unit below the boss's line is enough for the next frame to end the stage, with the
  // player's hit points emptied in one go instead of one by one.
  b->transform()->set_position({0.0f, GameConfig::BRICKBOSS_FAIL_DEAD_LINE_Y - 1.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(game->eState(), S::FAIL);
  EXPECT_EQ(ui->hp(), 0.0f);
  EXPECT_TRUE(b->attacked());
  EXPECT_FALSE(b->IsShowInHierachy());
}

// Between the escorts' dead line and the boss's: an escort there has gone, the boss not yet.
TEST_F(BrickBossControllerTest, TheBossHasItsOwnLowerDeadLine) {
  StartDungeon(1);
  BrickBoss* b = boss_->brickBoss();
  // Ten units below the escorts' line and still above the boss's own, which lies lower.
  b->transform()->set_position({0.0f, GameConfig::BRICK_FAIL_DEAD_LINE_Y - 10.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(game->eState(), S::PLAYING);
  EXPECT_FALSE(b->attacked());
}

TEST_F(BrickBossControllerTest, AKilledBossSendsOneJewelAFrameAndClearsAfterTheLast) {
  // The record decides how many jewels fly, so it is set before the start: 30 jewels take 30
  // frames.
  gm->bossDungeonList[0].reward = 30;
  StartDungeon(1);
  BrickBoss* b = boss_->brickBoss();
  const int boxBefore = box->takeTreasure();
  // One more than its hit points, so the truncation to an integer cannot leave the boss alive.
  b->BallHit(static_cast<int32_t>(b->hp()) + 1);
  EXPECT_EQ(game->eState(), S::BOSS_DIE);
  EXPECT_FALSE(b->IsShowInHierachy());
  EXPECT_EQ(LastSound(), E_SFX::boss_die);
  int launched = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    Frames(1);
    ++launched;
    // Each jewel flies until it arrives; count those out plus those arrived.
    EXPECT_EQ(FlyingJewels() + (box->takeTreasure() - boxBefore), launched) << frame;
    // The last jewel and the clear fall in the same frame, so frame 30 is left out here.
    if (frame < 30) {
      EXPECT_EQ(game->eState(), S::BOSS_DIE) << frame;
    }
  }
  EXPECT_EQ(game->eState(), S::CLEAR);
  // Nothing moves while the reward flies or after: the escorts and the field stand.
  const float fieldY = boss_->transform()->position().y;
  Frames(60);
  EXPECT_EQ(boss_->transform()->position().y, fieldY);
  EXPECT_EQ(box->takeTreasure() - boxBefore, 30);
}

TEST_F(BrickBossControllerTest, TheClearPreviewComesOneAndAHalfSecondsAfterTheLastJewel) {
  gm->bossDungeonList[0].reward = 3;
  // An empty popup is enough here, since the case only asks whether the preview is shown. It
  // starts inactive and goes into the resource slot of the preview.
  engine::Template preview = [](engine::GameObject& root) {
    root.SetActive(false);
    root.AddComponent<AbstractPopup>();
  };
  auto& slots = ResourceManager::Instance()->arrResouce;
  const auto slot = static_cast<std::size_t>(E_Resource::PopupGameClearPreview);
  if (slots.size() <= slot) slots.resize(slot + 1);
  slots[slot] = preview;
  StartDungeon(1);
  boss_->brickBoss()->BallHit(100000);
  // Three jewels take three frames, so the clear comes in the third and the delay runs from there:
  // 73 frames are 1.46 s, still short of 1.5 s, and 3 more make 1.52 s.
  Frames(3);
  ASSERT_EQ(game->eState(), S::CLEAR);
  Frames(73);  // 1.46 s
  EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupGameClearPreview));
  Frames(3);
  EXPECT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupGameClearPreview));
}

TEST_F(BrickBossControllerTest, TheDungeonPlaysItsOwnMusic) {
  StartDungeon(1);
  EXPECT_EQ(SoundManager::Instance()->bgm()->nowPlaying(), E_BGM::bgm_boss_dungeon);
  // The game hands the stage to the boss spawner although the normal one is there too.
  EXPECT_EQ(game->currentBrickController(), boss_);
}

}  // namespace
