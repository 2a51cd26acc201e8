#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/stage/EffectBrickDamage.h"
#include "game/stage/EffectDamageNumbers.h"
#include "game/stage/bricks/StageHostFixture.h"

namespace {

using namespace Vellmora;
using engine::Color;
using engine::GameObject;

constexpr Color kTextColor{1.0f, 0.93f, 0.42f, 1.0f};
constexpr Color kShadowColor{0.22f, 0.04f, 0.16f, 0.85f};

// A number shaped as the stage's: pops, drifts up and fades, text and shadow.
std::shared_ptr<const engine::AnimationClip> PopClip() {
  static const auto clip = std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder(EffectBrickDamage::ANI_DAMAGE)
          .Length(0.5f)
          .Scale("Label", {{0.0f, 0.4f}, {0.06f, 1.35f}, {0.14f, 1.0f}, {0.5f, 0.85f}})
          .Alpha<engine::TextMesh>("Label/Text", {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.5f, 0.0f}})
          .Alpha<engine::TextMesh>("Label/Shadow", {{0.0f, 0.85f}, {0.3f, 0.85f}, {0.5f, 0.0f}})
          .Smooth()
          .PositionY("Label", {{0.0f, 12.0f}, {0.5f, 78.0f}})
          .Build());
  return clip;
}

// The animator keeps its time in double, the list in float.
void ExpectNear(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-5f);
  EXPECT_NEAR(a.g, b.g, 1e-5f);
  EXPECT_NEAR(a.b, b.b, 1e-5f);
  EXPECT_NEAR(a.a, b.a, 1e-5f);
}

class EffectDamageNumbersTest : public gametest::StageHostFixture {
 protected:
  EffectBrickDamage* Number(EffectDamageNumbers* list) {
    GameObject* root = GameObject::Create("Number");
    auto* ani = root->AddComponent<engine::Animator>();
    ani->AddState(EffectBrickDamage::ANI_DAMAGE, PopClip());
    auto* effect = root->AddComponent<EffectBrickDamage>();
    effect->aniDamage = ani;
    GameObject* label = GameObject::Create("Label", root->transform());
    effect->textMinusShadow = Text(*label, "Shadow", kShadowColor);
    effect->textMinus = Text(*label, "Text", kTextColor);
    effect->set_numbers(list);
    return effect;
  }
  static engine::TextMesh* Text(GameObject& parent, const char* name, Color color) {
    auto* text = GameObject::Create(name, parent.transform())->AddComponent<engine::TextMesh>();
    text->set_color(color);
    return text;
  }
  static void Play(EffectBrickDamage* e, int damage) {
    e->Show();
    e->Play(damage);
  }
  // One frame: the engine's (the animator's number), then the list's.
  void Frame(EffectDamageNumbers& list) {
    Frames(1);
    list.Advance(static_cast<float>(kFrame), static_cast<float>(kFrame));
  }
  static engine::Transform* Label(EffectBrickDamage* e) { return e->textMinus->transform()->parent(); }

  EffectDamageNumbers list;
};

TEST_F(EffectDamageNumbersTest, TheListPosesANumberAsItsAnimatorWouldAndHidesItAtTheEnd) {
  EffectBrickDamage* posed = Number(&list);
  EffectBrickDamage* animated = Number(nullptr);
  Play(posed, 7);
  Play(animated, 7);
  EXPECT_TRUE(posed->isPosedByList());
  EXPECT_FALSE(animated->isPosedByList());
  EXPECT_EQ(list.playing(), 1u);
  int posedGone = -1, animatedGone = -1;
  for (int frame = 0; frame < 40; ++frame) {
    Frame(list);
    if (posed->IsShowSelf() && animated->IsShowSelf()) {
      SCOPED_TRACE(frame);
      EXPECT_NEAR(Label(posed)->localPosition().y, Label(animated)->localPosition().y, 1e-4f);
      EXPECT_NEAR(Label(posed)->localScale().x, Label(animated)->localScale().x, 1e-4f);
      ExpectNear(posed->textMinus->color(), animated->textMinus->color());
      ExpectNear(posed->textMinusShadow->color(), animated->textMinusShadow->color());
    }
    if (posedGone < 0 && !posed->IsShowSelf()) posedGone = frame;
    if (animatedGone < 0 && !animated->IsShowSelf()) animatedGone = frame;
  }
  // Both show their end pose for a frame and hide the next.
  ASSERT_GE(posedGone, 0);
  EXPECT_GE(posedGone, 24);
  EXPECT_EQ(animatedGone, posedGone);
  EXPECT_EQ(list.playing(), 0u);
  EXPECT_FALSE(posed->isPosedByList());
  // The fade reached its end; the text kept its own colour under the alpha.
  EXPECT_EQ(posed->textMinus->color().r, kTextColor.r);
  EXPECT_EQ(posed->textMinusShadow->color().g, kShadowColor.g);
}

