/*
 * Plays through the shop by tapping buttons and running frames, then checks balances, merge
 * pieces, popups and the logged shop events. The fixture registers the desktop store before the
 * game starts and waits for start-up; its helpers open a tab, find a purchase button or read the
 * log back. Purchases, free packs and goods-lack buttons are tables of rows, one test per row,
 * with expected prices and amounts read from GameManager, so the tests follow the balance data.
 * The state lives in singletons, so a test notes the balances it starts from and compares against
 * them, often again some frames later to catch a second payment.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/script/ObjectPath.h"
#include "content/stage/GameFlowFixture.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/FontManager.h"
#include "game/data/LocalizationManager.h"
#include "game/data/StringId.h"
#include "game/framework/Container.h"
#include "game/framework/Utility.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/EffectFlyGoodsToBar.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupGameFail.h"
#include "game/lobby/PopupGoodsLack.h"
#include "game/lobby/PopupShop.h"
#include "game/lobby/PopupSkill.h"
#include "game/lobby/ShopContentsCoin.h"
#include "game/lobby/ShopContentsJewel.h"
#include "game/lobby/ShopContentsMerge.h"
#include "game/lobby/SkillPopupItem.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/merge/PopupMerge.h"
#include "game/save/MergeData.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertService.h"
#include "game/services/InAppPurchaser.h"
#include "game/services/ServiceModes.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "platform/DesktopAnalyticsKit.h"
#include "platform/DesktopStoreService.h"

// The shop and the goods-lack popup as a player meets them in the whole game,
// headless, over the desktop's sample adverts and in-app store.
namespace {

using namespace Vellmora;
using T = PopupShop::E_Type;
using A = E_Ability;

// Rows are named in words; a test name takes them in camel case.
struct CaseName {
  // Drops each character that isn't a letter or digit and capitalises the one after it, since
  // gtest takes no spaces or hyphens in a test name: "goods-lack coins" becomes GoodsLackCoins.
  // Capitals stay as they are, so "HP pack" becomes HPPack. Two rows of one table that differ just
  // in punctuation would get the same name, which gtest refuses.
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    std::string name;
    bool up = true;
    for (const char* c = row.param.name; *c != '\0'; ++c) {
      // The cast matters: isalnum is undefined for a negative char.
      if (!std::isalnum(static_cast<unsigned char>(*c))) {
        up = true;
        continue;
      }
      name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
      up = false;
    }
    return name;
  }
};

class ShopFlowTest : public stagetest::GameFlowFixture {
 protected:
  // Lessons are off because these tests tap the lobby's own buttons, not the tutorial's.
  ShopFlowTest() : GameFlowFixture(23, /*lessons=*/false) {}
  void SetUp() override {
    // Has to come before the base SetUp, so that the store is already registered when the game
    // starts and looks for one.
    StoreService::Set(&store_);
    GameFlowFixture::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test taps a lobby that hasn't
    // started.
    ASSERT_TRUE(Until([] { return Container::Instance()->isStarted(); }));
    // The adverts load in the seconds after start-up, as on a phone.
    Frames(180);
  }
  // The game goes down first, while the store is still registered. The store is then unregistered
  // because store_ is a member of this fixture and dies with it, and the modes are reset so that
  // none leaks into the next test.
  void TearDown() override {
    GameFlowFixture::TearDown();
    StoreService::Reset();
    ServiceModes::ResetAll();
  }

  static GameManager* gm() { return GameManager::Instance(); }
  static int32_t Jewel() { return UserInfoManager::Instance().jewel(); }
  static int32_t Coin() { return UserInfoManager::Instance().coin(); }
  static int32_t Items(A a) {
    return UserInfoManager::Instance().mergeData()->GetrMergeAbilityData(a)->Count();
  }
  static int32_t Items() { return Items(A::POWER) + Items(A::SPEED) + Items(A::RATE_OF_FIRE) + Items(A::HP); }
  // Goes through the bar, while Jewel() reads UserInfoManager. The bar counts towards the new
  // number, so give it some frames before tapping on.
  static void SetJewel(int32_t n) { TopGoodsUI::Instance()->SetJewel(n); }
  // Waits for the cover shown during popup changes to go. The result is dropped: if the cover
  // stays, the failure shows up at the tap or check that follows.
  void Settle() {
    Until([] { return !CoverManager::Instance()->IsShowInHierarchy(); }, 3.0);
  }

  // The lobby's button, which opens the jewel tab, then the tab asked for.
  PopupShop* OpenShop(T tab) {
    // A gtest ASSERT can't be used in a function that returns a value, so a failure is recorded
    // with EXPECT and null is returned for the caller to check.
    Tap(Lobby::Instance()->buttonShop.get());
    EXPECT_TRUE(Shown(E_Resource::PopupShop));
    PopupShop* shop = Popup<PopupShop>(E_Resource::PopupShop);
    if (shop == nullptr) return nullptr;
    Settle();
    // The enum value is also the index of the tab's button and contents: merge 0, coin 1, jewel 2.
    // The jewel tab needs no tap, as the lobby's button opens on it.
    if (tab != T::JEWEL) Tap(shop->arrButtonTab[static_cast<std::size_t>(tab)].get());
    Frames(20);  // the tab buttons move
    return shop;
  }
  // Here n is the button's place on its tab. On the coin and jewel tabs place 0 is the free pack,
  // so the paid ones start at 1; on the merge tab 0 to 3 are the mixed packs and 4 to 7 the
  // single-kind ones.
  static engine::Button* Buy(PopupShop* shop, T tab, int n) {
    return shop->arrShopContents[static_cast<std::size_t>(tab)]
        ->arrButtonPurchase[static_cast<std::size_t>(n)]
        .get();
  }
  // Null means the popup isn't shown, so one call answers both whether it is up and what it holds.
  static PopupGoodsLack* GoodsLack() {
    return Shown(E_Resource::PopupGoodsLack) ? Popup<PopupGoodsLack>(E_Resource::PopupGoodsLack) : nullptr;
  }

  // Reads the log from the start on each call and returns the shop value of the Lobby events in
  // the order written. With no log file the result is empty; a line that isn't JSON throws and
  // fails the test. Comparing the whole list catches a doubled event as well as a missing one.
  static std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(std::filesystem::path(engine::Application::persistentDataPath()) /
                     DesktopAnalyticsKit::EVENTS_FILE);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      if (event.value("event", "") == "Lobby" && event.contains("shop")) lines.push_back(event["shop"]);
    }
    return lines;
  }

  // Registered by address in SetUp, so it must outlive the running game.
  DesktopStoreService store_;
};

