/*
 * Exercises the effect manager from the outside: a test asks for an effect, steps frames, and then
 * looks at pools, positions, texts, colours, sounds or callbacks. Tables of cases cover the pool
 * sizes at wake-up, how long the kinds stay out, and the flights into the treasure box. Single
 * tests cover reuse, the stop countdown and shaking, and the last suite repeats the requests on a
 * manager without templates. The frame counts rest on the fixture's 0.02 s frame and on the
 * lifetimes its templates are given, so a change to either has to be followed here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <string>

#include "game/stage/ShakeManager.h"
#include "game/stage/bricks/StageHostFixture.h"

namespace {

using namespace Vellmora;

class EffectManagerTest : public gametest::StageHostFixture {};

// --- pools ---------------------------------------------------------------------

struct PoolCase {
  const char* name;
  // A function rather than a pointer to the pool, because the pools hold different effect types
  // and share no common container type.
  std::function<std::size_t(const EffectManager&)> size;
  // Size straight after the manager wakes. Zero marks a kind whose first effect is made when it is
  // first asked for.
  std::size_t made;
};

const PoolCase kPools[] = {
    {"MergeObject", [](const EffectManager& m) { return m.listMergeObject().size(); }, 10},
    {"BallHit", [](const EffectManager& m) { return m.listBallHit().size(); }, 32},
    {"ExplodeBrick", [](const EffectManager& m) { return m.listExplodeBrick().size(); }, 32},
    {"PlayerDamage", [](const EffectManager& m) { return m.listPlayerDamage().size(); }, 0},
    {"BrickCrashWall", [](const EffectManager& m) { return m.listBrickCrashWall().size(); }, 0},
    {"BossDie", [](const EffectManager& m) { return m.listBossDie().size(); }, 0},
    {"BrickDamage", [](const EffectManager& m) { return m.listBrickDamage().size(); }, 32},
    {"SkillThunder", [](const EffectManager& m) { return m.listSkillThunder().size(); }, 4},
    {"SkillStop", [](const EffectManager& m) { return m.listSkillStop().size(); }, 1},
    {"MergeSuccess", [](const EffectManager& m) { return m.listMergeSuccess().size(); }, 1},
    {"FlyGoods", [](const EffectManager& m) { return m.listFlyGoods().size(); }, 0},
};

class EffectPoolTest : public EffectManagerTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(EffectPoolTest, TheBusyKindsAreMadeWhenTheManagerWakes) {
  // No frame has been stepped yet; the pools were filled when the fixture activated the manager.
  EXPECT_EQ(GetParam().size(*effects), GetParam().made);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectPoolTest, ::testing::ValuesIn(kPools),
                         gametest::CaseName());

TEST_F(EffectManagerTest, PrefilledEffectsWaitHiddenUnderTheManager) {
  for (const auto& e : effects->listBallHit()) {
    // Looks at the effect's own flag, so a hidden parent could not make this pass.
    EXPECT_FALSE(e->IsShowSelf());
    EXPECT_EQ(e->transform()->parent(), effects->transform());
    EXPECT_EQ(e->transform()->localPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
  }
}

TEST_F(EffectManagerTest, FortyHitsAtOnceMakeEightMoreAndLaterHitsReuseAllForty) {
  // No frame runs between the requests, so no effect can come free: the 32 made at wake-up are
  // used up and 8 more are added.
  for (int i = 0; i < 40; ++i) effects->BallHit({static_cast<float>(i), 10.0f, 99.0f});
  EXPECT_EQ(effects->listBallHit().size(), 40u);
  EXPECT_EQ(Active(effects->listBallHit()), 40);
  // The sparks live for 0.2 s, ten frames, so 30 frames leave plenty of room.
  Frames(30);
  EXPECT_EQ(Active(effects->listBallHit()), 0) << "every hit went back when its sparks died";
  for (int i = 0; i < 40; ++i) effects->BallHit({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(effects->listBallHit().size(), 40u);
  EXPECT_EQ(Active(effects->listBallHit()), 40);
}

TEST_F(EffectManagerTest, ARequestTakesTheFirstHiddenEffectOfItsPool) {
  for (int i = 0; i < 40; ++i) effects->BallHit({0.0f, 0.0f, 0.0f});
  // A reference to the live pool, so the size checked at the end includes the effect added by the
  // last request.
  const auto& pool = effects->listBallHit();
  // Hidden out of order, and one of them (made on demand) shown again by hand and hidden twice.
  for (int place : {36, 7, 21}) pool[static_cast<std::size_t>(place)]->Hide();
  // A second Hide must not offer the same effect twice. If place 36 were listed as free two times,
  // the fourth request below would take it again and the pool would stay at 40.
  pool[36]->Show();
  pool[36]->Hide();
  pool[36]->Hide();
  // Requests are served by place in the pool, 7, 21, 36, and not in the order of hiding, 36, 7,
  // 21.
  for (int place : {7, 21, 36}) {
    effects->BallHit({1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(pool[static_cast<std::size_t>(place)]->IsShowSelf()) << "place " << place;
  }
  effects->BallHit({1.0f, 2.0f, 0.0f});
  EXPECT_EQ(pool.size(), 41u) << "with none hidden, a new one is made";
  EXPECT_EQ(Active(pool), 41);
}

// --- every kind plays and goes back --------------------------------------------

struct PlayCase {
  const char* name;
  std::function<void(EffectManager&, engine::Vector3)> play;
  std::function<int(const EffectManager&)> active;
  // Both counts start at the request, not one after the other.
  int framesShown;  // still shown after this many frames
  int framesGone;   // hidden again after this many
};

// A free function, so that the table's lambdas, which stand outside the fixture, can count a pool.
template <typename T>
int ActiveIn(const std::vector<engine::Ref<T>>& pool) {
  return gametest::StageHostFixture::Active(pool);
}

// Each pair of frame counts brackets the time set by the fixture's template. ExplodeBrick's
// particles live 0.4 s, 20 frames, so it is checked at 15 and 30; BossDie's live 0.6 s, 30 frames,
// checked at 25 and 40. The gap leaves room for the few frames an effect may need to notice its
// end. SkillThunder has the tightest pair, 49 and 51 around 50 frames.
const PlayCase kPlays[] = {
    {"BallHit", [](EffectManager& m, engine::Vector3 p) { m.BallHit(p); },
     [](const EffectManager& m) { return ActiveIn(m.listBallHit()); }, 5, 20},
    {"ExplodeBrick", [](EffectManager& m, engine::Vector3 p) { m.ExplodeBrick(p, engine::Color::red()); },
     [](const EffectManager& m) { return ActiveIn(m.listExplodeBrick()); }, 15, 30},
    {"PlayerDamage", [](EffectManager& m, engine::Vector3 p) { m.PlayerDamage(p); },
     [](const EffectManager& m) { return ActiveIn(m.listPlayerDamage()); }, 15, 30},
    {"BrickCrashWall", [](EffectManager& m, engine::Vector3 p) { m.BrickCrashWall(p); },
     [](const EffectManager& m) { return ActiveIn(m.listBrickCrashWall()); }, 15, 30},
    {"BossDie", [](EffectManager& m, engine::Vector3 p) { m.BossDie(p, engine::Color::blue()); },
     [](const EffectManager& m) { return ActiveIn(m.listBossDie()); }, 25, 40},
    {"MergeSuccess", [](EffectManager& m, engine::Vector3 p) { m.MergeSuccess(p); },
     [](const EffectManager& m) { return ActiveIn(m.listMergeSuccess()); }, 10, 25},
    {"BrickDamage", [](EffectManager& m, engine::Vector3 p) { m.BrickDamage(p, 3); },
     [](const EffectManager& m) { return ActiveIn(m.listBrickDamage()); }, 20, 30},
    // Shown for one second whatever its particles do.
    {"SkillThunder", [](EffectManager& m, engine::Vector3 p) { m.SkillThunder(p); },
     [](const EffectManager& m) { return ActiveIn(m.listSkillThunder()); }, 49, 51},
};

class EffectPlayTest : public EffectManagerTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(EffectPlayTest, AnEffectShowsInTheBoardsPlaneAndHidesWhenItsPlayEnds) {
  const PlayCase& c = GetParam();
  c.play(*effects, {120.0f, -45.0f, 321.0f});
  ASSERT_EQ(c.active(*effects), 1);
  Frames(c.framesShown);
  EXPECT_EQ(c.active(*effects), 1);
  // Steps just the remainder: for ExplodeBrick 15 frames have passed, and 15 more reach 30.
  Frames(c.framesGone - c.framesShown);
  EXPECT_EQ(c.active(*effects), 0);
  // The freed effect serves the next request.
  c.play(*effects, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(c.active(*effects), 1);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectPlayTest, ::testing::ValuesIn(kPlays),
                         gametest::CaseName());

TEST_F(EffectManagerTest, EffectsArePlacedAtTheGivenPointWithDepthZero) {
  // The depths 321 and 7 are there to be dropped; x and y have to come through unchanged.
  effects->BallHit({120.0f, -45.0f, 321.0f});
  effects->BrickDamage({-30.0f, 200.0f, 7.0f}, 12);
  for (const auto& e : effects->listBallHit()) {
    // The hidden effects of the pool still wait at the manager's origin, so they are passed over.
    if (e->IsShowInHierachy()) {
      EXPECT_EQ(e->transform()->position(), (engine::Vector3{120.0f, -45.0f, 0.0f}));
    }
  }
  for (const auto& e : effects->listBrickDamage()) {
    if (e->IsShowInHierachy()) {
      EXPECT_EQ(e->transform()->position(), (engine::Vector3{-30.0f, 200.0f, 0.0f}));
    }
  }
}

TEST_F(EffectManagerTest, TheDamageNumberReadsMinusTheDamageInBothTexts) {
  const struct {
    int damage;
    const char* text;
  } cases[] = {{1, "-1"}, {7, "-7"}, {120, "-120"}, {0, "-0"}, {-5, "--5"}, {2147483647, "-2147483647"}};
  for (const auto& c : cases) {
    effects->BrickDamage({0.0f, 0.0f, 0.0f}, c.damage);
    for (const auto& e : effects->listBrickDamage()) {
      if (!e->IsShowInHierachy()) continue;
      EXPECT_EQ(e->textMinus->text(), c.text);
      EXPECT_EQ(e->textMinusShadow->text(), c.text);
    }
    // 0.8 s outlasts the 0.5 s clip, so the number is hidden before the next case. Otherwise the
    // loop above would meet it again and compare it with the wrong text.
    Frames(40);
  }
}

TEST_F(EffectManagerTest, ExplosionsTakeTheBrickColourAndTheBossGhostTheBossColour) {
  const engine::Color brick{0.9f, 0.3f, 0.1f, 1.0f};
  const engine::Color boss{0.2f, 0.1f, 0.8f, 1.0f};
  effects->ExplodeBrick({0.0f, 0.0f, 0.0f}, brick);
  effects->BossDie({0.0f, 0.0f, 0.0f}, boss);
  // The particles are emitted when the system steps, so there is nothing to look at before the
  // first frame.
  Frames(1);
  for (const auto& e : effects->listExplodeBrick()) {
    if (!e->IsShowInHierachy()) continue;
    // Without this check, a burst that never came would let the colour loop pass with nothing
    // compared.
    ASSERT_GT(e->particle->particleCount(), 0);
    for (const auto& p : e->particle->particles()) EXPECT_EQ(p.startColor, brick);
  }
  for (const auto& e : effects->listBossDie()) {
    // No visibility check is needed: this pool starts empty, so it holds just the effect made by
    // the call above.
    ASSERT_GT(e->psGhost->particleCount(), 0);
    for (const auto& p : e->psGhost->particles()) EXPECT_EQ(p.startColor, boss);
  }
}

TEST_F(EffectManagerTest, EveryThunderStrikeCracklesWithinItsRanges) {
  // No frame runs between strikes, so all twelve stay out and the pool has to grow from 4 to 12.
  // The noise is checked against ranges and not exact values, and earlier strikes are checked
  // again on each round.
  for (int i = 0; i < 12; ++i) {
    effects->SkillThunder({0.0f, 0.0f, 0.0f});
    for (const auto& e : effects->listSkillThunder()) {
      if (!e->IsShowInHierachy()) continue;
      EXPECT_GE(e->particle->noise().strength, 10.0f);
      EXPECT_LE(e->particle->noise().strength, 15.0f);
      EXPECT_GE(e->particle->noise().frequency, 1.0f);
      EXPECT_LE(e->particle->noise().frequency, 30.0f);
    }
  }
  EXPECT_EQ(effects->listSkillThunder().size(), 12u) << "four made, eight more on demand";
}

TEST_F(EffectManagerTest, AMergeSuccessSounds) {
  // The sound is expected at the request itself, without a frame in between.
  effects->MergeSuccess({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(LastSound(), E_SFX::merge_result);
}

// --- flights into the treasure box ---------------------------------------------

struct FlightCase {
  const char* name;
  float dx, dy;  // start relative to the box
  E_Ability ability;
  int level;
};

// The starts lie about 361, 934 and 500 units from the box, yet share the same frame counts, so
// the flight must take the same time from any of them.
const FlightCase kFlights[] = {
    {"RightAndAbove", 200.0f, 300.0f, E_Ability::POWER, 1},
    {"LeftAndFarAbove", -250.0f, 900.0f, E_Ability::SPEED, 3},
    {"StraightAbove", 0.0f, 500.0f, E_Ability::HP, 2},
};

class MergeFlightTest : public EffectManagerTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(MergeFlightTest, AMergeObjectArrivesAfterItsFlightAndIsCountedThen) {
  const FlightCase& c = GetParam();
  Ready(3);
  box->transform()->set_position({-150.0f, -560.0f, 0.0f});
  // Read after the box has been moved, since the start is worked out from it.
  const engine::Vector3 target = box->GetPosition();
  effects->MergeObject({target.x + c.dx, target.y + c.dy, 0.0f}, c.ability, c.level);
  EffectMergeObject* flying = nullptr;
  for (const auto& e : effects->listMergeObject()) {
    if (e->IsShowInHierachy()) flying = e.get();
  }
  ASSERT_NE(flying, nullptr);
  EXPECT_FLOAT_EQ(flying->transform()->localScale().x, GameConfig::MERGE_EFFECT_SCALE);
  Frames(59);  // 1.18 s
  EXPECT_EQ(box->takeTreasure(), 0);
  EXPECT_TRUE(flying->IsShowSelf());
  // This makes 61 frames, 1.22 s. The arrival therefore falls between 1.18 s and 1.22 s, and the
  // count, the ability entry and the hiding are all due by then.
  Frames(2);
  EXPECT_EQ(box->takeTreasure(), 1);
  EXPECT_EQ(box->GetAcquireAbility(c.ability).at(c.level), 1);
  EXPECT_FALSE(flying->IsShowSelf());
}

INSTANTIATE_TEST_SUITE_P(Effects, MergeFlightTest, ::testing::ValuesIn(kFlights),
                         gametest::CaseName());

TEST_F(EffectManagerTest, AFlyingJewelCountsOneArrivalAndLeavesTheAbilitiesAlone) {
  Ready(3);
  effects->FlyGoods({100.0f, 300.0f, 0.0f});
  Frames(54);  // 1.08 s
  EXPECT_EQ(box->takeTreasure(), 0);
  // At 57 frames, 1.14 s, the jewel has landed, a little sooner than a merge object would.
  Frames(3);
  EXPECT_EQ(box->takeTreasure(), 1);
  for (E_Ability a : {E_Ability::POWER, E_Ability::SPEED, E_Ability::RATE_OF_FIRE, E_Ability::HP}) {
    EXPECT_TRUE(box->GetAcquireAbility(a).empty());
  }
  // The icon stays out after landing while its 0.2 s burst plays, so it gets 20 more frames before
  // it must be back.
  Frames(20);
  EXPECT_EQ(Active(effects->listFlyGoods()), 0) << "back in the pool once its burst is over";
}

TEST_F(EffectManagerTest, EveryFlyingJewelStartsWhereTheBossDied) {
  Ready(3);
  // The second flight takes the icon that landed on the box.
  for (engine::Vector3 from :
       {engine::Vector3{100.0f, 300.0f, 0.0f}, engine::Vector3{-80.0f, 150.0f, 0.0f}}) {
    effects->FlyGoods(from);
    // Still one on the second round: the icon was reused, and its position has to be set afresh
    // instead of staying at the box.
    ASSERT_EQ(effects->listFlyGoods().size(), 1u);
    EXPECT_EQ(effects->listFlyGoods()[0]->transform()->position(), from);
    // 1.6 s covers the flight and the burst after it, so the icon is free for the next round.
    Frames(80);
    ASSERT_EQ(Active(effects->listFlyGoods()), 0);
  }
}

// --- the stop countdown ----------------------------------------------------------

TEST_F(EffectManagerTest, TheStopEndsAtItsFirstCheckWhenNoBrickIsOnScreen) {
  // Started without the spawner's entry, so no row arrives to keep the stop going.
  PlayWithoutEntry(3);
  int calls = 0;
  effects->SkillStop({0.0f, 700.0f, 0.0f}, 5.0f, [&calls] { ++calls; });
  Frames(49);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Active(effects->listSkillStop()), 1);
  // 51 frames, 1.02 s. The stop was asked to last 5 s but ends at about one second, when it looks
  // for bricks and finds none.
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Active(effects->listSkillStop()), 0);
}

TEST_F(EffectManagerTest, TheStopRunsItsTimeWhileABrickIsOnScreenAndCountsDown) {
  PlayWithoutEntry(3);
  SpawnAt({0.0f, LocalYForWorld(100.0f), 0.0f}, 5.0f);
  // The effect is called directly here and not through the skill, so the flag is set by hand.
  SkillManager::Instance().isPlayingStopSkill = true;
  int calls = 0;
  effects->SkillStop({0.0f, 100.0f, 0.0f}, 2.0f, [&calls] { ++calls; });
  EffectSkillStop* stop = effects->listSkillStop()[0].get();
  EXPECT_EQ(stop->textSeconds->text(), "2.00s");
  // 25 frames are 0.5 s, which takes the text from 2.00 to 1.50.
  Frames(25);
  EXPECT_EQ(stop->textSeconds->text(), "1.50s");
  game->Pause();
  // Two seconds of pause are as long as the whole stop, so a countdown that kept running would
  // have ended here.
  Frames(100);
  EXPECT_EQ(stop->textSeconds->text(), "1.50s") << "the countdown waits with the stage";
  EXPECT_EQ(stop->transform()->position().x, EffectSkillStop::PAUSED_X) << "parked off screen";
  game->Resume();
  EXPECT_EQ(stop->transform()->position(), (engine::Vector3{0.0f, 100.0f, 0.0f}));
  // Together with the 25 frames before the pause this makes 99, or 1.98 s, just short of the two
  // seconds. The next two frames pass the end, and the paused frames count for nothing.
  Frames(74);
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(stop->IsShowSelf());
}

TEST_F(EffectManagerTest, HidingTheStopSkipsItsCallback) {
  PlayWithoutEntry(3);
  int calls = 0;
  effects->SkillStop({0.0f, 0.0f, 0.0f}, 5.0f, [&calls] { ++calls; });
  effects->HideSkillStop();
  // Six seconds, past both the first check for bricks and the five seconds asked for, so a late
  // callback would show.
  Frames(300);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Active(effects->listSkillStop()), 0);
}

// --- shaking ---------------------------------------------------------------------

class ShakeTest : public EffectManagerTest {
 protected:
  void SetUp() override {
    // The base has to run first: the shake manager and the two objects need the host it creates.
    EffectManagerTest::SetUp();
    shake = ShakeManager::Instance();
    a = engine::GameObject::Create("A")->transform();
    b = engine::GameObject::Create("B")->transform();
    // The two rest positions differ, so an object put back in the other's place would be noticed.
    a->set_localPosition({10.0f, 20.0f, 3.0f});
    b->set_localPosition({-5.0f, 0.0f, 1.0f});
    shake->Regist(a);
    shake->Regist(b);
  }
  ShakeManager* shake = nullptr;
  engine::Transform* a = nullptr;
  engine::Transform* b = nullptr;
};

TEST_F(ShakeTest, EachShakeMovesEveryObjectByOneSharedOffsetThenAllGoBack) {
  int done = 0;
  shake->Shake(3, 7.0f, 0.05f, [&done] { ++done; });
  std::set<std::pair<float, float>> offsets;
  // The limit of 30 frames keeps the loop finite if the callback never comes; the check on `done`
  // after the loop then fails.
  for (int frame = 0; frame < 30 && done == 0; ++frame) {
    Frames(1);
    // On the frame that ends the shaking the objects are already back at rest, so there is no
    // offset left to measure.
    if (done != 0) break;
    const engine::Vector3 da = a->localPosition() - engine::Vector3{10.0f, 20.0f, 3.0f};
    const engine::Vector3 db = b->localPosition() - engine::Vector3{-5.0f, 0.0f, 1.0f};
    EXPECT_NEAR(da.x, db.x, 1e-4f);
    EXPECT_NEAR(da.y, db.y, 1e-4f);
    EXPECT_EQ(da.z, 0.0f);
    // The offset may not be longer than the 7 asked for. The small slack is for rounding, as it is
    // found by subtracting floats.
    EXPECT_LE(std::hypot(da.x, da.y), 7.0f + 1e-4f);
    // A shake can last several frames, and the set keeps its offset once. Three shakes must
    // therefore leave three entries.
    if (da.x != 0.0f || da.y != 0.0f) offsets.insert({da.x, da.y});
  }
  EXPECT_EQ(done, 1);
  EXPECT_EQ(offsets.size(), 3u);
  EXPECT_EQ(a->localPosition(), (engine::Vector3{10.0f, 20.0f, 3.0f}));
  EXPECT_EQ(b->localPosition(), (engine::Vector3{-5.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(shake->shakeInfos().empty());
  EXPECT_FALSE(shake->isShaking());
}

TEST_F(ShakeTest, StoppingMidwayRestoresAtTheNextStep) {
  int done = 0;
  shake->Shake(100, 5.0f, 0.0f, [&done] { ++done; });
  Frames(4);
  EXPECT_NE(a->localPosition(), (engine::Vector3{10.0f, 20.0f, 3.0f}));
  // Clearing the count does nothing by itself. The next step sees it, puts both objects back and
  // runs the callback once.
  shake->_nShakeCount = 0;
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(a->localPosition(), (engine::Vector3{10.0f, 20.0f, 3.0f}));
  EXPECT_EQ(b->localPosition(), (engine::Vector3{-5.0f, 0.0f, 1.0f}));
}

TEST_F(EffectManagerTest, BigHitsShakeTheGivenTargetAndPutItBack) {
  engine::Transform* camera = engine::GameObject::Create("Camera")->transform();
  // A depth of -10 shows that the target returns to its own depth and not to zero.
  camera->set_localPosition({0.0f, 0.0f, -10.0f});
  effects->transShake = camera;
  effects->BrickCrashWall({0.0f, -367.0f, 0.0f});
  effects->PlayerDamage({0.0f, -400.0f, 0.0f});  // joins the running shake
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // Remembered across frames, so it is enough that the camera was off its place in one of them.
    moved = moved || camera->localPosition() != engine::Vector3{0.0f, 0.0f, -10.0f};
  }
  EXPECT_TRUE(moved);
  Frames(60);
  EXPECT_EQ(camera->localPosition(), (engine::Vector3{0.0f, 0.0f, -10.0f}));
  // The crash into the wall shook the camera too, but it is not counted as damage to the player.
  EXPECT_EQ(effects->playerDamageCount(), 1);
}

}  // namespace

namespace {

using namespace Vellmora;

// A manager whose scene set no templates: every kind still answers, with bare
// effects that show nothing and free themselves.
class BareEffectManagerTest : public gametest::StageHostFixture {
 protected:
  void SetUp() override {
    StageHostFixture::SetUp();
    // Drops the fixture's manager with its templates, so that Instance() makes a new one. The
    // pointer has to be replaced because the old manager is gone.
    effects->Release();
    effects = EffectManager::Instance();
  }
};

TEST_F(BareEffectManagerTest, EveryKindPlaysAndFreesItselfWithoutTemplates) {
  Ready(3);
  // The pool is filled at wake-up even without a template, to the same size as with one.
  EXPECT_EQ(effects->listBallHit().size(), 32u);
  effects->BallHit({0.0f, 0.0f, 0.0f});
  effects->BrickDamage({0.0f, 0.0f, 0.0f}, 3);
  effects->ExplodeBrick({0.0f, 0.0f, 0.0f}, engine::Color::red());
  effects->BossDie({0.0f, 0.0f, 0.0f}, engine::Color::red());
  effects->PlayerDamage({0.0f, 0.0f, 0.0f});
  effects->BrickCrashWall({0.0f, 0.0f, 0.0f});
  effects->SkillThunder({0.0f, 0.0f, 0.0f});
  effects->MergeSuccess({0.0f, 0.0f, 0.0f});
  effects->MergeObject({0.0f, 300.0f, 0.0f}, E_Ability::POWER, 1);
  effects->FlyGoods({0.0f, 300.0f, 0.0f});
  // 1.6 s is longer than the slowest kinds, the flights of a little over one second, so by now
  // nothing may still be out.
  Frames(80);
  EXPECT_EQ(Active(effects->listBallHit()) + Active(effects->listBrickDamage()) +
                Active(effects->listExplodeBrick()) + Active(effects->listBossDie()) +
                Active(effects->listPlayerDamage()) + Active(effects->listBrickCrashWall()) +
                Active(effects->listSkillThunder()) + Active(effects->listMergeSuccess()) +
                Active(effects->listMergeObject()) + Active(effects->listFlyGoods()),
            0);
  // One arrival from the merge object and one from the jewel.
  EXPECT_EQ(box->takeTreasure(), 2) << "the flights still count";
}

}  // namespace