TEST_F(EffectDamageNumbersTest, ANumberHiddenOrReplayedMidwayLeavesTheOthersPlaying) {
  std::vector<EffectBrickDamage*> numbers;
  for (int i = 0; i < 4; ++i) {
    numbers.push_back(Number(&list));
    Play(numbers.back(), i);
  }
  for (int frame = 0; frame < 10; ++frame) Frame(list);
  numbers[1]->Hide();  // taken off by someone else
  EXPECT_EQ(list.playing(), 3u);
  Play(numbers[2], 9);  // a new hit restarts a number in play
  EXPECT_EQ(list.playing(), 3u);
  for (int frame = 10; frame < 28; ++frame) Frame(list);
  // The ones played first are done, the replayed one goes on.
  EXPECT_FALSE(numbers[0]->IsShowSelf());
  EXPECT_FALSE(numbers[3]->IsShowSelf());
  EXPECT_TRUE(numbers[2]->IsShowSelf());
  EXPECT_EQ(list.playing(), 1u);
  for (int frame = 0; frame < 12; ++frame) Frame(list);
  EXPECT_FALSE(numbers[2]->IsShowSelf());
  EXPECT_EQ(list.playing(), 0u);
  // A hidden number plays again from its start.
  Play(numbers[1], 3);
  EXPECT_EQ(list.playing(), 1u);
  EXPECT_NEAR(Label(numbers[1])->localPosition().y, 12.0f, 1e-4f);
}

TEST_F(EffectDamageNumbersTest, ANumberPlayedAgainAfterItsFadeShowsAtFullColourThroughItsHold) {
  // The held colour is written once per play, not every frame: a number out
  // of the pool after a finished fade must not keep the fade's last alpha.
  EffectBrickDamage* number = Number(&list);
  Play(number, 5);
  for (int frame = 0; frame < 40 && number->IsShowSelf(); ++frame) Frame(list);
  ASSERT_FALSE(number->IsShowSelf());
  EXPECT_LT(number->textMinus->color().a, 0.05f);
  // Someone tints the text between plays: the next play fades from that colour.
  const Color tint{0.5f, 1.0f, 0.25f, 1.0f};
  number->textMinus->set_color(tint);
  Play(number, 6);
  for (int frame = 0; frame < 10; ++frame) {
    SCOPED_TRACE(frame);
    Frame(list);
    ExpectNear(number->textMinus->color(), tint);
    EXPECT_NEAR(number->textMinusShadow->color().a, kShadowColor.a, 1e-5f);
  }
}

TEST_F(EffectDamageNumbersTest, AClipTheListCannotBindIsPlayedByTheAnimator) {
  struct Case {
    const char* name;
    const char* path;
  };
  for (const Case c : {Case{"missing piece", "Label/Nothing"}, Case{"found", "Label"}}) {
    EffectBrickDamage* e = Number(&list);
    e->aniDamage->AddState(
        EffectBrickDamage::ANI_DAMAGE,
        std::make_shared<const engine::AnimationClip>(engine::ClipBuilder(EffectBrickDamage::ANI_DAMAGE)
                                                          .Length(0.2f)
                                                          .PositionY(c.path, {{0.0f, 0.0f}, {0.2f, 10.0f}})
                                                          .Build()));
    Play(e, 1);
    const bool bound = std::string(c.path) == "Label";
    EXPECT_EQ(e->isPosedByList(), bound) << c.name;
    for (int frame = 0; frame < 14; ++frame) Frame(list);
    EXPECT_FALSE(e->IsShowSelf()) << c.name << ": ends either way";
  }
}

}  // namespace

namespace {

class EffectManagerNumbersTest : public gametest::StageHostFixture {};

TEST_F(EffectManagerNumbersTest, TheManagersNumbersArePosedByItsListAndLetGoWhenItGoes) {
  for (int i = 0; i < 5; ++i) effects->BrickDamage({0.0f, 0.0f, 0.0f}, i);
  EXPECT_EQ(effects->damageNumbers().playing(), 5u);
  int posed = 0;
  for (const auto& e : effects->listBrickDamage()) posed += e->isPosedByList() ? 1 : 0;
  EXPECT_EQ(posed, 5);
  Frames(3);
  // Released mid-play (a scene taken down): the numbers hold no pointer into the list.
  std::vector<engine::Ref<EffectBrickDamage>> numbers(effects->listBrickDamage().begin(),
                                                      effects->listBrickDamage().end());
  effects->Term();
  EXPECT_EQ(effects->damageNumbers().playing(), 0u);
  for (const auto& e : numbers) EXPECT_FALSE(e->isPosedByList());
  effects->Release();
  Frames(40);
  for (const auto& e : numbers) EXPECT_FALSE(e);
}

}  // namespace