// --- the jewel tab and the store ---

TEST_F(ShopFlowTest, TheLobbyButtonOpensTheJewelTabLoadingUntilTheStoreAnswersThenItsPrices) {
  // OpenShop isn't used here: the frames it runs could let the store answer before the loading
  // state is checked.
  Tap(Lobby::Instance()->buttonShop.get());
  PopupShop* shop = Popup<PopupShop>(E_Resource::PopupShop);
  ASSERT_TRUE(Shown(E_Resource::PopupShop));
  EXPECT_EQ(shop->selectIndex(), static_cast<int32_t>(T::JEWEL));
  EXPECT_TRUE(shop->goJewelLoading->activeInHierarchy());
  EXPECT_FALSE(shop->goJewel->activeSelf());
  EXPECT_FALSE(shop->arrShopContents[0]->gameObject()->activeSelf());
  EXPECT_FALSE(shop->arrShopContents[1]->gameObject()->activeSelf());
  // The bar is drawn over the shop.
  EXPECT_EQ(TopGoodsUI::Instance()->listPopupRequested().back().get(), shop);

  ASSERT_TRUE(Until([&] { return shop->goJewel->activeInHierarchy(); }, 3.0));
  EXPECT_FALSE(shop->goJewelLoading->activeSelf());
  ASSERT_TRUE(InAppPurchaser::Instance()->IsInitialized());
  auto* jewel = dynamic_cast<ShopContentsJewel*>(shop->arrShopContents[2].get());
  ASSERT_NE(jewel, nullptr);
  // Row 0 is the free pack and has no store price, which leaves six products for rows 1 to 6.
  ASSERT_EQ(jewel->arrTextPrice.size(), 7u);
  EXPECT_EQ(jewel->arrTextPrice[1]->text(), "$0.99");
  for (int32_t i = 1; i < 7; ++i) {
    SCOPED_TRACE(i);
    // The store counts its products from 0 without the free pack, so row i shows product i - 1:
    // row 1 shows the price of product 0.
    EXPECT_EQ(jewel->arrTextPrice[static_cast<std::size_t>(i)]->text(),
              InAppPurchaser::Instance()->GetPriceString(i - 1, i - 1));
    EXPECT_EQ(jewel->arrTextGoods[static_cast<std::size_t>(i)]->text(),
              std::to_string(gm()->arrJewelQuantity[static_cast<std::size_t>(i)].quantity));
  }
  EXPECT_EQ(jewel->arrTextBonusGoods[2]->text(), "+" + std::to_string(gm()->arrJewelQuantity[2].bonus));

  // Lets the tab buttons finish moving; the jewel tab ends at the active height and the other two
  // at the inactive one.
  Frames(20);
  for (std::size_t t = 0; t < 3; ++t) {
    EXPECT_FLOAT_EQ(shop->arrButtonTab[t]->transform()->localPosition().y,
                    static_cast<float>(t == 2 ? shop->ACTIVE_TAB_Y : shop->INACTIVE_TAB_Y))
        << "tab " << t;
  }
}

