/*
 * Checks how the brick field hands out pooled bricks, cuts its width into columns, fills rows up
 * to the stage's brick count and moves down as play goes on. Cases that need special figures set
 * them in gm first, then bring the stage up with Ready, PlayWithoutEntry or PlayFromStart, and
 * read the field's counters and live bricks afterwards. The order matters, because figures such as
 * the row maximum are taken over when the field wakes. Time passes through Frames in steps of 0.02
 * seconds, so expected speeds and positions are worked out by counting steps. The closing cases
 * run the field with a template that builds no Brick and with no template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "game/framework/support/LogCapture.h"
#include "game/stage/bricks/StageHostFixture.h"

namespace {

using namespace Vellmora;
using S = Game::E_State;

// Adds a way to pin the row figures, and two views that work out rows and columns from where the
// bricks really are, so the checks do not lean on the spawner's own counters.
class BrickControllerTest : public gametest::StageHostFixture {
 protected:
  // A stage of `bricks` bricks at stage 1, rows of min..max, no own fall.
  void ShapeStage(int bricks, int rowMin, int rowMax, int maxPercent) {
    gm->initBrickCount = bricks;
    // No growth per stage and a maximum equal to the start count hold the total at `bricks`.
    gm->brickIncreaseCountPerStage = 0;
    gm->brickMaxCount = bricks;
    gm->brickCountInRow = MinMaxInt(rowMin, rowMax);
    // Percentage of rows that may be filled up to rowMax. At 0 the fullest row holds one brick
    // less, so a range of 4 to 5 gives rows of exactly four.
    gm->brickCountInRowMaxPercent = maxPercent;
    gm->brickRandomSpeed = MinMaxFloat(0.0f, 0.0f);
  }
  // Live bricks per row of the field, by their place inside it.
  std::map<int, std::vector<Brick*>> Rows() const {
    std::map<int, std::vector<Brick*>> rows;
    for (const auto& b : normal->brickPool()) {
      // Null and hidden entries are passed over, so destroyed bricks and bricks not yet placed do
      // not count as part of a row.
      if (!b || !b->IsShowInHierachy()) continue;
      const float y = b->transform()->localPosition().y;
      // Rounding to the nearest row keeps a small float error from moving a brick into the row
      // below, which plain truncation would do for 87.99 / 88.
      rows[static_cast<int>(std::lround(y / GameConfig::BRICK_SPACE))].push_back(b.get());
    }
    return rows;
  }
  int ColumnOf(float x) const {
    const auto& columns = normal->brickPositions();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // Neighbouring columns share an edge. The first match wins, so an x exactly on it belongs to
      // the left column; an x outside the whole span gives -1.
      if (x >= columns[i].min && x <= columns[i].max) return static_cast<int>(i);
    }
    return -1;
  }
};

// --- the pool ------------------------------------------------------------------

struct PoolCase {
  // Number of bricks taken after a Ready; poolSize is the pool's length after the last of them.
  int taken;
  std::size_t poolSize;
};

class BrickPoolTest : public BrickControllerTest, public ::testing::WithParamInterface<PoolCase> {};

// Entry 0 of a fresh block is skipped: the index moves before the look-up.
TEST_P(BrickPoolTest, ThePoolGrowsBySixtyFourWhenTheNextIndexIsPastItsEnd) {
  const PoolCase& c = GetParam();
  Ready(3);
  for (int i = 0; i < c.taken; ++i) {
    Brick* b = normal->GetBrickFromPool();
    ASSERT_NE(b, nullptr);
    // Take number i + 1 returns entry i + 1. The 63rd take uses entry 63 and still fits in 64; the
    // 64th needs entry 64, so the pool grows to 128, and the 128th makes it 192 in the same way.
    EXPECT_EQ(b, normal->brickPool()[static_cast<std::size_t>(i + 1)].get()) << "handed out in order";
    EXPECT_EQ(b->transform()->parent(), normal->transform());
  }
  EXPECT_EQ(normal->brickPool().size(), c.poolSize);
  for (const auto& b : normal->brickPool()) EXPECT_FALSE(b->IsShowSelf()) << "made hidden";
}

INSTANTIATE_TEST_SUITE_P(Bricks, BrickPoolTest,
                         ::testing::Values(PoolCase{0, 0}, PoolCase{1, 64}, PoolCase{63, 64}, PoolCase{64, 128},
                                           PoolCase{127, 128}, PoolCase{128, 192}));

TEST_F(BrickControllerTest, DestroyedBricksAreNotReusedBeforeTheNextReset) {
  PlayWithoutEntry(3);
  Brick* first = SpawnAt({0.0f, 0.0f, 0.0f}, 1.0f);
  // One hit point and one damage destroy the brick, which hides it but does not give its pool
  // entry back.
  first->BallHit(1);
  ASSERT_FALSE(first->IsShowSelf());
  Brick* second = SpawnAt({0.0f, 0.0f, 0.0f}, 1.0f);
  EXPECT_NE(second, first);
  Ready(3);
  EXPECT_EQ(ActiveBricks(), 0);
  EXPECT_EQ(normal->currentPoolIndex(), 0);
  EXPECT_EQ(normal->brickPool().size(), 64u) << "kept across stages";
  // The reset puts the index back to 0 and the next take moves it to 1, the entry `first` came
  // from, so the same object returns.
  EXPECT_EQ(normal->GetBrickFromPool(), first);
}

// --- columns -------------------------------------------------------------------

struct ColumnCase {
  int count;
  std::vector<float> edges;  // count + 1 edges, left to right
};

class ColumnTest : public BrickControllerTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnTest, TheColumnsCutTheSpanIntoEqualParts) {
  const ColumnCase& c = GetParam();
  // Must be set before AddComponent, since the new field works out its columns from the row
  // maximum as it wakes.
  gm->brickCountInRow = MinMaxInt(1, c.count);
  auto* field = engine::GameObject::Create("Field")->AddComponent<BrickController>();
  const auto& columns = field->brickPositions();
  ASSERT_EQ(columns.size(), static_cast<std::size_t>(c.count));
  for (int i = 0; i < c.count; ++i) {
    // The edges are written to two decimals, hence the tolerance. The span is 560 wide: three
    // columns of 186.67 put the first inner edge at -280 + 186.67 = -93.33.
    EXPECT_NEAR(columns[static_cast<std::size_t>(i)].min, c.edges[static_cast<std::size_t>(i)], 1e-2f) << i;
    EXPECT_NEAR(columns[static_cast<std::size_t>(i)].max, c.edges[static_cast<std::size_t>(i) + 1], 1e-2f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Bricks, ColumnTest,
                         ::testing::Values(ColumnCase{1, {-280.0f, 280.0f}},
                                           ColumnCase{3, {-280.0f, -93.33f, 93.33f, 280.0f}},
                                           ColumnCase{5, {-280.0f, -168.0f, -56.0f, 56.0f, 168.0f, 280.0f}},
                                           ColumnCase{7, {-280.0f, -200.0f, -120.0f, -40.0f, 40.0f, 120.0f, 200.0f,
                                                          280.0f}}));

// --- rows ----------------------------------------------------------------------

struct RowCase {
  const char* name;
  int min, max, maxPercent;
  std::set<int> counts;  // every count a row may hold, all of which show up
};

// With 0 percent the range 2 to 5 never yields 5, and with 100 percent 5 may come up but is not
// forced. Where minimum and maximum are equal the count is fixed, so OneColumn still places its
// brick at 0 percent.
const RowCase kRows[] = {
    {"FullRowsNever", 2, 5, 0, {2, 3, 4}},
    {"FullRowsAllowedAlways", 2, 5, 100, {2, 3, 4, 5}},
    {"FullRowsSometimes", 1, 5, 25, {1, 2, 3, 4, 5}},
    {"OneColumn", 1, 1, 0, {1}},
    {"FixedRowOfThree", 3, 3, 100, {3}},
};

class RowCountTest : public BrickControllerTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowCountTest, EachRowHoldsACountFromTheRangeInItsOwnColumns) {
  const RowCase& c = GetParam();
  // A count this high cannot run out in 15 rows of at most five bricks, so no row is cut short by
  // the stage's total.
  ShapeStage(100000, c.min, c.max, c.maxPercent);
  // Columns follow the row maximum, fixed when the spawner wakes.
  engine::DestroyImmediate(normal->gameObject());
  engine::GameObject* fieldObject = engine::GameObject::Create("Field", game->transform());
  // The object stays inactive while it is put together, so the template is in place before the
  // field is switched on.
  fieldObject->SetActive(false);
  normal = fieldObject->AddComponent<BrickController>();
  normal->templateBrick = &BuildBrick;
  fieldObject->SetActive(true);
  // The game must drive the new field; its old one has just been destroyed.
  game->brickController = normal;
  std::set<int> seen;
  // Counts and columns are random. 20 rounds of 15 rows give 300 samples, enough for even the 25
  // percent case to show every count it allows.
  for (int round = 0; round < 20; ++round) {
    PlayWithoutEntry(1);
    for (int row = 0; row < 15; ++row) {
      const int before = normal->currentSpawnCount();
      normal->Spawn(1);
      // The counter's rise over one call is the size of that row, taken without looking at
      // positions.
      seen.insert(normal->currentSpawnCount() - before);
    }
    for (const auto& [row, bricks] : Rows()) {
      std::set<int> columns;
      for (Brick* b : bricks) {
        EXPECT_EQ(b->transform()->localPosition().y, static_cast<float>(row * GameConfig::BRICK_SPACE));
        columns.insert(ColumnOf(b->transform()->localPosition().x));
      }
      EXPECT_EQ(columns.size(), bricks.size()) << "one brick per column";
      // ColumnOf gives -1 for a brick outside the span. Without this check a single stray brick
      // would pass as a column of its own.
      EXPECT_EQ(columns.count(-1), 0u);
    }
  }
  EXPECT_EQ(seen, c.counts);
}

INSTANTIATE_TEST_SUITE_P(Bricks, RowCountTest, ::testing::ValuesIn(kRows),
                         gametest::CaseName());

struct FillCase {
  const char* name;
  int bricks;
  int rowsAsked;
  std::vector<int> perRow;
  int spawnRowAfter;
};

// Rows hold four bricks here, so 10 splits into 4 + 4 + 2 and 6 into 4 + 2 + 0. A row left with
// nothing has no entry in perRow but still counts in spawnRowAfter, as in the last case: two
// filled rows, spawn row 4.
const FillCase kFills[] = {
    {"TenBricksInRowsOfFour", 10, 3, {4, 4, 2}, 3},
    {"UsedUpInTheSecondRow", 6, 3, {4, 2}, 3},
    {"ExactlyTwoRows", 8, 4, {4, 4}, 4},
};

class RowFillTest : public BrickControllerTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RowFillTest, TheStagesCountCapsTheRowsAndLaterRowsPlaceNothing) {
  const FillCase& c = GetParam();
  ShapeStage(c.bricks, 4, 5, 0);
  PlayWithoutEntry(1);
  // The rows are asked for in one call. Running out in the middle of a call still advances the row
  // number, whereas a call made after the count is used up leaves it alone.
  normal->Spawn(c.rowsAsked);
  EXPECT_EQ(normal->spawnRow(), c.spawnRowAfter) << "rows that place nothing still advance";
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), c.perRow.size());
  int r = 0;
  for (const auto& [row, bricks] : rows) {
    EXPECT_EQ(row, r);
    EXPECT_EQ(static_cast<int>(bricks.size()), c.perRow[static_cast<std::size_t>(r)]) << "row " << r;
    for (Brick* b : bricks) EXPECT_FLOAT_EQ(b->hp(), static_cast<float>(gm->GetBrickHP(1)));
    ++r;
  }
  // Once the count is used up, further requests change nothing at all.
  normal->Spawn(2);
  EXPECT_EQ(normal->spawnRow(), c.spawnRowAfter);
  EXPECT_EQ(normal->currentSpawnCount(), c.bricks);
}

INSTANTIATE_TEST_SUITE_P(Bricks, RowFillTest, ::testing::ValuesIn(kFills),
                         gametest::CaseName());

TEST_F(BrickControllerTest, TheStartBringsThreeRowsAtOnce) {
  // Three rows of four would hold 12, so the total of 10 cuts the third row to two and the start
  // alone uses up the stage.
  ShapeStage(10, 4, 5, 0);
  PlayFromStart(1);
  ASSERT_EQ(game->eState(), S::PLAYING);
  EXPECT_EQ(normal->spawnRow(), 3);
  EXPECT_EQ(ActiveBricks(), 10);
  EXPECT_EQ(normal->totalSpawnCount(), 10);
}

// --- the advance ---------------------------------------------------------------

struct EntryCase {
  float appear;
  int playedFrames;  // frames, the start's included, until the base speed
};

class EntrySpeedTest : public BrickControllerTest, public ::testing::WithParamInterface<EntryCase> {};

// The start already takes one step of 0.05. From 5.0 that leaves 4.95; 78 more frames reach about
// 1.05, still above the base, and the 80th step lands on 1. An entry speed of 1.0 or less is at
// the base after the start, so 0.5 is raised to 1.
TEST_P(EntrySpeedTest, TheEntrySpeedDecaysByAStepPerPlayedFrameToOne) {
  const EntryCase& c = GetParam();
  gm->brickAppearSpeed = c.appear;
  PlayFromStart(5);
  if (c.playedFrames > 1) {
    EXPECT_FLOAT_EQ(normal->appearSpeed(), c.appear - 0.05f);
    Frames(c.playedFrames - 2);
    EXPECT_GT(normal->appearSpeed(), 1.0f);
    Frames(1);
  }
  // Compared exactly on purpose: the speed has to be set to 1 at the end, as repeated subtraction
  // of 0.05 would leave a rounding error.
  EXPECT_EQ(normal->appearSpeed(), 1.0f);
  Frames(5);
  EXPECT_EQ(normal->appearSpeed(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Bricks, EntrySpeedTest,
                         ::testing::Values(EntryCase{5.0f, 80}, EntryCase{1.05f, 1}, EntryCase{1.0f, 1},
                                           EntryCase{0.5f, 1}));

TEST_F(BrickControllerTest, APauseHoldsTheEntrySpeedAndTheDecayGoesOnAfterIt) {
  gm->brickAppearSpeed = 5.0f;
  PlayFromStart(5);
  Frames(9);
  const float held = normal->appearSpeed();
  // Ten steps have run, one in the start and nine here, so the speed is about 4.5. The pause must
  // keep it there, and the first frame after it takes off a single step, not thirty.
  EXPECT_NEAR(held, 5.0f - 10 * 0.05f, 1e-4f);
  game->Pause();
  const engine::Vector3 field = normal->transform()->position();
  Frames(30);
  EXPECT_EQ(normal->appearSpeed(), held);
  EXPECT_EQ(normal->transform()->position(), field);
  game->Resume();
  Frames(1);
  EXPECT_NEAR(normal->appearSpeed(), held - 0.05f, 1e-5f);
}

TEST_F(BrickControllerTest, TheFieldAsksForARowEachTimeItHasMovedOneSpacing) {
  ShapeStage(1000, 1, 2, 0);
  // An entry speed of 1 makes the first steps as long as the later ones, so the step counts below
  // hold from the start.
  gm->brickAppearSpeed = 1.0f;
  gm->brickMoveSpeed = 45.0f;  // 0.9 units per step
  PlayFromStart(1);
  ASSERT_EQ(normal->spawnRow(), 3);
  // 98 steps make 88.2 units; the carry is dropped, so the next row again takes 98.
  for (int row = 4; row <= 6; ++row) {
    Frames(97);
    EXPECT_EQ(normal->spawnRow(), row - 1);
    Frames(1);
    EXPECT_EQ(normal->spawnRow(), row);
  }
  // 294 steps of 0.9 make 264.6, which leaves the field at 375.4. The tolerance is far below one
  // step, so a missed or extra step fails.
  EXPECT_NEAR(normal->transform()->localPosition().y, 640.0f - 3 * 98 * 0.9f, 0.05f);
  const auto rows = Rows();
  for (const auto& [row, bricks] : rows) {
    // The field moves and its bricks do not: with no own fall their places inside it stay exact
    // multiples of 88.
    for (Brick* b : bricks) EXPECT_EQ(b->transform()->localPosition().y, static_cast<float>(row * 88));
  }
}

TEST_F(BrickControllerTest, TheLowestLiveBrickIsFoundAndNoneGivesAThousand) {
  PlayWithoutEntry(3);
  EXPECT_EQ(normal->GetPositionYAtTheBottom(), 1000.0f);
  SpawnAt({0.0f, LocalYForWorld(300.0f), 0.0f}, 5.0f);
  Brick* low = SpawnAt({50.0f, LocalYForWorld(-100.0f), 0.0f}, 5.0f);
  SpawnAt({-50.0f, LocalYForWorld(200.0f), 0.0f}, 5.0f);
  EXPECT_NEAR(normal->GetPositionYAtTheBottom(), -100.0f, 1e-3f);
  // A hidden brick no longer counts, so the next lowest, at 200, takes over. Heights are world
  // heights, not places inside the field.
  low->Hide();
  EXPECT_NEAR(normal->GetPositionYAtTheBottom(), 200.0f, 1e-3f);
}

TEST_F(BrickControllerTest, AContinuePushesTheFieldBackUpAndPlayResumesAfterIt) {
  // Own fall would shift each brick by a different amount and blur the comparison with the old
  // lowest height.
  gm->brickRandomSpeed = MinMaxFloat(0.0f, 0.0f);
  PlayFromStart(6);
  Frames(120);
  const float lowest = normal->GetPositionYAtTheBottom();
  const int live = ActiveBricks();
  game->FailStage();
  game->Resume();
  game->Continue();
  // The push takes about 30 frames. Checking at 29 and at 31 brackets the return to PLAYING
  // without tying it to one exact frame.
  Frames(29);
  EXPECT_EQ(game->eState(), S::CONTINUE);
  Frames(2);
  EXPECT_EQ(game->eState(), S::PLAYING);
  EXPECT_NEAR(normal->GetPositionYAtTheBottom(), lowest + 640.0f, 1.0f);
  EXPECT_EQ(ActiveBricks(), live);
}

TEST_F(BrickControllerTest, AReadyHidesEveryBrickAndPutsTheFieldBack) {
  PlayFromStart(6);
  // Lets the field move and place bricks first, so each value checked after Ready had something to
  // put back.
  Frames(200);
  ASSERT_GT(ActiveBricks(), 0);
  Ready(6);
  EXPECT_EQ(ActiveBricks(), 0);
  EXPECT_EQ(normal->transform()->localPosition(), (engine::Vector3{0.0f, 640.0f, 500.0f}));
  EXPECT_EQ(normal->spawnRow(), 0);
  EXPECT_EQ(normal->currentPoolIndex(), 0);
  EXPECT_EQ(normal->currentSpawnCount(), 0);
  EXPECT_EQ(normal->totalSpawnCount(), gm->GetBrickCount());
  EXPECT_FLOAT_EQ(normal->moveSpeed(), gm->brickMoveSpeed);
}

}  // namespace

namespace {

using namespace Vellmora;

class BrickTemplateFaultTest : public gametest::StageHostFixture {};

TEST_F(BrickTemplateFaultTest, ATemplateWithoutABrickIsReportedAndTheFieldPlaysOn) {
  // Set up before the start, which already asks for bricks, so that reports from the first rows
  // are caught too.
  gametest::LogCapture log;
  normal->templateBrick = [](engine::GameObject& root) { root.set_name("NotABrick"); };
  PlayFromStart(3);
  EXPECT_EQ(normal->GetBrickFromPool(), nullptr);
  EXPECT_GE(log.Count("the brick template has no Brick"), 1);
  EXPECT_TRUE(normal->brickPool().empty());
  Frames(300);  // rows keep being asked for
  EXPECT_EQ(game->eState(), Game::E_State::PLAYING);
}

// An empty template differs from a faulty one: the pool still delivers a Brick. Damage of 1 and
// then 5 against 3 hit points destroys it, and the progress bar counts it once.
TEST_F(BrickTemplateFaultTest, WithoutAnyTemplateBricksStillPlayTheirPart) {
  normal->templateBrick = nullptr;
  PlayWithoutEntry(3);
  Brick* brick = SpawnAt({0.0f, 0.0f, 0.0f}, 3.0f);
  ASSERT_NE(brick, nullptr);
  brick->BallHit(1);
  brick->BallHit(5);
  EXPECT_TRUE(brick->died());
  EXPECT_EQ(bar->current(), 1);
}

}  // namespace
