/*
 * Checks the goods bar against the stored coins and jewels. A payout is credited at once and then
 * flies to the bar in chunks, so the number shown trails the stored one by what is still in the
 * air; several tests probe that gap by paying, spending or destroying icons mid-flight. The others
 * cover counting, limits and the bar's place among its sibling popups. Cases that share a bar need
 * the earlier flights to have landed, which is why long runs of Frames() stand between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/lobby/EffectFlyGoodsToBar.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/ui/AbstractPopup.h"
#include "game/ui/UiFixture.h"

namespace {

using Vellmora::AbstractPopup;
using Vellmora::TopGoodsUI;
using Vellmora::UserInfoManager;
using G = TopGoodsUI::E_Goods;

// Starts a payout from its first Update, as game code does inside a frame.
class Payer : public engine::Behaviour {
 public:
  G goods = G::COIN;
  int amount = 0;
  bool fire = false;
  void Update() override {
    // The exchange clears the flag as it reads it, so one setting of fire gives one payout, made
    // in the next Update.
    if (std::exchange(fire, false)) TopGoodsUI::Instance()->AddGoods(goods, amount, {100.0f, -300.0f, 0.0f});
  }
};

class TopGoodsUITest : public gametest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<Vellmora::GameManager>();
    gm->arrCoinPrice.resize(2);
    // Chunk sizes: 10 coins or 4 jewels an icon, the last one taking the rest. So 25 coins fly as
    // 10, 10, 5 and 9 jewels as 4, 4, 1.
    gm->arrCoinPrice[1].quantity = 10;
    gm->arrJewelQuantity.resize(2);
    gm->arrJewelQuantity[1].quantity = 4;
    screen = engine::GameObject::Create("Screen")->transform();
    engine::GameObject* go = engine::GameObject::Create("TopGoods", screen);
    // The object stays off until its texts and icons are wired, so the bar does not come alive
    // with null fields.
    go->SetActive(false);
    bar = go->AddComponent<TopGoodsUI>();
    bar->textCoin = engine::GameObject::Create("Coin", go->transform())->AddComponent<engine::Text>();
    bar->textJewel = engine::GameObject::Create("Jewel", go->transform())->AddComponent<engine::Text>();
    bar->transCoinIcon = bar->textCoin->transform();
    bar->transJewelIcon = bar->textJewel->transform();
    bar->transCoinIcon->set_position({-200.0f, 600.0f, 0.0f});
    go->SetActive(true);
    payer = engine::GameObject::Create("Payer")->AddComponent<Payer>();
  }
  AbstractPopup* MakePopup(const char* name) {
    return engine::GameObject::Create(name, screen)->AddComponent<AbstractPopup>();
  }
  int BarIndex() { return bar->transform()->GetSiblingIndex(); }
  static int Index(AbstractPopup* p) { return p->transform()->GetSiblingIndex(); }

  engine::Transform* screen = nullptr;
  TopGoodsUI* bar = nullptr;
  Payer* payer = nullptr;
};

TEST_F(TopGoodsUITest, PayoutIsStoredAtOnceAndShownChunkByChunkAsItLands) {
  struct Case {
    G goods;
    int quantity;
    std::vector<int> shown;  // the bar's number after each arrival
  };
  const Case cases[] = {
      {G::COIN, 10, {10}},      {G::COIN, 11, {10, 11}}, {G::COIN, 25, {10, 20, 25}},
      {G::JEWEL, 9, {4, 8, 9}}, {G::COIN, 0, {}},
  };
  for (const Case& c : cases) {
    auto stored = [&] {
      return c.goods == G::COIN ? UserInfoManager::Instance().coin() : UserInfoManager::Instance().jewel();
    };
    bar->SetCoin(0);
    bar->SetJewel(0);
    Frames(90);  // earlier flights done
    const std::size_t before = bar->listFlyGoods().size();
    payer->goods = c.goods;
    payer->amount = c.quantity;
    payer->fire = true;
    std::vector<int> seen;
    for (int frame = 0; frame < 120; ++frame) {
      Frames(1);
      // Stored in full from the start: a game closed mid-flight keeps it.
      EXPECT_EQ(stored(), c.quantity) << c.quantity << " frame " << frame;
      const int shown = bar->Shown(c.goods);
      // Records changes only. While the list is empty a shown 0 is the starting value, not an
      // arrival, so 25 coins give 10, 20, 25 and a payout of 0 leaves the list empty.
      if (seen.empty() ? shown != 0 : shown != seen.back()) seen.push_back(shown);
    }
    EXPECT_EQ(seen, c.shown) << c.quantity;
    EXPECT_EQ(stored(), c.quantity) << "landing credits nothing more";
    EXPECT_EQ((c.goods == G::COIN ? bar->textCoin : bar->textJewel)->text(), std::to_string(c.quantity));
    // Pooled icons are reused; no more are made than fly at once.
    EXPECT_LE(bar->listFlyGoods().size(), std::max(before, c.shown.size())) << c.quantity;
  }
}

TEST_F(TopGoodsUITest, ChangesDuringAFlightKeepTheBarBehindTheStoreByWhatIsInTheAir) {
  struct Case {
    const char* name;
    void (*during)(TopGoodsUI*);
    int stored;  // coins stored once everything has landed (the payout is 25 on 100)
  };
  // On 100 coins the payout of 25 makes 125; spending 30 leaves 95, adding 7 gives 132, and
  // showing the bar again must change nothing.
  const Case cases[] = {
      {"spent mid-flight", [](TopGoodsUI* b) { b->ConsumeCoin(30); }, 95},
      {"a second payout on top", [](TopGoodsUI* b) { b->AddGoods(G::COIN, 7, {}); }, 132},
      {"the bar shown again (a popup attaching)", [](TopGoodsUI* b) { b->Show(); }, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->SetCoin(100);
    Frames(90);
    payer->goods = G::COIN;
    payer->amount = 25;
    payer->fire = true;
    Frames(2);
    c.during(bar);
    EXPECT_LT(bar->Shown(G::COIN), UserInfoManager::Instance().coin()) << "some coins are still in the air";
    Frames(120);
    EXPECT_EQ(UserInfoManager::Instance().coin(), c.stored);
    EXPECT_EQ(bar->Shown(G::COIN), c.stored);
    EXPECT_EQ(bar->textCoin->text(), std::to_string(c.stored));
  }
}

TEST_F(TopGoodsUITest, AFlightCutShortLeavesNothingOwedOnTheBar) {
  bar->SetCoin(0);
  Frames(90);
  payer->amount = 25;
  payer->fire = true;
  Frames(5);  // all three chunks in the air
  ASSERT_EQ(UserInfoManager::Instance().coin(), 25);
  ASSERT_LT(bar->Shown(G::COIN), 25);
  // Destroys the icons before they land. What they still carried must stop being held back, so the
  // bar reads 25 with no arrival; otherwise it would trail the store for good.
  for (const auto& effect : bar->listFlyGoods()) {
    if (effect) engine::DestroyImmediate(effect->gameObject());
  }
  EXPECT_EQ(bar->Shown(G::COIN), 25);
  bar->Show();
  Frames(60);
  EXPECT_EQ(bar->textCoin->text(), "25");
}

TEST_F(TopGoodsUITest, APayoutNearTheLimitSaturatesInsteadOfOverflowing) {
  bar->SetCoin(std::numeric_limits<int32_t>::max() - 5);
  // The sum would be 5 past the largest 32-bit value, so the credit must stop at that value
  // instead of wrapping round to a negative one.
  bar->AddCoin(10, {});
  EXPECT_EQ(UserInfoManager::Instance().coin(), std::numeric_limits<int32_t>::max());
}

TEST_F(TopGoodsUITest, EveryFlightStartsWhereItsGoodsWereWon) {
  struct Case {
    const char* name;
    G goods;
    engine::Vector3 from;
  };
  // One icon for all: made for the first, reused after it has landed on the bar.
  const Case cases[] = {
      {"first coin", G::COIN, {100.0f, -300.0f, 0.0f}},
      {"coin again, from elsewhere", G::COIN, {-50.0f, -120.0f, 0.0f}},
      {"the same icon as a jewel", G::JEWEL, {220.0f, 40.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.goods == G::COIN) {
      bar->AddCoin(1, c.from);
    } else {
      bar->AddJewel(1, c.from);
    }
    // A single coin or jewel fits one chunk, so one icon flies, and the jewel takes the icon the
    // coins used: the pool is shared between goods.
    ASSERT_EQ(bar->listFlyGoods().size(), 1u);
    engine::Transform* icon = bar->listFlyGoods()[0]->transform();
    // Checked before a frame passes: a reused icon still placed at the bar would be seen there for
    // a moment.
    EXPECT_EQ(icon->position(), c.from);
    Frames(1);  // the first step of the flight, which dips below its start
    EXPECT_NEAR(icon->position().x, c.from.x, 1.0f);
    EXPECT_NEAR(icon->position().y, c.from.y, 1.0f);
    Frames(90);  // landed and back in the pool
    ASSERT_FALSE(icon->gameObject()->activeSelf());
  }
}

TEST_F(TopGoodsUITest, CountStartsFromTheDisplayedNumber) {
  bar->SetCoin(100);
  Frames(60);
  EXPECT_EQ(bar->textCoin->text(), "100");
  bar->SetCoin(200);
  Frames(15);  // a quarter of the way
  const int shown = std::stoi(bar->textCoin->text());
  EXPECT_GT(shown, 100);
  // The count is still on its way to 200. It has to turn round from the number on display;
  // starting from 200 would make it jump up first.
  bar->SetCoin(50);
  Frames(1);
  EXPECT_LE(std::stoi(bar->textCoin->text()), shown);
  EXPECT_GT(std::stoi(bar->textCoin->text()), 50);
  Frames(40);
  EXPECT_EQ(bar->textCoin->text(), "50");
  EXPECT_EQ(UserInfoManager::Instance().coin(), 50);
}

TEST_F(TopGoodsUITest, ConsumingNeverGoesBelowZero) {
  bar->SetCoin(30);
  bar->ConsumeCoin(50);
  EXPECT_EQ(UserInfoManager::Instance().coin(), 0);
  bar->SetJewel(5);
  bar->ConsumeJewel(2);
  EXPECT_EQ(UserInfoManager::Instance().jewel(), 3);
}

TEST_F(TopGoodsUITest, BarStacksAboveTheNewestAttachedPopup) {
  AbstractPopup* shop = MakePopup("Shop");
  AbstractPopup* lack = MakePopup("GoodsLack");
  // Never attached: it shows that the bar goes right above its popup and not simply to the end of
  // the siblings.
  MakePopup("Other");
  bar->Attach(shop);
  // Say the popups stand at 0, 1 and 2 with the bar taken out: attaching Shop puts the bar at 1,
  // and attaching GoodsLack puts it at 2, still below Other.
  EXPECT_EQ(BarIndex(), Index(shop) + 1);
  bar->Attach(lack);
  EXPECT_EQ(BarIndex(), Index(lack) + 1);
  bar->Attach(shop);  // moves to the top of the list, not listed twice
  EXPECT_EQ(bar->listPopupRequested().size(), 2u);
  EXPECT_EQ(BarIndex(), Index(shop) + 1);
  bar->Attach(lack);
  bar->Detach(lack);
  EXPECT_EQ(BarIndex(), Index(shop) + 1);
  bar->Detach(shop);  // in the lobby: to the back, still shown
  EXPECT_EQ(BarIndex(), 0);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
}

TEST_F(TopGoodsUITest, DestroyedPopupsAreSkippedWhenRestacking) {
  AbstractPopup* shop = MakePopup("Shop");
  AbstractPopup* lack = MakePopup("GoodsLack");
  AbstractPopup* clear = MakePopup("Clear");
  bar->Attach(shop);
  bar->Attach(lack);
  bar->Attach(clear);
  engine::DestroyImmediate(lack->gameObject());
  // The dead entry was never detached. Falling back from Clear has to pass over it to Shop, and it
  // leaves the list as well, so 1 is left.
  bar->Detach(clear);
  EXPECT_EQ(BarIndex(), Index(shop) + 1);
  EXPECT_EQ(bar->listPopupRequested().size(), 1u);
}

TEST_F(TopGoodsUITest, DetachingTheLastPopupDuringAStageHidesTheBar) {
  // With a Game present the last detach hides the bar, where in the lobby it would go to the back
  // and stay visible.
  engine::GameObject::Create("Stage")->AddComponent<Vellmora::Game>();
  AbstractPopup* fail = MakePopup("Fail");
  bar->Hide();
  bar->Attach(fail);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  bar->Detach(fail);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

}  // namespace