TEST_F(ShopFlowTest, ACompletedJewel330PaysItsRowFromTheSecondProductsIcon) {
  PopupShop* shop = OpenShop(T::JEWEL);
  ASSERT_TRUE(Until([&] { return shop->goJewel->activeInHierarchy(); }, 3.0));
  const int32_t before = Jewel();
  Tap(Buy(shop, T::JEWEL, 2));
  // The tap just starts the purchase; jewels come once the store reports it complete.
  EXPECT_EQ(Jewel(), before) << "nothing before the store says so";
  ASSERT_TRUE(Until([&] { return !TopGoodsUI::Instance()->listFlyGoods().empty(); }, 3.0));
  auto* jewel = dynamic_cast<ShopContentsJewel*>(shop->arrShopContents[2].get());
  // Compared as soon as the first icon exists, before it has flown far, which is why a tolerance
  // of 1 is enough.
  const engine::Vector3 icon = jewel->arrTransIcon[2]->position();
  const engine::Vector3 start = TopGoodsUI::Instance()->listFlyGoods().front()->transform()->position();
  EXPECT_NEAR(start.x, icon.x, 1.0f);
  EXPECT_NEAR(start.y, icon.y, 1.0f);
  // The row's quantity is the full payment. The bonus shown beside it isn't added on top.
  ASSERT_TRUE(Until([&] { return Jewel() == before + gm()->arrJewelQuantity[2].quantity; }, 4.0)) << Jewel();
  // Button 2 logs jewel_1, the same shift by one as between rows and store products.
  EXPECT_EQ(Events(), std::vector<nlohmann::json>{"jewel_1"});
  // Nothing may stay undelivered once the jewels are paid.
  EXPECT_TRUE(store_.undelivered().empty());
  // A purchase the store reports later reaches the shop the same way.
  shop->OnCompletePurchase(InAppPurchaser::PRODUCT_ID_4);
  // PRODUCT_ID_4 pays row 4, so these ids count in step with the rows, unlike the indexes taken by
  // GetPriceString. The total still holds the first purchase, which shows that neither was paid
  // twice.
  ASSERT_TRUE(Until([&] {
    return Jewel() == before + gm()->arrJewelQuantity[2].quantity + gm()->arrJewelQuantity[4].quantity;
  }));
}

// --- paying for merge objects and coins with jewels ---

struct PurchaseCase {
  const char* name;
  T tab;
  int button;
  int jewelOffset;  // jewels the player has, relative to the pack's price
  // Expected outcome; it is true exactly in the rows whose offset is zero or more.
  bool sold;
  const char* event;      // null: nothing logged
  std::optional<A> only;  // a single-kind pack: every object is of it
};

