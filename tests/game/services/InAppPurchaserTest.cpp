/*
 * Drives InAppPurchaser through a fake store and checks what the player gets from each answer: a
 * payment, a message, or just the end of the waiting cover. A test calls Init() or Buy(), lets the
 * store report with Initialized, InitializeFailed, Bought or Failed, then calls Drain(), because
 * answers wait in a queue until frames run. The results gather in the fixture: store.calls holds
 * what the game asked of the store, paid the product ids handed to the purchase callback, and
 * initialized the number of finished initialisations. Table-driven tests call Fresh() before each
 * case so that nothing carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonManager.h"
#include "game/data/LocalizationManager.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/framework/EngineThread.h"
#include "game/framework/VellmoraSDK.h"
#include "game/framework/support/LogCapture.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/LobbyFixture.h"
#include "game/services/InAppPurchaser.h"
#include "game/services/support/FakeStoreService.h"

namespace {

using namespace Vellmora;
using InitFailure = StoreService::E_InitializationFailureReason;
using PurchaseFailure = StoreService::E_PurchaseFailureReason;
using Cover = CoverManager::E_Type;

// The purchaser over a store the test drives, with the shipped tables (in
// English) and the message popup; every answer reaches the game through the
// main-thread queue.
class InAppPurchaserTest : public gametest::LobbyFixture {
 protected:
  // The instances and components come first because loading the tables runs over the following
  // frames. The store is set last, and Fresh() then leaves every test with a new purchaser and
  // empty records.
  void SetUp() override {
    LobbyFixture::SetUp();
    JsonManager::Instance().NewInstance();
    LocalizationManager::Instance().NewInstance();
    LocalizationManager::Instance().Initialize();
    engine::GameObject::Create("EngineThread")->AddComponent<EngineThread>();
    engine::GameObject::Create("VellmoraSDK")->AddComponent<VellmoraSDK>();
    engine::GameObject::Create("Cover")->AddComponent<CoverManager>();
    TableManager* tm = TableManager::Instance();
    // Loading has two stages: the second starts from the callback of the first, so frames must
    // pass before isLoadComplete() can hold.
    tm->LoadJsonInAdvance([tm] { tm->LoadAllData([] {}); });
    Frames(10);
    ASSERT_TRUE(tm->isLoadComplete());
    StoreService::Set(&store);
    Fresh();
  }
  void TearDown() override {
    // The store is a member of the fixture, so its address leaves the global slot before the
    // fixture is destroyed.
    StoreService::Reset();
    InAppPurchaser::Clear();
    LobbyFixture::TearDown();
  }

  // A new purchaser (as after a restart), no popup, no cover, no calls.
  void Fresh() {
    if (InAppPurchaser* old = InAppPurchaser::singletonInstance()) old->Release();
    InAppPurchaser::Clear();
    PopupManager::Instance()->HideAll();
    CoverManager::Instance()->HideAll();
    // Frames run before the records are cleared, so that a leftover answer of the previous case
    // cannot count in the next one.
    Drain();
    // A case may have emptied the slot with StoreService::Reset(), so the store is set again each
    // time.
    StoreService::Set(&store);
    store.calls.clear();
    initialized = 0;
    paid.clear();
  }
  static InAppPurchaser* iap() { return InAppPurchaser::Instance(); }
  void Drain() { Frames(10); }
  void Init(bool bShowLoading = false) {
    iap()->Initialize([this] { ++initialized; }, [this](const std::string& id) { paid.push_back(id); },
                      bShowLoading);
  }
  // Initialised, with the given products (the six at made-up prices by default).
  void Ready(std::vector<StoreService::Product> products = gametest::FakeStoreService::Products()) {
    // The records are cleared at the end, so a test that starts with Ready() sees only the calls
    // and callbacks it causes itself. The ASSERT needs the Drain() before it: the store's answer
    // has no effect until the queue has run.
    Init();
    store.Initialized(std::move(products));
    Drain();
    ASSERT_TRUE(iap()->IsInitialized());
    store.calls.clear();
    initialized = 0;
  }
  // This callback adds to the same list as the one Init() installs, so paid counts a payment
  // whichever of the two delivers it. A purchase paid through both would show up as two entries.
  void Buy(const std::string& id) {
    iap()->Purchase(id, [this](const std::string& bought) { paid.push_back(bought); });
  }
  // Transactions are paid once per process, so every case gets its own.
  static std::string NewTransaction() {
    // The counter is static and therefore runs on across tests: the ids are t1, t2, t3 and so on,
    // without a repeat in one process.
    static int n = 0;
    return "t" + std::to_string(++n);
  }
  static std::string Text(int32_t id) { return Lobby::GetLocalString(id); }
  static bool Holds(Cover c) { return CoverManager::Instance()->IsHolding(c); }
  bool MessageShown() { return Shown(E_Resource::PopupCommon); }

  gametest::FakeStoreService store;
  int initialized = 0;
  std::vector<std::string> paid;
};

TEST_F(InAppPurchaserTest, StoreMessagesHaveTextsInBothLanguages) {
  // The loop relies on the message ids being consecutive: an id added between these two needs a
  // row with both texts.
  for (int32_t id = StringId::PURCHASE_NOT_AVAILABLE; id <= StringId::PURCHASE_CANCEL; ++id) {
    const Table_stringtableRow* row = TableManager::Instance()->GetstringtableRow(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_FALSE(row->Korean.empty()) << id;
    EXPECT_FALSE(row->English.empty()) << id;
  }
}

// One answer of the store to an initialisation and the message it leads to. For example,
// NO_PRODUCTS_AVAILABLE expects the table text of PURCHASE_NO_PRODUCT, while OTHER has no table
// text and expects the literal in text.
struct InitCase {
  const char* name;
  std::optional<InitFailure> failure;  // none: the store is ready
  int32_t stringId;                    // 0: no message, -1: the reason's name
  const char* text;                    // the message when stringId is -1
};

TEST_F(InAppPurchaserTest, EveryInitialisationAnswerEndsTheLoadingOnceWithItsMessage) {
  const InitCase cases[] = {
      {"ready", std::nullopt, 0, ""},
      {"purchasing unavailable", InitFailure::PURCHASING_UNAVAILABLE, StringId::PURCHASE_LOGIN_AT_DEVICE, ""},
      {"no products", InitFailure::NO_PRODUCTS_AVAILABLE, StringId::PURCHASE_NO_PRODUCT, ""},
      {"app not known", InitFailure::APP_NOT_KNOWN, StringId::PURCHASE_UPLOADED_INCORRECT, ""},
      {"other", InitFailure::OTHER, -1, "OnInitializeFailed InitializationFailureReason:Other"},
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Init(true);
    EXPECT_EQ(store.calls, std::vector<std::string>{"initialize"});
    // The definitions are handed over with the request, so they can be checked before the store
    // has answered. Entry 3 stands for the six: one id is used for both stores.
    ASSERT_EQ(store.definitions.size(), 6u);
    EXPECT_EQ(store.definitions[3].id, "jewel1100");
    EXPECT_EQ(store.definitions[3].storeIds.at("GooglePlay"), "jewel1100");
    EXPECT_EQ(store.definitions[3].storeIds.at("AppleAppStore"), "jewel1100");
    EXPECT_TRUE(Holds(Cover::PURCHASE_INITIALIZE));
    if (c.failure) {
      store.InitializeFailed(*c.failure);
    } else {
      store.Initialized(gametest::FakeStoreService::Products());
    }
    Drain();
    // The callback runs after a failure too, so a caller waiting for it is not left hanging;
    // IsInitialized() tells the two outcomes apart.
    EXPECT_EQ(initialized, 1);
    EXPECT_FALSE(Holds(Cover::PURCHASE_INITIALIZE));
    EXPECT_EQ(iap()->IsInitialized(), !c.failure.has_value());
    EXPECT_EQ(MessageShown(), c.stringId != 0);
    if (c.stringId > 0) {
      EXPECT_EQ(iap()->lastMessage(), Text(c.stringId));
    } else if (c.stringId < 0) {
      EXPECT_EQ(iap()->lastMessage(), c.text);
    }
    // The guard fires later and finds nothing left to end.
    Frames(static_cast<int>(InAppPurchaser::INITIALIZE_GUARD_SECONDS * 60) + 10);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(iap()->messageCount(), c.stringId != 0 ? 1 : 0);
  }
}

TEST_F(InAppPurchaserTest, AStoreThatNeverAnswersEndsTheLoadingAfterFiveSecondsOfGameTime) {
  Init(true);
  // Frames are counted at 60 a second. With a guard of five seconds this stops after about 288
  // frames, just short of the limit of 300, and the 30 frames further down carry the test past it.
  Frames(static_cast<int>((InAppPurchaser::INITIALIZE_GUARD_SECONDS - 0.2f) * 60));
  EXPECT_EQ(initialized, 0);
  EXPECT_TRUE(Holds(Cover::PURCHASE_INITIALIZE));
  Frames(30);
  EXPECT_EQ(initialized, 1);
  EXPECT_FALSE(Holds(Cover::PURCHASE_INITIALIZE));
  EXPECT_FALSE(iap()->IsInitialized());
  EXPECT_FALSE(MessageShown());
  // Prices come from the shop table meanwhile.
  EXPECT_EQ(iap()->GetPriceString(0, 0), "$0.99");
  // A late answer still readies the store.
  store.Initialized(gametest::FakeStoreService::Products());
  Drain();
  EXPECT_TRUE(iap()->IsInitialized());
  // The guard has already run the callback, so the late answer changes only the state of the store
  // and the count stays at 1.
  EXPECT_EQ(initialized, 1);
}

TEST_F(InAppPurchaserTest, AReadyStoreAnswersTheNextInitialisationAtOnceWithoutAskingAgain) {
  Ready();
  Init(true);
  // There is no Drain() before this check: with a ready store the callback runs inside Initialize
  // itself, before any frame passes.
  EXPECT_EQ(initialized, 1);
  EXPECT_TRUE(store.calls.empty());
  EXPECT_FALSE(Holds(Cover::PURCHASE_INITIALIZE));
}

// One answer of the store to a purchase, with the calls the game makes in return and the number of
// payments. A bare "complete" in calls stands for the call with the transaction id, which is known
// only once the case runs.
struct PurchaseCase {
  const char* name;
  std::optional<PurchaseFailure> failure;  // none: the store reports the purchase
  int32_t stringId;                        // 0: no message
  std::vector<std::string> calls;          // after the purchase call
  int paid;
};

TEST_F(InAppPurchaserTest, APurchasePaysOnceThroughItsCallbackOrEndsInItsMessage) {
  // Failures do not all end alike. Most cancel with a message, but an earlier pending purchase
  // shows none: the game asks the store to confirm it and waits for that report.
  const PurchaseCase cases[] = {
      {"bought", std::nullopt, 0, {"complete"}, 1},
      {"cancelled", PurchaseFailure::USER_CANCELLED, StringId::PURCHASE_CANCEL, {}, 0},
      {"declined", PurchaseFailure::PAYMENT_DECLINED, StringId::PURCHASE_CANCEL, {}, 0},
      {"other", PurchaseFailure::OTHER, StringId::PURCHASE_CANCEL, {}, 0},
      {"unavailable at the store", PurchaseFailure::PRODUCT_UNAVAILABLE, StringId::PURCHASE_CANCEL, {}, 0},
      {"duplicate",
       PurchaseFailure::DUPLICATE_TRANSACTION,
       StringId::PURCHASE_DUPLICATION_TRANSACTION,
       {},
       0},
      {"payment pending", PurchaseFailure::PAYMENT_PENDING, StringId::PURCHASE_RETRY_AGAIN, {}, 0},
      {"earlier one pending", PurchaseFailure::EXISTING_PURCHASE_PENDING, 0, {"confirm jewel330"}, 0},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Ready();
    Buy("jewel330");
    EXPECT_EQ(store.calls, std::vector<std::string>{"purchase jewel330"});
    EXPECT_TRUE(Holds(Cover::IN_APP_PURCHASE));
    // The purchase request has been checked, so the list is emptied to hold only what the game
    // does after the answer.
    store.calls.clear();
    const std::string transaction = NewTransaction();
    if (c.failure) {
      store.Failed("jewel330", *c.failure);
    } else {
      store.Bought("jewel330", transaction);
    }
    Drain();
    std::vector<std::string> calls = c.calls;
    // The expected call is finished here: with transaction t5, "complete" becomes "complete t5".
    if (!calls.empty() && calls[0] == "complete") calls[0] += " " + transaction;
    EXPECT_EQ(store.calls, calls);
    EXPECT_EQ(static_cast<int>(paid.size()), c.paid);
    EXPECT_FALSE(Holds(Cover::IN_APP_PURCHASE));
    EXPECT_EQ(MessageShown(), c.stringId != 0);
    if (c.stringId != 0) {
      EXPECT_EQ(iap()->lastMessage(), Text(c.stringId));
    }
  }
}

// A store that never answers a purchase must not hold the input for ever; if it
// answers after all, the pack is still paid.
TEST_F(InAppPurchaserTest, AnUnansweredPurchaseReleasesTheCoverAndALateAnswerStillPays) {
  Ready();
  Buy("jewel550");
  // Stops half a second before the limit, and the 60 frames after the checks end half a second
  // beyond it. The cover must hold on the first side and be released on the second.
  Frames(static_cast<int>((InAppPurchaser::PURCHASE_ANSWER_SECONDS - 0.5f) * 60));
  EXPECT_TRUE(Holds(Cover::IN_APP_PURCHASE));
  EXPECT_FALSE(MessageShown());
  Frames(60);
  EXPECT_FALSE(Holds(Cover::IN_APP_PURCHASE));
  EXPECT_EQ(iap()->lastMessage(), Text(StringId::PURCHASE_CANCEL));
  store.Bought("jewel550", NewTransaction());
  Drain();
  // The cancel message has been shown by now, yet the payment still goes to the callback given to
  // Buy(), so giving up the wait must not discard that callback.
  EXPECT_EQ(paid, std::vector<std::string>{"jewel550"});
}

// The guard of an answered purchase does not fire into the next one.
TEST_F(InAppPurchaserTest, AnAnsweredPurchasesGuardLeavesTheNextPurchaseAlone) {
  Ready();
  Buy("jewel100");
  // The first purchase is answered after 30 seconds and the second then waits for 20. A guard left
  // from the first would be 50 seconds old at the checks, so the test has meaning only while
  // PURCHASE_ANSWER_SECONDS lies between 30 and 50.
  Frames(60 * 30);
  store.Bought("jewel100", NewTransaction());
  Drain();
  Buy("jewel330");
  Frames(60 * 20);
  EXPECT_TRUE(Holds(Cover::IN_APP_PURCHASE));
  EXPECT_FALSE(MessageShown());
}

TEST_F(InAppPurchaserTest, AConfirmedPendingPurchasePaysOnceEvenWhenReportedTwice) {
  Ready();
  Buy("jewel1100");
  store.Failed("jewel1100", PurchaseFailure::EXISTING_PURCHASE_PENDING);
  Drain();
  EXPECT_EQ(store.calls.back(), "confirm jewel1100");
  const std::string transaction = NewTransaction();
  // Both reports are queued before a frame runs, so the second is turned away by its transaction
  // id and not by any pause between them.
  store.Bought("jewel1100", transaction);
  store.Bought("jewel1100", transaction);
  Drain();
  EXPECT_EQ(paid, std::vector<std::string>{"jewel1100"});
  // Both reports are answered, so the store forgets the purchase either way.
  EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "complete " + transaction), 2);
  EXPECT_FALSE(MessageShown());
}

TEST_F(InAppPurchaserTest, APurchaseReportedLaterPaysThroughTheLastInstalledCallback) {
  std::vector<std::string> first, second;
  // The initialisation callback may be null; only the purchase callback matters here. The purchase
  // is reported before any frame has run, so one Drain() has to handle readiness first and the
  // payment after it.
  iap()->Initialize(
      nullptr, [&](const std::string& id) { first.push_back(id); }, false);
  store.Initialized(gametest::FakeStoreService::Products());
  // Left over from the last run: reported right after the store is ready.
  store.Bought("jewel6800", NewTransaction());
  Drain();
  EXPECT_EQ(first, std::vector<std::string>{"jewel6800"});
  // The shop opens again and installs its callback; a purchase completes while it is closed.
  iap()->Initialize(
      nullptr, [&](const std::string& id) { second.push_back(id); }, false);
  store.Bought("jewel550", NewTransaction());
  Drain();
  // The second Initialize replaces the callback and does not add to it: the first list keeps its
  // single entry.
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second, std::vector<std::string>{"jewel550"});
}

TEST_F(InAppPurchaserTest, APurchaseWithNobodyToPayIsKeptForTheStoreToReportAgain) {
  // Without a purchase callback the report must not be completed, since completing it would tell
  // the store that the pack was delivered.
  iap()->Initialize(nullptr, nullptr, false);
  store.Initialized(gametest::FakeStoreService::Products());
  store.Bought("jewel100", NewTransaction());
  Drain();
  EXPECT_TRUE(iap()->IsInitialized());
  EXPECT_EQ(store.calls, std::vector<std::string>{"initialize"}) << "completed with nothing paid";
}

TEST_F(InAppPurchaserTest, APurchaseWithoutAProductIdIsLoggedAndPaysNothing) {
  Ready();
  gametest::LogCapture log;
  const std::string transaction = NewTransaction();
  store.Bought("", transaction);
  Drain();
  EXPECT_EQ(log.Count(InAppPurchaser::NO_PRODUCT_ID_ERROR), 1);
  EXPECT_TRUE(paid.empty());
  // Unlike a purchase with nobody to pay, this one is completed, although nothing was paid for it.
  EXPECT_EQ(store.calls, std::vector<std::string>{"complete " + transaction});
}

// One state in which a purchase is refused. The prepare step runs after Fresh() and has to leave
// store.calls empty, because the test takes any entry there as a request made by Buy().
struct RefusedCase {
  const char* name;
  std::function<void()> prepare;
  const char* productId;
  int32_t stringId;
};

TEST_F(InAppPurchaserTest, APurchaseTheStoreCannotTakeShowsItsMessageWithoutAskingTheStore) {
  const RefusedCase cases[] = {
      {"product not for sale",
       [this] {
         auto products = gametest::FakeStoreService::Products();
         products[0].availableToPurchase = false;
         Ready(products);
       },
       "jewel100", StringId::PURCHASE_NOT_AVAILABLE},
      {"product the store does not list",
       [this] {
         Ready(gametest::FakeStoreService::Products({"$1", "$2"}));
       },
       "jewel550", StringId::PURCHASE_NOT_AVAILABLE},
      {"unknown product", [this] { Ready(); }, "gold", StringId::PURCHASE_NOT_AVAILABLE},
      {"ready once, then the game restarted",
       [this] {
         Ready();
         InAppPurchaser::Clear();
       },
       "jewel100", StringId::PURCHASE_NOT_INITIALIZE},
      {"never ready: the last failure",
       [this] {
         Init();
         store.InitializeFailed(InitFailure::NO_PRODUCTS_AVAILABLE);
         Drain();
         store.calls.clear();
         PopupManager::Instance()->HideAll();
         Drain();
       },
       "jewel100", StringId::PURCHASE_NO_PRODUCT},
      {"never answered", [] {}, "jewel100", StringId::PURCHASE_NOT_INITIALIZE},
      {"the store was taken away since it answered",
       [this] {
         Ready();
         StoreService::Reset();
       },
       "jewel100", StringId::PURCHASE_NOT_INITIALIZE},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.prepare();
    // Preparing can already have shown a message, as the failed initialisation does, so the count
    // is compared with its value before the purchase.
    const int before = iap()->messageCount();
    Buy(c.productId);
    Drain();
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(paid.empty());
    EXPECT_FALSE(Holds(Cover::IN_APP_PURCHASE));
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(iap()->messageCount(), before + 1);
    EXPECT_EQ(iap()->lastMessage(), Text(c.stringId));
  }
}

// The fake throws from inside the purchase request. No frame runs between Buy() and the checks, so
// the exception has to be caught, logged and turned into the message, and the cover released,
// before Purchase returns.
TEST_F(InAppPurchaserTest, AStoreThatFailsUnexpectedlyEndsInTheErrorMessageAndReleasesTheCover) {
  Ready();
  store.throwOnPurchase = true;
  gametest::LogCapture log;
  Buy("jewel100");
  EXPECT_FALSE(Holds(Cover::IN_APP_PURCHASE));
  EXPECT_EQ(iap()->lastMessage(), Text(StringId::PURCHASE_EXCEPTION));
  EXPECT_EQ(log.Count("the store fell over"), 1);
  EXPECT_TRUE(paid.empty());
}

TEST_F(InAppPurchaserTest, AnOtherInitialisationFailureIsRepeatedByName) {
  Init();
  store.InitializeFailed(InitFailure::OTHER);
  Drain();
  Buy("jewel100");
  // One message comes from the failed initialisation and the second from the purchase attempt,
  // which repeats the stored reason.
  EXPECT_EQ(iap()->messageCount(), 2);
  EXPECT_EQ(iap()->lastMessage(), "OnInitializeFailed InitializationFailureReason:Other");
}

TEST_F(InAppPurchaserTest, AnAnswerToAnInitialisationFromBeforeARestartIsDropped) {
  Init();
  // Clear() falls between the request and its answer, so the answer belongs to a state that is
  // gone and must not ready the new one.
  InAppPurchaser::Clear();
  store.Initialized(gametest::FakeStoreService::Products());
  Drain();
  EXPECT_FALSE(iap()->IsInitialized());
}

// One price lookup. The index picks the store's product and shopId the row to fall back on, so the
// two can differ: index 6 is past the six products while shop id 5 still gives "$59.99".
struct PriceCase {
  const char* name;
  std::optional<std::vector<StoreService::Product>> products;  // none: not initialised
  int32_t index, shopId;
  const char* price;
};

// The store's text counts only when the product is listed and has both a currency code and a price
// text. Product 3 then gives "$4.44"; with either field empty it gives the table's "$9.99". With
// no usable row either, the result is "0" for NO_SHOP_ID and an empty text for an id outside the
// table.
TEST_F(InAppPurchaserTest, PriceTextIsTheStoresOrElseTheShopTables) {
  auto noCurrency = gametest::FakeStoreService::Products();
  noCurrency[3].isoCurrencyCode.clear();
  auto noText = gametest::FakeStoreService::Products();
  noText[3].localizedPriceString.clear();
  const PriceCase cases[] = {
      {"store price", gametest::FakeStoreService::Products(), 3, 3, "$4.44"},
      {"not initialised", std::nullopt, 3, 3, "$9.99"},
      {"no currency code", noCurrency, 3, 3, "$9.99"},
      {"no price text", noText, 3, 3, "$9.99"},
      {"product index outside the store's list", gametest::FakeStoreService::Products(), 6, 5, "$59.99"},
      {"product the store does not list", gametest::FakeStoreService::Products({"$1"}), 4, 4, "$29.99"},
      {"no shop id", std::nullopt, -1, InAppPurchaser::NO_SHOP_ID, "0"},
      {"shop id outside the table", std::nullopt, -1, 17, ""},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.products) Ready(*c.products);
    EXPECT_EQ(iap()->GetPriceString(c.index, c.shopId), c.price);
  }
}

// Shop id, product index and position in the list are the same number for all six products, so
// inserting or reordering one shifts all three. No store answer is needed for these lookups. A
// miss is reported differently by each: an empty id, NO_SHOP_ID or -1.
TEST_F(InAppPurchaserTest, ProductsAreFoundByShopIdProductIdAndIndex) {
  const char* ids[] = {"jewel100", "jewel330", "jewel550", "jewel1100", "jewel3400", "jewel6800"};
  ASSERT_EQ(iap()->inAppItems().size(), 6u);
  for (int32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(ids[i]);
    EXPECT_EQ(iap()->inAppItems()[static_cast<std::size_t>(i)].productID, ids[i]);
    EXPECT_EQ(iap()->GetProductIdByShop(i), ids[i]);
    EXPECT_EQ(iap()->GetShopID(ids[i]), i);
    EXPECT_EQ(iap()->GetProductIndexByID(ids[i]), i);
  }
  EXPECT_EQ(iap()->GetProductIdByShop(6), "");
  EXPECT_EQ(iap()->GetProductIdByShop(-1), "");
  EXPECT_EQ(iap()->GetShopID("gold"), InAppPurchaser::NO_SHOP_ID);
  EXPECT_EQ(iap()->GetShopID(""), -999);
  EXPECT_EQ(iap()->GetProductIndexByID("gold"), -1);
}

}  // namespace
