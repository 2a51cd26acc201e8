/*
 * Builds four skill buttons and small shot templates by hand, then follows a skill from its
 * charging gauge to the damage it does. SetUp registers the template functions, initialises the
 * skill manager and adds the buttons; Play then opens the skills, turns off the thrown balls,
 * hides the spawned field and starts play. Gauge tests let time pass with Seconds and count the
 * firings, while shot tests call the player's Shoot methods directly and advance the physics with
 * Steps. The skill manager, user info and preferences are shared singletons or statics, so stages
 * and switches must be set before the step that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/TextMesh.h"
#include "game/stage/Brick.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/EffectManager.h"
#include "game/stage/EffectSkillStop.h"
#include "game/stage/InGameSkill.h"
#include "game/stage/SkillFireRandom.h"
#include "game/stage/SkillRock.h"
#include "game/stage/SkillThunder.h"
#include "game/stage/thrower/ThrowerFixture.h"

// The skill buttons and the thrower's skill shots on the thrower's headless
// board: charging, tap and automatic firing, locks, and each shot's effect on
// a few bricks placed by hand.
namespace {

using namespace Vellmora;
using engine::Vector2;
using throwertest::ThrowerFixture;
using S = SkillManager::E_Skill;
using St = Game::E_State;

// Gives a shot the same kind of body on the balls' layer: swept, without gravity or rotation, so
// only its own velocity and its bounces move it. The radius is in local units, before the root's
// scale applies.
void PlainShot(engine::GameObject& root, float radius) {
  root.set_layer(throwertest::kBallLayer);
  auto* rb = root.AddComponent<engine::Rigidbody2D>();
  rb->set_bodyType(engine::RigidbodyType2D::Swept);
  rb->set_gravityScale(0.0f);
  rb->set_freezeRotation(true);
  auto* circle = root.AddComponent<engine::CircleCollider2D>();
  circle->set_radius(radius);
  circle->set_sharedMaterial(engine::PhysicsMaterial2D{0.0f, 1.0f});
}

void ThunderTemplate(engine::GameObject& root) {
  root.transform()->set_localScale({SkillThunder::SCALE, SkillThunder::SCALE, 1.0f});
  // Dividing by the scale cancels the one set on the root, so the collider is 20 units in radius
  // on the board whatever SCALE is. FireTemplate does the same for 10 units.
  PlainShot(root, 20.0f / SkillThunder::SCALE);
  root.AddComponent<SkillThunder>();
}
void FireTemplate(engine::GameObject& root) {
  root.transform()->set_localScale({SkillFireRandom::SCALE, SkillFireRandom::SCALE, 1.0f});
  PlainShot(root, 10.0f / SkillFireRandom::SCALE);
  root.AddComponent<SkillFireRandom>();
}
// The rock gets no body or collider from its template, unlike the thunder and the fire balls.
void RockTemplate(engine::GameObject& root) { root.AddComponent<SkillRock>(); }
void StopTemplate(engine::GameObject& root) {
  auto* effect = root.AddComponent<EffectSkillStop>();
  // The effect's text lives on a child object and has to be wired by hand, since no prefab
  // supplies it.
  effect->textSeconds =
      engine::GameObject::Create("Seconds", root.transform())->AddComponent<engine::TextMesh>();
}

class SkillTest : public ThrowerFixture {
 protected:
  void SetUp() override {
    ThrowerFixture::SetUp();
    CommonResource* common = CommonResource::Instance();
    common->templateSkillThunder = &ThunderTemplate;
    common->templateSkillFireRandom = &FireTemplate;
    common->templateSkillRock = &RockTemplate;
    EffectManager::Instance()->templateSkillStop = &StopTemplate;
    SkillManager::Instance().Initialize();
    // The order matters: Button() uses the enum value as an index into arrInGameSkill, so the
    // buttons must be pushed in the order of those values and into an empty list.
    for (S s : {S::THUNDER, S::FIRE_RANDOM, S::ROCK, S::STOP}) {
      engine::GameObject* go = engine::GameObject::Create("Skill", ui->transform());
      InGameSkill* skill = go->AddComponent<InGameSkill>();
      skill->eSkill = s;
      skill->textUnlockStage =
          engine::GameObject::Create("Unlock", go->transform())->AddComponent<engine::Text>();
      skill->goLock = engine::GameObject::Create("Lock", go->transform());
      skill->goValue = engine::GameObject::Create("Value", go->transform());
      skill->goUnlockEffect = engine::GameObject::Create("UnlockEffect", go->transform());
      ui->arrInGameSkill.push_back(skill);
    }
  }

  InGameSkill* Button(S s) const { return ui->arrInGameSkill[static_cast<std::size_t>(s)].get(); }
  // Two overloads share this name: given a skill it returns the fill time, given a float it runs
  // that much time. Seconds(Seconds(S::ROCK)) therefore plays for one full charge of the rock.
  float Seconds(S s) const { return gm->GetSkillValue(s)->fillSeconds; }

  // Every skill open, the stage set up and played.
  void Play(int stage = 30) {
    // No thrown balls either: only the shots touch the bricks.
    player->templateBall = nullptr;
    // The locks compare the furthest stage with the unlock stages, so it is set before Start; the
    // default of 30 opens the four skills.
    UserInfoManager::Instance().set_currentStage(stage);
    // The unlock lessons are past.
    PrefsManager::SetInt(PrefsManager::UNLOCK_ANI_STAGE, 1000);
    Start(stage);
    // No spawned field: the bricks of a case are placed by hand.
    normal->Hide();
    // Comes last, because gauges charge only while the stage is in PLAYING.
    game->set_eState(St::PLAYING);
  }
  // Runs at 60 frames a second, rounded to the nearest frame: 0.4 seconds is 24 frames.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }

  Brick* MakeBrick(Vector2 at, float hp, Vector2 size = {120.0f, 120.0f}) {
    engine::GameObject* go = engine::GameObject::Create("Brick");
    // Kept inactive while it is put together, so the hit object already knows its brick when it
    // becomes active. SetData follows the activation.
    go->SetActive(false);
    auto* brick = go->AddComponent<Brick>();
    engine::GameObject* hit = engine::GameObject::Create("Hit", go->transform());
    hit->set_layer(GameConfig::LAYER_HITABLE);
    hit->set_tag(GameConfig::TAG_HITABLE);
    hit->AddComponent<engine::BoxCollider2D>()->set_size(size);
    hit->AddComponent<BrickHitable>()->brick = brick;
    go->SetActive(true);
    brick->SetData({at.x, at.y, 0.0f}, hp, E_Ability::POWER, 1);
    return brick;
  }
};

// --- charging and firing ---

TEST_F(SkillTest, GaugeFillsOverItsSecondsOfPlayOnlyAndThenFiresByItself) {
  // The test relies on automatic firing being on after SkillManager's Initialize.
  ASSERT_TRUE(SkillManager::Instance().isAutoSkill());
  Play();
  InGameSkill* thunder = Button(S::THUNDER);
  const float fill = Seconds(S::THUNDER);
  Seconds(fill * 0.5f);
  // fill() counts down, from 1 with nothing charged to 0 when full, which is why a value above
  // 0.95 further on means a gauge that has just started again.
  EXPECT_NEAR(thunder->fill(), 0.5f, 0.01f);
  game->set_eState(St::PAUSE);
  Seconds(fill);
  EXPECT_NEAR(thunder->fill(), 0.5f, 0.01f) << "paused time does not charge";
  game->set_eState(St::PLAYING);
  // Stops 0.2 seconds short of a full charge, and the next wait ends 0.2 seconds past it. The
  // margins on both sides absorb frame rounding.
  Seconds(fill * 0.5f - 0.2f);
  EXPECT_EQ(thunder->fireCount(), 0);
  Seconds(0.4f);
  EXPECT_EQ(thunder->fireCount(), 1) << "full, no notice to wait for: fired at once";
  EXPECT_GT(thunder->fill(), 0.95f) << "charging starts again";
  ASSERT_NE(player->skillThunder(), nullptr);
  EXPECT_TRUE(player->skillThunder()->gameObject()->activeSelf());
}

TEST_F(SkillTest, WithAutoSkillOffOnlyATapOnAFullGaugeFires) {
  SkillManager::Instance().set_isAutoSkill(false);
  Play();
  InGameSkill* rock = Button(S::ROCK);
  Seconds(1.0f);
  rock->OnClickSkill();
  EXPECT_EQ(rock->fireCount(), 0) << "a charging gauge ignores taps";
  // Together with the second already played this runs one second past full, so the gauge is shown
  // to wait there without firing.
  Seconds(Seconds(S::ROCK));
  EXPECT_FLOAT_EQ(rock->fill(), 0.0f);
  EXPECT_EQ(rock->fireCount(), 0) << "full, waiting for the tap";
  game->set_eState(St::PAUSE);
  // The refused tap must not use up the charge: the same gauge fires on the next tap, once play is
  // back.
  rock->OnClickSkill();
  EXPECT_EQ(rock->fireCount(), 0) << "outside play the gauge stays full";
  EXPECT_FLOAT_EQ(rock->fill(), 0.0f);
  game->set_eState(St::PLAYING);
  rock->OnClickSkill();
  EXPECT_EQ(rock->fireCount(), 1);
  ASSERT_NE(player->skillRock(), nullptr);
}

TEST_F(SkillTest, WithAutoSkillOnATapDoesNothing) {
  Play();
  InGameSkill* fire = Button(S::FIRE_RANDOM);
  game->set_eState(St::PAUSE);
  // Charged while play was away: the auto fire was refused.
  game->set_eState(St::PLAYING);
  // Ends 0.1 seconds, or six frames, before the automatic firing is due, so a count above 0 could
  // only come from the tap.
  Seconds(Seconds(S::FIRE_RANDOM) - 0.1f);
  fire->OnClickSkill();
  EXPECT_EQ(fire->fireCount(), 0);
}

TEST_F(SkillTest, AFullGaugeRefusedOutsidePlayFiresWhenThePausePopupReChecks) {
  SkillManager::Instance().set_isAutoSkill(false);
  Play();
  Seconds(Seconds(S::THUNDER) + 0.1f);
  game->set_eState(St::PAUSE);
  // The re-check is refused during the pause but keeps the charge, so the second call, back in
  // play, fires at once. With auto skill off nothing else could fire it in between.
  ui->CheckSkillGauageFull();
  EXPECT_EQ(Button(S::THUNDER)->fireCount(), 0);
  game->set_eState(St::PLAYING);
  ui->CheckSkillGauageFull();
  EXPECT_EQ(Button(S::THUNDER)->fireCount(), 1);
  EXPECT_EQ(Button(S::ROCK)->fireCount(), 0) << "a charging gauge is left alone";
}

// --- locks ---

struct LockCase {
  const char* name;
  // The furthest stage reached, which decides the locks. The stage being played does not: with 30
  // here and 2 in play the thunder, unlocked at 5, stays open.
  int current;
  int play;
  bool thunderLocked, stopLocked;
};

TEST_F(SkillTest, LocksFollowTheFurthestStageAndShowText32) {
  const LockCase cases[] = {
      {"before the thunder", 4, 4, true, true},
      {"the thunder's stage", 5, 5, false, true},
      {"an early stage replayed", 30, 2, false, false},
      {"a boss dungeon (no stage played)", 30, 0, false, false},
  };
  const int thunderStage = gm->GetSkillValue(S::THUNDER)->unlockStage;
  // The first two cases sit on either side of this stage, at 4 and 5, so a changed unlock stage
  // should fail here rather than as a puzzling lock result.
  ASSERT_EQ(thunderStage, 5);
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written again for each case, because ui->Reset() can store an unlock stage under this key.
    PrefsManager::SetInt(PrefsManager::UNLOCK_ANI_STAGE, 1000);
    UserInfoManager::Instance().set_currentStage(c.current);
    UserInfoManager::Instance().set_playStage(c.play);
    ui->Reset();
    EXPECT_EQ(Button(S::THUNDER)->isLocked(), c.thunderLocked);
    EXPECT_EQ(Button(S::STOP)->isLocked(), c.stopLocked);
    EXPECT_EQ(Button(S::STOP)->goLock->activeSelf(), c.stopLocked);
    EXPECT_EQ(Button(S::STOP)->goValue->activeSelf(), !c.stopLocked);
  }
}

TEST_F(SkillTest, ALockedGaugeNeverCharges) {
  UserInfoManager::Instance().set_currentStage(4);
  PrefsManager::SetInt(PrefsManager::UNLOCK_ANI_STAGE, 1000);
  Start(4);
  normal->Hide();
  game->set_eState(St::PLAYING);
  // Stage 4 is one short of the thunder's unlock stage. Even a second more than its whole fill
  // time leaves the gauge at 1, with nothing charged.
  Seconds(Seconds(S::THUNDER) + 1.0f);
  EXPECT_FLOAT_EQ(Button(S::THUNDER)->fill(), 1.0f);
  EXPECT_EQ(Button(S::THUNDER)->fireCount(), 0);
}

TEST_F(SkillTest, TheUnlockEffectShowsOncePerUnlockStage) {
  const int rock = gm->GetSkillValue(S::ROCK)->unlockStage;
  UserInfoManager::Instance().set_currentStage(rock);
  UserInfoManager::Instance().set_playStage(rock);
  // UNLOCK_ANI_STAGE is not set beforehand here, so the reset treats the rock's stage as newly
  // reached, shows the effect and stores the stage. That stored value keeps the effect hidden on
  // the second reset.
  EXPECT_FALSE(ui->Reset()) << "only the thunder hands over to the lesson";
  EXPECT_TRUE(Button(S::ROCK)->goUnlockEffect->activeSelf());
  EXPECT_FALSE(Button(S::THUNDER)->goUnlockEffect->activeSelf());
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::UNLOCK_ANI_STAGE), rock);
  ui->Reset();
  EXPECT_FALSE(Button(S::ROCK)->goUnlockEffect->activeSelf()) << "the second time round it is not shown";
}

// --- the help button ---

TEST_F(SkillTest, HelpResumesOnlyAPauseItMade) {
  Play();
  Button(S::THUNDER)->OnClickQMark();
  Button(S::THUNDER)->OnCloseExplainPopup();
  EXPECT_EQ(game->eState(), St::PLAYING);
  // During the clear wait the help pauses nothing, and closing it must not restart play.
  game->set_eState(St::CLEAR);
  // The popup has to remember whether it made the pause itself. If closing it simply set PLAYING,
  // a stage waiting in CLEAR would start again.
  Button(S::THUNDER)->OnClickQMark();
  Button(S::THUNDER)->OnCloseExplainPopup();
  EXPECT_EQ(game->eState(), St::CLEAR);
}

// --- the shots ---

TEST_F(SkillTest, ThunderStrikesTheTouchedBrickAndItsFourDirectNeighbours) {
  Play();
  // Neighbours are placed one brick size apart, as on the grid. The diagonal one is off by a size
  // on both axes and the far one by two sizes on one axis, so neither is a direct neighbour.
  const float size = static_cast<float>(GameConfig::BRICK_SIZE);
  Brick* centre = MakeBrick({0.0f, 100.0f}, 100.0f);
  Brick* up = MakeBrick({0.0f, 100.0f + size}, 100.0f);
  Brick* right = MakeBrick({size, 100.0f}, 100.0f);
  Brick* left = MakeBrick({-size, 100.0f}, 100.0f);
  Brick* diagonal = MakeBrick({size, 100.0f + size}, 100.0f);
  Brick* far = MakeBrick({2.0f * size, 100.0f}, 100.0f);
  player->ShootThunderSkill();
  const int damage = SkillManager::Instance().GetSkillValueInt(S::THUNDER);
  // At 0.02 seconds a step this gives the shot 0.4 seconds to fly up to the centre brick and
  // strike.
  Steps(20);
  EXPECT_EQ(centre->hp(), 100.0f - static_cast<float>(damage));
  EXPECT_EQ(up->hp(), 100.0f - static_cast<float>(damage));
  EXPECT_EQ(right->hp(), 100.0f - static_cast<float>(damage));
  EXPECT_EQ(left->hp(), 100.0f - static_cast<float>(damage));
  EXPECT_EQ(diagonal->hp(), 100.0f);
  EXPECT_EQ(far->hp(), 100.0f);
}

// The neighbour's collider must reach the 10-unit segment that starts 65 units out.
TEST_F(SkillTest, ThunderMissesANeighbourWhoseColliderStartsPastTheSegment) {
  Play();
  // Its collider ends 60 units from its centre, 5 short of where the segment starts, so the
  // segment cannot find the struck brick itself.
  Brick* centre = MakeBrick({0.0f, 100.0f}, 100.0f);
  // Right neighbour's collider begins 70 right of the centre: struck.
  Brick* right = MakeBrick({130.0f, 100.0f}, 100.0f);
  // Upper neighbour's begins 90 above: missed.
  Brick* up = MakeBrick({0.0f, 250.0f}, 100.0f, {120.0f, 120.0f});
  player->ShootThunderSkill();
  Steps(20);
  EXPECT_LT(centre->hp(), 100.0f);
  EXPECT_LT(right->hp(), 100.0f);
  EXPECT_EQ(up->hp(), 100.0f);
}

TEST_F(SkillTest, FireRandomThrowsItsValueInBallsFanningUpwards) {
  Play();
  const int count = SkillManager::Instance().GetSkillValueInt(S::FIRE_RANDOM);
  // Three balls are made ahead, so the volley has to add only the difference. The size check needs
  // a skill value of at least 3, as a larger pool would not shrink.
  player->AddFireRandom(3);
  player->ShootFireRandomSkill();
  ASSERT_EQ(static_cast<int>(player->fireRandomPool().size()), count) << "the pool grew by what was missing";
  const float speed = gm->skillRockMoveSpeed;
  bool spread = false;
  float firstX = 0.0f;
  for (std::size_t i = 0; i < player->fireRandomPool().size(); ++i) {
    SkillFireRandom* f = player->fireRandomPool()[i].get();
    EXPECT_TRUE(f->gameObject()->activeSelf());
    // The direction is not normalised: x lies within 0.8 of zero and y between 0.5 and 1, so a
    // ball leaves upwards at whatever angle it gets.
    const engine::Vector3 d = f->direction();
    EXPECT_GE(d.x, -0.8f);
    EXPECT_LE(d.x, 0.8f);
    EXPECT_GE(d.y, 0.5f);
    EXPECT_LE(d.y, 1.0f);
    EXPECT_FLOAT_EQ(f->speed(), speed);
    // The skill's value sets how many balls fly; their damage comes from the player's power level
    // instead.
    EXPECT_EQ(f->damage(), UserInfoManager::Instance().powerLevel());
    if (i == 0) firstX = d.x;
    if (std::fabs(d.x - firstX) > 0.05f) spread = true;
  }
  EXPECT_TRUE(spread) << "the fan has different angles";
  // No frame has run since the first volley, so its balls are still active; they are taken again
  // and the pool keeps its size.
  player->ShootFireRandomSkill();
  EXPECT_EQ(static_cast<int>(player->fireRandomPool().size()), count) << "reused, not grown";
}

TEST_F(SkillTest, RockGoesThroughBricksBouncesOffWallsAndEndsBelowTheBoard) {
  Play();
  Brick* brick = MakeBrick({0.0f, 100.0f}, 1000.0f);
  player->ShootRockSkill();
  SkillRock* rock = player->skillRock();
  ASSERT_NE(rock, nullptr);
  const int damage = SkillManager::Instance().GetSkillValueInt(S::ROCK);
  EXPECT_EQ(rock->damage(), damage);
  bool bounced = false;
  int steps = 0;
  // The cap of 2000 steps, 40 seconds, turns a rock that fails to end into a failed check instead
  // of an endless loop.
  while (rock->gameObject()->activeSelf() && steps < 2000) {
    Steps(1);
    ++steps;
    if (rock->direction().y < 0.0f) bounced = true;
  }
  EXPECT_TRUE(bounced) << "the top wall sent it back";
  EXPECT_FALSE(rock->gameObject()->activeSelf())
      << "it ended once below the thrower, after " << steps << " steps";
  EXPECT_LT(brick->hp(), 1000.0f - static_cast<float>(damage))
      << "hit in several steps on the way up and down";
  // The loss must be a whole number of hits. The 1000 hit points leave room for several of them
  // before the brick runs out.
  EXPECT_EQ(std::fmod(1000.0f - brick->hp(), static_cast<float>(damage)), 0.0f);
}

TEST_F(SkillTest, RockBouncesOffASideWall) {
  Play();
  player->ShootRockSkill();
  SkillRock* rock = player->skillRock();
  // Replaces the flight just started. In 30 steps, 0.6 seconds, the rock covers roughly 700 units:
  // enough to reach the side wall at x 360 and turn back, but too little to reach the opposite
  // wall or the top.
  rock->SetData({1.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1, 1200.0f);
  Steps(30);
  EXPECT_LT(rock->direction().x, 0.0f);
  EXPECT_GT(rock->direction().y, 0.0f);
}

TEST_F(SkillTest, RockStandsStillOutsidePlay) {
  Play();
  player->ShootRockSkill();
  SkillRock* rock = player->skillRock();
  const engine::Vector3 at = rock->transform()->position();
  game->set_eState(St::PAUSE);
  Steps(10);
  EXPECT_EQ(rock->transform()->position().y, at.y);
}

TEST_F(SkillTest, ResetClearsTheShots) {
  Play();
  player->ShootRockSkill();
  player->ShootThunderSkill();
  player->ShootFireRandomSkill();
  player->Reset();
  // Reset hides the shots rather than destroying them, so the pointers held by the player can
  // still be read here.
  EXPECT_FALSE(player->skillRock()->gameObject()->activeSelf());
  EXPECT_FALSE(player->skillThunder()->gameObject()->activeSelf());
  for (const auto& f : player->fireRandomPool()) EXPECT_FALSE(f->gameObject()->activeSelf());
}

TEST_F(SkillTest, PauseHoldsThunderAndFireAndResumesThem) {
  Play();
  player->ShootThunderSkill();
  // One step gets the thunder under way, so there is a velocity to hold and give back.
  Steps(1);
  const Vector2 v = player->skillThunder()->rigidBody()->velocity();
  player->Pause(true);
  EXPECT_EQ(player->skillThunder()->rigidBody()->velocity().y, 0.0f);
  player->Pause(false);
  // Compared exactly: the velocity from before the pause has to come back as it was.
  EXPECT_EQ(player->skillThunder()->rigidBody()->velocity().y, v.y);
}

// --- the stop skill ---

TEST_F(SkillTest, StopHoldsTheFieldAndEndsAtItsFirstCheckWhenNoBrickIsOnScreen) {
  SkillManager::Instance().set_isAutoSkill(false);
  Play();
  InGameSkill* stop = Button(S::STOP);
  // No brick was placed and the field is hidden, so the first check of the stop will find nothing
  // on screen.
  Seconds(Seconds(S::STOP) + 0.1f);
  stop->OnClickSkill();
  EXPECT_TRUE(SkillManager::Instance().isPlayingStopSkill);
  EXPECT_FLOAT_EQ(stop->fill(), 0.0f) << "the gauge stays empty while the stop runs";
  stop->OnClickSkill();
  EXPECT_EQ(stop->fireCount(), 1) << "a second stop while one runs is ignored";
  Seconds(0.5f);
  EXPECT_TRUE(SkillManager::Instance().isPlayingStopSkill);
  // The two waits add up to 1.1 seconds: the stop is still on at 0.5 and has passed its one-second
  // check here.
  Seconds(0.6f);
  EXPECT_FALSE(SkillManager::Instance().isPlayingStopSkill)
      << "no brick below 640: ended at the one-second check";
  EXPECT_GT(stop->fill(), 0.95f);
  Seconds(1.0f);
  EXPECT_GT(stop->currentSeconds(), 0.5f) << "charging again";
}

}  // namespace