// gtest finds this by argument lookup and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

// Prices are tried at the exact amount, with some to spare and one jewel short. The short merge
// rows still expect an event, as that tab logs the tap even when the sale fails, while the short
// coin row expects none.
const PurchaseCase kPurchases[] = {
    {"mixed pack with its price", T::MERGE, 0, 0, true, "merge_0", std::nullopt},
    {"dearest mixed pack with more", T::MERGE, 3, 7, true, "merge_3", std::nullopt},
    {"mixed pack one jewel short", T::MERGE, 3, -1, false, "merge_3", std::nullopt},
    {"power pack", T::MERGE, 4, 0, true, "merge_4", A::POWER},
    {"HP pack is the fourth single one", T::MERGE, 7, 2, true, "merge_7", A::HP},
    {"single pack one jewel short", T::MERGE, 5, -1, false, "merge_5", std::nullopt},
    {"coin pack priced at all the jewels", T::COIN, 1, 0, true, "coin_1", std::nullopt},
    {"dearest coin pack", T::COIN, 4, 3, true, "coin_4", std::nullopt},
    {"coin pack one jewel short", T::COIN, 2, -1, false, nullptr, std::nullopt},
};

class ShopPurchaseTest : public ShopFlowTest, public ::testing::WithParamInterface<PurchaseCase> {};

// The mixed packs have a price row each. The single-kind packs share one fixed price, so buttons 4
// to 7 cost the same and must not be used as an index into arrMergePrice.
int32_t Price(const PurchaseCase& c) {
  const GameManager* g = GameManager::Instance();
  if (c.tab == T::COIN) return g->arrCoinPrice[static_cast<std::size_t>(c.button)].price;
  return c.button < ShopContentsMerge::MIXED_PACKS
             ? g->arrMergePrice[static_cast<std::size_t>(c.button)].price
             : g->mergePriceFixed.price;
}

// Takes the same branches as Price; a change to how packs map to rows has to be made in both.
int32_t Quantity(const PurchaseCase& c) {
  const GameManager* g = GameManager::Instance();
  if (c.tab == T::COIN) return g->arrCoinPrice[static_cast<std::size_t>(c.button)].quantity;
  return c.button < ShopContentsMerge::MIXED_PACKS
             ? g->arrMergePrice[static_cast<std::size_t>(c.button)].quantity
             : g->mergePriceFixed.quantity;
}

TEST_P(ShopPurchaseTest, TakesThePriceAtOncePaysTheGoodsOrSendsToTheJewelLack) {
  const PurchaseCase& c = GetParam();
  PopupShop* shop = OpenShop(c.tab);
  ASSERT_NE(shop, nullptr);
  // With an offset of 7 the player keeps 7 jewels after the sale; with -1 the pack is out of reach
  // and the balance must stay at the price less one.
  const int32_t jewels = Price(c) + c.jewelOffset;
  SetJewel(jewels);
  Frames(40);  // the bar counts
  const int32_t coins = Coin(), items = Items();
  std::vector<int32_t> kinds;
  // Filled in the order of MergeData::ABILITIES, so kinds[k] below is the starting count of
  // ABILITIES[k].
  for (A a : MergeData::ABILITIES) kinds.push_back(Items(a));

  Tap(Buy(shop, c.tab, c.button));
  // Checked right after the tap with no wait: the price leaves the balance at once, whatever the
  // goods still do on screen.
  EXPECT_EQ(Jewel(), c.sold ? jewels - Price(c) : jewels);
  PopupGoodsLack* lack = GoodsLack();
  // Exactly one of the two happens: the pack is sold or the goods-lack popup opens, and it asks
  // for jewels even when coins were being bought.
  EXPECT_EQ(lack != nullptr, !c.sold);
  if (lack != nullptr) {
    EXPECT_EQ(lack->eType(), T::JEWEL);
  }
  // A null event means the log must hold no shop event at all.
  EXPECT_EQ(Events(),
            c.event != nullptr ? std::vector<nlohmann::json>{c.event} : std::vector<nlohmann::json>{});
  if (c.tab == T::MERGE) {
    EXPECT_EQ(Shown(E_Resource::PopupPurchaseMergeResult), c.sold);
    EXPECT_EQ(Items(), items + (c.sold ? Quantity(c) : 0));
    if (c.only) {
      for (std::size_t k = 0; k < 4; ++k) {
        const A a = MergeData::ABILITIES[k];
        // A single-kind pack adds its full quantity to its own kind and leaves the other three as
        // they were.
        EXPECT_EQ(Items(a), kinds[k] + (a == *c.only ? Quantity(c) : 0)) << static_cast<int>(a);
      }
    }
  } else {
    const int32_t paid = c.sold ? Quantity(c) : 0;
    EXPECT_EQ(Coin(), coins + paid) << "coins are stored when their icons take off";
    // The coins were already there in the check above, so this passes at once; the one after 60
    // more frames would catch a second payment when the icons land.
    EXPECT_TRUE(Until([&] { return Coin() == coins + paid; }, 4.0)) << Coin();
    Frames(60);
    EXPECT_EQ(Coin(), coins + paid);
  }
}

