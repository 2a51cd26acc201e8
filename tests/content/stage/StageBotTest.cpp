#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/stage/StageBot.h"
#include "content/stage/StageBotRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/BrickControllerBase.h"
#include "game/stage/Game.h"

namespace {

using stagetest::BotResult;
using stagetest::StageSession;

// The whole stage, headless: bricks come down in rows, the bot aims at the
// lowest, destroyed bricks fill the progress bar and the last one clears it.
TEST(StageBotTest, ClearsTheFirstStageFromAFixedSeed) {
  const BotResult r = stagetest::PlayWithBot(1, 20240611u);
  ASSERT_TRUE(r.booted) << r.error;
  EXPECT_EQ(r.outcome, StageSession::Outcome::Cleared) << StageSession::OutcomeName(r.outcome);
  EXPECT_GT(r.balls, 20);
  EXPECT_GT(r.hp, 0.0f);
}

// Bricks of 63 hit points against a level-1 thrower, who can hardly hurt them:
// the stage ends in its fail state.
TEST(StageBotTest, AStageOutOfReachFails) {
  const BotResult r = stagetest::PlayWithBot(60, 7u);
  ASSERT_TRUE(r.booted) << r.error;
  EXPECT_EQ(r.outcome, StageSession::Outcome::Failed) << StageSession::OutcomeName(r.outcome);
  EXPECT_EQ(r.hp, 0.0f);
}

// The lowest live brick among the field's children, found afresh.
engine::GameObject* LowestBrick(engine::GameObject* field) {
  engine::GameObject* lowest = nullptr;
  float lowestY = 0.0f;
  for (std::size_t i = 0; i < field->childCount(); ++i) {
    engine::GameObject* child = field->childAt(i);
    auto* brick = child->GetComponent<Vellmora::BrickBoss>();
    if (!child->activeInHierarchy() || brick == nullptr || brick->died() || brick->attacked()) continue;
    const float y = child->transform()->position().y;
    if (lowest == nullptr || y < lowestY) lowest = child, lowestY = y;
  }
  return lowest;
}

// The bot keeps what it learnt of the field's children between frames; each
// case changes the field between two looks and the second must see it.
struct FieldCase {
  const char* name;
  std::function<void(engine::GameObject* field, engine::GameObject* lowest)> change;
  // Before the first look, when given.
  std::function<void(engine::GameObject* field)> before = nullptr;
};

TEST(StageBotTest, TheTargetFollowsTheFieldAsItChanges) {
  auto lowered = [](engine::GameObject* g) {
    const engine::Vector3 p = g->transform()->position();
    g->transform()->set_position({p.x, p.y - 400.0f, p.z});
  };
  const FieldCase cases[] = {
      {"nothing", [](engine::GameObject*, engine::GameObject*) {}},
      {"lowest_deactivated", [](engine::GameObject*, engine::GameObject* low) { low->SetActive(false); }},
      {"lowest_destroyed",
       [](engine::GameObject*, engine::GameObject* low) { engine::DestroyImmediate(low); }},
      {"lowest_raised",
       [](engine::GameObject*, engine::GameObject* low) {
         const engine::Vector3 p = low->transform()->position();
         low->transform()->set_position({p.x, p.y + 2000.0f, p.z});
       }},
      {"new_brick_below_all",
       [&](engine::GameObject* field, engine::GameObject* low) {
         engine::GameObject* made = engine::GameObject::Create("made", field->transform());
         made->AddComponent<Vellmora::BrickBoss>();
         made->transform()->set_position(low->transform()->position());
         lowered(made);
       }},
      // The children after the first move down one place.
      {"first_child_gone_last_brick_lowest",
       [](engine::GameObject* field, engine::GameObject*) {
         engine::GameObject* last = nullptr;
         for (std::size_t i = 1; i < field->childCount(); ++i) {
           if (field->childAt(i)->activeInHierarchy()) last = field->childAt(i);
         }
         const engine::Vector3 p = last->transform()->position();
         last->transform()->set_position({p.x, p.y - 2000.0f, p.z});
         engine::DestroyImmediate(field->childAt(0));
       }},
      {"child_becomes_a_brick",
       [&](engine::GameObject* field, engine::GameObject* low) {
         engine::GameObject* plain = field->childAt(0);
         plain->transform()->set_position(low->transform()->position());
         lowered(plain);
         plain->AddComponent<Vellmora::BrickBoss>();
       },
       // A child that is no brick yet, first among the children: known as none at the first look.
       [](engine::GameObject* field) {
         engine::GameObject::Create("plain", field->transform())->transform()->SetAsFirstSibling();
       }},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir data;
    StageSession session(stagetest::TestOptions(data.str(), 5u));
    ASSERT_TRUE(session.Boot()) << session.error();
    session.StartNormal(3);
    Vellmora::content::StageBot* bot = session.AttachBot();
    for (int i = 0; i < 240; ++i) session.host().Step(1.0 / 60.0);
    engine::GameObject* field = Vellmora::Game::singletonInstance()->currentBrickController()->gameObject();
    if (c.before) c.before(field);
    engine::GameObject* low = LowestBrick(field);
    ASSERT_NE(low, nullptr);
    engine::Vector2 target{};
    ASSERT_TRUE(bot->FindTarget(target));
    EXPECT_EQ(target.y, low->transform()->position().y);
    c.change(field, low);
    engine::GameObject* now = LowestBrick(field);
    ASSERT_NE(now, nullptr);
    ASSERT_TRUE(bot->FindTarget(target));
    EXPECT_EQ(target.x, now->transform()->position().x);
    EXPECT_EQ(target.y, now->transform()->position().y);
  }
}

}  // namespace