INSTANTIATE_TEST_SUITE_P(Packs, ShopPurchaseTest, ::testing::ValuesIn(kPurchases), CaseName{});

// --- the free packs ---

struct FreeCase {
  const char* name;
  bool goodsLack;  // the goods-lack popup's advert, else the shop's free pack
  T type;
  // Null here means the log isn't checked, unlike in PurchaseCase, where null demands that nothing
  // was logged.
  const char* event;
};

void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.name; }

const FreeCase kFree[] = {
    {"shop coin pack", false, T::COIN, "coin_0"},
    {"shop jewel pack", false, T::JEWEL, "jewel_0"},
    {"goods-lack coins", true, T::COIN, nullptr},
    {"goods-lack jewels", true, T::JEWEL, nullptr},
};

class ShopFreeTest : public ShopFlowTest, public ::testing::WithParamInterface<FreeCase> {
 protected:
  // An ASSERT in here returns from Press alone, and the test goes on to its balance checks.
  void Press() {
    const FreeCase& c = GetParam();
    if (c.goodsLack) {
      PopupGoodsLack* lack = PopupGoodsLack::Open(c.type);
      ASSERT_NE(lack, nullptr);
      Settle();
      Tap(lack->buttonAD.get());
    } else {
      PopupShop* shop = OpenShop(c.type);
      ASSERT_NE(shop, nullptr);
      // The jewel rows stay hidden until the store has answered, and the free pack's button is
      // among them.
      if (c.type == T::JEWEL) {
        ASSERT_TRUE(Until([&] { return shop->goJewel->activeInHierarchy(); }, 3.0));
      }
      Tap(Buy(shop, c.type, 0));
    }
  }
  static int32_t Amount() { return GetParam().type == T::COIN ? Coin() : Jewel(); }
  static int32_t Free() { return GetParam().type == T::COIN ? gm()->goodsFreeCoin : gm()->goodsFreeJewel; }
};

TEST_P(ShopFreeTest, PaysTheFreeAmountOnlyWhenTheAdvertRewards) {
  const int32_t before = Amount();
  Press();
  EXPECT_EQ(Amount(), before) << "nothing before the reward";
  // Leaves time for the advert to play through and reward.
  ASSERT_TRUE(Until([&] { return Amount() == before + Free(); }, 8.0)) << Amount();
  // A second and a half more at 60 frames a second, to catch a reward paid twice.
  Frames(90);
  EXPECT_EQ(Amount(), before + Free());
  if (GetParam().goodsLack) {
    EXPECT_NE(GoodsLack(), nullptr) << "stays open";
  }
  if (GetParam().event != nullptr) {
    EXPECT_EQ(Events(), std::vector<nlohmann::json>{GetParam().event});
  }
}

TEST_P(ShopFreeTest, PaysNothingWithoutAReward) {
  // Done after SetUp, so the game has started as usual and just the reward goes missing.
  AdvertService::Reset();  // nothing ever rewards
  const int32_t before = Amount();
  Press();
  // There is no event to wait for when nothing should happen, so the test runs a fixed five
  // seconds and then looks.
  Frames(300);
  EXPECT_EQ(Amount(), before);
}

INSTANTIATE_TEST_SUITE_P(Packs, ShopFreeTest, ::testing::ValuesIn(kFree), CaseName{});

// --- the merge tab's warning ---

TEST_F(ShopFlowTest, TheWarningShowsForAnAlmostFullBoardAndItsButtonOpensThatBoard) {
  PopupShop* shop = OpenShop(T::MERGE);
  ShopContentsMerge* merge = shop->contentsMerge();
  ASSERT_NE(merge, nullptr);
  EXPECT_FALSE(merge->goWarningInventory->activeSelf());
  EXPECT_EQ(merge->eAbility(), A::NONE);

  // Adds pieces until the data itself calls the board almost full, so the limit isn't repeated
  // here. The assertion also ends the loop if the board refuses a piece, which would otherwise
  // spin forever.
  MergeData* data = UserInfoManager::Instance().mergeData();
  while (!data->IsInventoryAlmostFull(A::SPEED)) ASSERT_TRUE(data->AddMergeObject(A::SPEED, 1, false));
  // The pieces went straight into the data behind the open tab, so it is left and entered again to
  // make it look at the boards.
  Tap(shop->arrButtonTab[1].get());
  Tap(shop->arrButtonTab[0].get());
  ASSERT_TRUE(merge->goWarningInventory->activeInHierarchy());
  EXPECT_EQ(merge->eAbility(), A::SPEED);
  EXPECT_EQ(merge->textWarningInventory->text(),
            Utility::UseStringBuilder(Lobby::GetLocalString(StringId::SHOP_INVENTORY_WARNING),
                                      Lobby::GetLocalString(StringId::INVENTORY_ALMOST_FULL)));

  Tap(merge->buttonGoInventory.get());
  ASSERT_TRUE(Shown(E_Resource::PopupMerge));
  auto* screen = Popup<PopupMerge>(E_Resource::PopupMerge);
  EXPECT_EQ(screen->selectIndex(), static_cast<int32_t>(A::SPEED));
  EXPECT_EQ(Events(), std::vector<nlohmann::json>{"inventory"});

  // Room made on the merge screen: closing it over the shop takes the warning down.
  data->RemoveAllMergeData(A::SPEED);
  // The cover from opening the merge screen has to go before its close button is tapped.
  Settle();
  Tap(screen->buttonX.get());
  ASSERT_TRUE(Until([] { return !Shown(E_Resource::PopupMerge); }, 2.0));
  EXPECT_TRUE(Shown(E_Resource::PopupShop));
  EXPECT_FALSE(merge->goWarningInventory->activeSelf());
}

TEST_F(ShopFlowTest, ClosingTheShopDetachesTheBarAndRechecksTheLobbysMark) {
  PopupShop* shop = OpenShop(T::COIN);
  // The HP board fills up while the shop is open, so the lobby's mark has to be worked out again
  // on closing.
  MergeData* data = UserInfoManager::Instance().mergeData();
  while (!data->IsInventoryAlmostFull(A::HP)) ASSERT_TRUE(data->AddMergeObject(A::HP, 1, false));
  Tap(shop->buttonClose.get());
  ASSERT_TRUE(Until([] { return !Shown(E_Resource::PopupShop); }, 2.0));
  // The shop must take itself off the bar's list of popups, or the bar would go on counting it as
  // open.
  EXPECT_TRUE(TopGoodsUI::Instance()->listPopupRequested().empty());
  EXPECT_TRUE(TopGoodsUI::Instance()->gameObject()->activeInHierarchy()) << "the lobby's bar stays";
  EXPECT_TRUE(Lobby::Instance()->goInventoryAlmostFull->activeSelf());
}

// Every text shown, with the warning up and the store's prices in, inside its
// box in both languages.
TEST_F(ShopFlowTest, EveryShownTextFitsItsBoxInBothLanguages) {
  // Filled before the shop opens, so the warning is up the first time the merge tab is shown.
  MergeData* data = UserInfoManager::Instance().mergeData();
  while (!data->IsInventoryAlmostFull(A::SPEED)) ASSERT_TRUE(data->AddMergeObject(A::SPEED, 1, false));
  PopupShop* shop = OpenShop(T::JEWEL);
  ASSERT_TRUE(Until([&] { return shop->goJewel->activeInHierarchy(); }, 3.0));
  // Compares the laid-out size of each non-empty text with its box, allowing half a unit for
  // rounding. The count at the end keeps a root with hardly any text from passing for lack of
  // anything to measure.
  auto expectFits = [](engine::GameObject& root, const char* when) {
    int checked = 0;
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
      if (text->text().empty()) continue;
      ++checked;
      const engine::Rect box = text->rectTransform()->rect();
      const engine::Vector2 size = text->layout().size();
      EXPECT_TRUE(size.x <= box.width + 0.5f && size.y <= box.height + 0.5f)
          << when << ": " << content::ObjectPath::FullPath(*text->gameObject()) << " \"" << text->text()
          << "\" is " << size.x << " x " << size.y << " in " << box.width << " x " << box.height;
    }
    EXPECT_GT(checked, 5) << when;
  };
  for (int32_t language : {LocalizationManager::LANGUAGE_KOREAN, LocalizationManager::LANGUAGE_ENGLISH}) {
    LocalizationManager::Instance().SetCurrentLanuage(language);
    // The font is set after the language, so that the texts are measured with the one belonging to
    // it.
    FontManager::Instance()->SetFont();
    for (T tab : {T::MERGE, T::COIN, T::JEWEL}) {
      shop->OnClickTab(static_cast<int32_t>(tab));
      Frames(2);
      expectFits(*shop->gameObject(),
                 language == LocalizationManager::LANGUAGE_KOREAN ? "Korean" : "English");
    }
    // Proves that the warning's text was among those measured on the merge tab.
    ASSERT_TRUE(shop->contentsMerge()->goWarningInventory->activeSelf());
    for (T type : {T::COIN, T::JEWEL}) {
      PopupGoodsLack* lack = PopupGoodsLack::Open(type);
      ASSERT_NE(lack, nullptr);
      Frames(30);
      expectFits(*lack->gameObject(),
                 language == LocalizationManager::LANGUAGE_KOREAN ? "Korean" : "English");
      // Taken down at once, so that the next currency opens the popup afresh.
      popups()->HideImmediately(E_Resource::PopupGoodsLack);
    }
  }
}

// --- the goods-lack popup ---

TEST_F(ShopFlowTest, GoodsLackShowsTheCurrencyAskedForAndIgnoresAnyOther) {
  PopupGoodsLack* lack = PopupGoodsLack::Open(T::JEWEL);
  ASSERT_NE(lack, nullptr);
  EXPECT_TRUE(lack->goJewel->activeSelf());
  EXPECT_FALSE(lack->goCoin->activeSelf());
  // Row 0 of either table is the free pack, so the popup shows the amount its advert pays.
  EXPECT_EQ(lack->textQuantity->text(), std::to_string(gm()->arrJewelQuantity[0].quantity));
  lack->SetType(T::COIN);
  EXPECT_TRUE(lack->goCoin->activeSelf());
  EXPECT_FALSE(lack->goJewel->activeSelf());
  EXPECT_EQ(lack->textQuantity->text(), std::to_string(gm()->arrCoinPrice[0].quantity));
  // Merge pieces aren't a currency: the call must leave the type, the icon and the number on
  // coins.
  lack->SetType(T::MERGE);
  EXPECT_EQ(lack->eType(), T::COIN);
  EXPECT_TRUE(lack->goCoin->activeSelf());
  EXPECT_EQ(lack->textQuantity->text(), std::to_string(gm()->arrCoinPrice[0].quantity));
}

struct LackButtonCase {
  const char* name;
  T type;
  bool shop;  // the shop button, else the close button
};

void PrintTo(const LackButtonCase& c, std::ostream* os) { *os << c.name; }

const LackButtonCase kLackButtons[] = {
    {"close", T::COIN, false},
    {"shop on coins", T::COIN, true},
    {"shop on jewels", T::JEWEL, true},
};

class GoodsLackButtonTest : public ShopFlowTest, public ::testing::WithParamInterface<LackButtonCase> {};

TEST_P(GoodsLackButtonTest, ClosesAndOpensTheShopOnTheMatchingTab) {
  const LackButtonCase& c = GetParam();
  PopupGoodsLack* lack = PopupGoodsLack::Open(c.type);
  ASSERT_NE(lack, nullptr);
  Settle();
  Tap(c.shop ? lack->buttonShop.get() : lack->buttonX.get());
  ASSERT_TRUE(Until([] { return !Shown(E_Resource::PopupGoodsLack); }, 2.0));
  EXPECT_EQ(Shown(E_Resource::PopupShop), c.shop);
  if (c.shop) {
    EXPECT_EQ(Popup<PopupShop>(E_Resource::PopupShop)->selectIndex(), static_cast<int32_t>(c.type));
  }
  // The shop is the one popup left on the bar's list, or none is: the goods-lack popup has taken
  // itself off either way.
  EXPECT_EQ(TopGoodsUI::Instance()->listPopupRequested().size(), c.shop ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GoodsLackButtonTest, ::testing::ValuesIn(kLackButtons), CaseName{});

// --- the screens that send the player here ---

TEST_F(ShopFlowTest, TheBarsPlusButtonsOpenTheCoinAndJewelTabs) {
  TopGoodsUI* bar = TopGoodsUI::Instance();
  Tap(bar->buttonAddCoin.get());
  ASSERT_TRUE(Shown(E_Resource::PopupShop));
  PopupShop* shop = Popup<PopupShop>(E_Resource::PopupShop);
  EXPECT_EQ(shop->selectIndex(), static_cast<int32_t>(T::COIN));
  EXPECT_TRUE(shop->arrShopContents[1]->gameObject()->activeInHierarchy());
  Settle();
  // Tapped with the shop already open, so the same popup has to change tabs.
  Tap(bar->buttonAddJewel.get());
  EXPECT_EQ(shop->selectIndex(), static_cast<int32_t>(T::JEWEL));
  // The store may have answered by now or not, so either state of the jewel tab is right.
  EXPECT_TRUE(shop->goJewelLoading->activeInHierarchy() || shop->goJewel->activeInHierarchy());
}

TEST_F(ShopFlowTest, TheMergeScreensShopButtonOpensTheMergeTab) {
  Tap(Lobby::Instance()->buttonMerge.get());
  ASSERT_TRUE(Shown(E_Resource::PopupMerge));
  Settle();
  Tap(Popup<PopupMerge>(E_Resource::PopupMerge)->buttonShop.get());
  ASSERT_TRUE(Shown(E_Resource::PopupShop));
  EXPECT_EQ(Popup<PopupShop>(E_Resource::PopupShop)->selectIndex(), static_cast<int32_t>(T::MERGE));
  // The shop opens while the merge screen may still be closing, hence the wait.
  EXPECT_TRUE(Until([] { return !Shown(E_Resource::PopupMerge); }, 2.0));
}

TEST_F(ShopFlowTest, ASkillUpgradeShortOfCoinsOpensTheCoinLack) {
  UserInfoManager::Instance().set_currentStage(12);
  Tap(Lobby::Instance()->buttonSkill.get());
  ASSERT_TRUE(Shown(E_Resource::PopupSkill));
  Settle();
  SkillPopupItem* row = Popup<PopupSkill>(E_Resource::PopupSkill)->arrSkillPopupItem[0].get();
  // One coin below the cost: an upgrade costing 100 would leave the player with 99. The first row
  // must be the thunder skill for this cost to fit it.
  UserInfoManager::Instance().set_coin(
      SkillManager::Instance().GetSkillLevelUpCoin(SkillManager::E_Skill::THUNDER) - 1);
  Tap(row->buttonUpgrade.get());
  ASSERT_NE(GoodsLack(), nullptr);
  EXPECT_EQ(GoodsLack()->eType(), T::COIN);
  EXPECT_TRUE(GoodsLack()->goCoin->activeSelf());
}

}  // namespace
