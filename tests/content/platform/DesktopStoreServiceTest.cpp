/*
 * Drives DesktopStoreService directly: a test picks a mode by name, makes a store call and
 * compares the callbacks that come back with the ones expected. The Recorder listener turns each
 * callback into a line in answers and keeps the product list in products, so a test clears answers
 * before the step it wants to look at. Purchases not yet completed are kept in a file in the data
 * folder, and several tests build a second store on the same folder to see what a relaunch would
 * find. Modes are set through static calls and not on a store, so the first Mode call needs a
 * store built before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/framework/support/LogCapture.h"
#include "game/services/ServiceModes.h"
#include "platform/DesktopStoreService.h"
#include "platform/ServiceLog.h"
#include "support/RuntimeFixture.h"

namespace {

namespace fs = std::filesystem;
using Vellmora::DesktopStoreService;
using Vellmora::ServiceModes;
using Vellmora::StoreService;

// Tests index the returned products by position in this list: 0 is jewel100, 3 is jewel1100 and 5
// is jewel6800. Reordering it breaks the price checks.
const char* const kIds[] = {"jewel100", "jewel330", "jewel550", "jewel1100", "jewel3400", "jewel6800"};

// The desktop store on its own, in a fresh data folder. Without the game's
// routine host it answers at once (still from a worker thread); every answer
// is written down as a line such as "process jewel330 desktop-1".
class DesktopStoreServiceTest : public testsupport::RuntimeFixture {
 protected:
  // No store owned by the test holds the mode, so it is reset here to keep a choice such as
  // never_answers from reaching the next test.
  void TearDown() override {
    ServiceModes::ResetAll();
    RuntimeFixture::TearDown();
  }
  // A failed ASSERT_TRUE leaves only this helper: the test is marked failed but carries on. The
  // reason the mode was refused goes into the message through why.
  static void Mode(const std::string& mode) {
    std::string why;
    ASSERT_TRUE(ServiceModes::Set(DesktopStoreService::SERVICE, mode, &why)) << why;
  }
  // The callbacks capture the fixture, so the listener may be used only while the test runs. The
  // stores are locals of the test bodies and end before the fixture does.
  StoreService::Listener Recorder() {
    StoreService::Listener l;
    // A new product list replaces the old one, while answers only grows until a test clears it.
    l.onInitialized = [this](std::vector<StoreService::Product> p) {
      products = std::move(p);
      answers.push_back("initialized");
    };
    l.onInitializeFailed = [this](StoreService::E_InitializationFailureReason r) {
      answers.push_back(std::string("init_failed ") + StoreService::ReasonName(r));
    };
    l.onProcessPurchase = [this](StoreService::Transaction t) {
      answers.push_back("process " + t.productId + " " + t.transactionId);
    };
    l.onPurchaseFailed = [this](std::string id, StoreService::E_PurchaseFailureReason r) {
      answers.push_back("failed " + id + " " + StoreService::ReasonName(r));
    };
    return l;
  }
  static std::vector<StoreService::ProductDefinition> Definitions() {
    std::vector<StoreService::ProductDefinition> out;
    // The same id is given for both outside stores, so a definition differs from the next only in
    // that one string.
    for (const char* id : kIds) out.push_back({id, {{"GooglePlay", id}, {"AppleAppStore", id}}});
    return out;
  }
  // A store as the game meets it at a start: initialised.
  void Start(DesktopStoreService& s) {
    // Only answers is cleared. After a failed start products still holds the list of an earlier
    // one, so a test that starts several stores and reads products must clear it itself.
    answers.clear();
    s.Initialize(Definitions(), Recorder());
  }
  static fs::path PendingFile() { return DesktopStoreService::PendingPath(); }
  // Read in binary so that the text can be compared byte for byte, with no line ending translated
  // on the way.
  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Expects one JSON object on each line; a line that does not parse throws, which fails the test.
  // A log that does not exist gives an empty list.
  static std::vector<nlohmann::json> LogLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(fs::path(engine::Application::persistentDataPath()) / Vellmora::ServiceLog::FILE_NAME);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::vector<std::string> answers;
  std::vector<StoreService::Product> products;
};

// The answers are the complete list expected, so an empty one means that the store must stay
// silent.
struct InitCase {
  const char* mode;
  std::vector<std::string> answers;
  const char* unavailable;  // the product listed as not for sale, if any
};

TEST_F(DesktopStoreServiceTest, EachModeAnswersTheInitialisationItsWay) {
  const InitCase cases[] = {
      {"buy", {"initialized"}, nullptr},
      {"unavailable", {"init_failed PurchasingUnavailable"}, nullptr},
      {"no_products", {"init_failed NoProductsAvailable"}, nullptr},
      {"app_not_known", {"init_failed AppNotKnown"}, nullptr},
      {"init_other", {"init_failed Other"}, nullptr},
      {"product_unavailable", {"initialized"}, "jewel100"},
      {"never_answers", {}, nullptr},
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE(c.mode);
    DesktopStoreService store;  // declares the modes
    // Set before Start because it is the initialisation itself that has to meet the mode.
    Mode(c.mode);
    products.clear();
    Start(store);
    EXPECT_EQ(answers, c.answers);
    // Only a successful start delivers products; for the failing and silent modes the check ends
    // here.
    if (c.answers != std::vector<std::string>{"initialized"}) continue;
    ASSERT_EQ(products.size(), 6u);
    for (const StoreService::Product& p : products) {
      // For product_unavailable the right side is false for jewel100 and true for the other five.
      // Where unavailable is null the first half makes it true for all six, and also keeps p.id
      // from being compared with a null pointer.
      EXPECT_EQ(p.availableToPurchase, c.unavailable == nullptr || p.id != c.unavailable) << p.id;
      EXPECT_EQ(p.isoCurrencyCode, "USD");
    }
    EXPECT_EQ(products[0].localizedPriceString, "$0.99");
    EXPECT_EQ(products[5].localizedPriceString, "$59.99");
  }
}

TEST_F(DesktopStoreServiceTest, AKoreanDevicePaysInWon) {
  // The fixture's runtime is destroyed before the next is built, so that two never exist together.
  // Assigning over it directly would construct the new one first.
  runtime_.reset();
  engine::RuntimeOptions o;
  // The data folder stays the same; the language is what sets this runtime up for won.
  o.dataDir = dir_.str();
  o.assetsDir = FENNRICK_ASSETS_DIR;
  o.language = "ko";
  runtime_ = std::make_unique<engine::Runtime>(o);
  DesktopStoreService store;
  Start(store);
  ASSERT_EQ(products.size(), 6u);
  EXPECT_EQ(products[0].localizedPriceString, "₩1,200");
  EXPECT_EQ(products[0].isoCurrencyCode, "KRW");
  // Index 3 is jewel1100. localizedPrice is the bare number, without the currency sign and the
  // grouping seen in localizedPriceString.
  EXPECT_EQ(products[3].localizedPrice, 12000.0);
}

TEST_F(DesktopStoreServiceTest, ProductsTheStoreDoesNotSellAreLeftOutAndNoneKnownFailsTheStart) {
  DesktopStoreService store;
  // The maps of outside store names are empty and jewel330 is still found, so a product is matched
  // by its own id. The unknown gold is dropped without failing the start.
  store.Initialize({{"jewel330", {}}, {"gold", {}}}, Recorder());
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(products[0].id, "jewel330");
  answers.clear();
  // The same store is initialised a second time, now with nothing it knows, and so the partial
  // success above turns into a failure.
  store.Initialize({{"gold", {}}}, Recorder());
  EXPECT_EQ(answers, std::vector<std::string>{"init_failed NoProductsAvailable"});
}

struct PurchaseCase {
  const char* mode;
  const char* product;
  std::vector<std::string> answers;
  std::size_t undelivered;  // purchases in the file afterwards
};

TEST_F(DesktopStoreServiceTest, EachModeAnswersAPurchaseItsWay) {
  const PurchaseCase cases[] = {
      {"buy", "jewel330", {"process jewel330 desktop-1"}, 1},
      {"cancelled", "jewel330", {"failed jewel330 UserCancelled"}, 0},
      {"duplicate", "jewel330", {"failed jewel330 DuplicateTransaction"}, 0},
      {"pending", "jewel330", {"failed jewel330 PaymentPending"}, 1},
      {"product_unavailable", "jewel100", {"failed jewel100 ProductUnavailable"}, 0},
      {"product_unavailable", "jewel330", {"process jewel330 desktop-1"}, 1},
      {"buy", "gold", {"failed gold ProductUnavailable"}, 0},
      {"never_answers", "jewel330", {}, 0},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.product);
    // A purchase left by the case before would be reported at this start, and buying jewel330
    // again would then answer ExistingPurchasePending. Removing a file that is not there is no
    // error.
    fs::remove(PendingFile());
    DesktopStoreService store;
    // Started before the mode is set, so that only the purchase meets the mode under test. Under
    // never_answers the initialisation would otherwise go unanswered too.
    Start(store);
    Mode(c.mode);
    answers.clear();
    store.Purchase(c.product);
    // Ids never repeat in a process, so compare them without their number.
    for (std::string& a : answers)
      if (auto at = a.find("desktop-"); at != std::string::npos) a = a.substr(0, at) + "desktop-1";
    // By now a line such as "process jewel330 desktop-4" ends in desktop-1, while the failure
    // lines hold no transaction id and are compared as they came.
    EXPECT_EQ(answers, c.answers);
    // A pending payment counts here although the purchase was answered as failed: its entry has to
    // stay so that it can go through later. The other failures leave nothing behind.
    EXPECT_EQ(store.undelivered().size(), c.undelivered);
    DesktopStoreService reread;
    // The second store must start normally to show what the file holds, whatever mode the case
    // used. This also leaves buy in force for the first start of the next case.
    Mode("buy");
    Start(reread);
    EXPECT_EQ(reread.undelivered().size(), c.undelivered) << "not in the file";
  }
}

TEST_F(DesktopStoreServiceTest, ABoughtPackIsReportedAtEveryStartUntilTheGameCompletesIt) {
  std::string transaction;
  {
    // The inner scope destroys the store without CompletePurchase, which leaves the purchase in
    // the file for the next one.
    DesktopStoreService store;
    Start(store);
    answers.clear();
    store.Purchase("jewel1100");
    ASSERT_EQ(answers.size(), 1u);
    // Cuts off the known front, so "process jewel1100 desktop-4" leaves "desktop-4". The real id
    // is kept because the later checks need the same one to come back.
    transaction = answers[0].substr(std::string("process jewel1100 ").size());
  }  // the game was closed before it paid
  DesktopStoreService relaunched;
  Start(relaunched);
  // The id must be the one given at the purchase: a relaunch repeats the old transaction and does
  // not open a new one.
  EXPECT_EQ(answers, (std::vector<std::string>{"initialized", "process jewel1100 " + transaction}));
  // Buying it again while it waits asks the game to confirm it; the confirmation reports it again.
  answers.clear();
  relaunched.Purchase("jewel1100");
  EXPECT_EQ(answers, std::vector<std::string>{"failed jewel1100 ExistingPurchasePending"});
  answers.clear();
  relaunched.ConfirmPendingPurchase("jewel1100");
  EXPECT_EQ(answers, std::vector<std::string>{"process jewel1100 " + transaction});
  // Completing is what ends the reports. It names both the product and the transaction, and the
  // entry then leaves the list and the file, as the third store shows.
  relaunched.CompletePurchase({"jewel1100", transaction});
  EXPECT_TRUE(relaunched.undelivered().empty());
  DesktopStoreService third;
  Start(third);
  EXPECT_EQ(answers, std::vector<std::string>{"initialized"});
}

TEST_F(DesktopStoreServiceTest, APendingPaymentGoesThroughWhenConfirmedOrAtTheNextStart) {
  DesktopStoreService store;
  Start(store);
  Mode("pending");
  store.Purchase("jewel550");
  // The second purchase meets the first one still waiting and is refused. With "initialized" from
  // Start at index 0, the two purchase answers stand at 1 and 2.
  store.Purchase("jewel550");
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[1], "failed jewel550 PaymentPending");
  EXPECT_EQ(answers[2], "failed jewel550 ExistingPurchasePending");
  answers.clear();
  store.ConfirmPendingPurchase("jewel550");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].rfind("process jewel550 desktop-", 0), 0u);
  // Confirming turns the entry from pending into bought but does not remove it; only
  // CompletePurchase does that.
  EXPECT_FALSE(store.undelivered()[0].bPending);

  // Another one left pending is reported at the next start, whatever the mode.
  store.Purchase("jewel6800");
  DesktopStoreService relaunched;
  Start(relaunched);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], "initialized");
  // jewel550 was confirmed but never completed, so it is reported again, ahead of jewel6800, which
  // was bought after it.
  EXPECT_EQ(answers[1].rfind("process jewel550 ", 0), 0u);
  EXPECT_EQ(answers[2].rfind("process jewel6800 ", 0), 0u);
  // The start itself has let the pending payment through, so neither entry may still be marked as
  // pending.
  for (const auto& e : relaunched.undelivered()) EXPECT_FALSE(e.bPending) << e.productId;
  // Confirming what is not there answers nothing.
  answers.clear();
  relaunched.ConfirmPendingPurchase("jewel100");
  EXPECT_TRUE(answers.empty());
}

TEST_F(DesktopStoreServiceTest, ADamagedPendingFileIsSetAsideWithAClearMessage) {
  // Only the first text is not JSON. The others parse but have the wrong shape: an array at the
  // top, purchases that is no list, an entry without a product, an unknown state and a negative
  // next.
  const char* damaged[] = {
      "not json at all",
      "[]",
      R"({"purchases": 3})",
      R"({"purchases": [{"transaction": "desktop-1", "state": "bought"}]})",
      R"({"purchases": [{"product": "jewel100", "transaction": "desktop-1", "state": "lost"}]})",
      R"({"next": -4, "purchases": []})",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // Empties the folder between cases. Otherwise an older .damaged-1 would be in the way of the
    // name checked below, and an older log line could satisfy the search for pending_file_damaged.
    for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store looks for it.
    std::ofstream(PendingFile(), std::ios::binary) << text;
    // In place before the store is built, so that a message from its constructor would be counted
    // as well as one from Start.
    gametest::LogCapture log;
    DesktopStoreService store;
    Start(store);
    EXPECT_EQ(answers, std::vector<std::string>{"initialized"});
    EXPECT_TRUE(store.undelivered().empty());
    EXPECT_EQ(log.Count("store_pending.json is damaged"), 1);
    const fs::path aside = PendingFile().string() + ".damaged-1";
    EXPECT_EQ(ReadFile(aside), text) << "the damaged file is kept as it was";
    bool reported = false;
    for (const auto& line : LogLines())
      reported = reported || line.value("answer", "") == "pending_file_damaged";
    EXPECT_TRUE(reported);
    // The store goes on with a good file.
    store.Purchase("jewel330");
    ASSERT_EQ(store.undelivered().size(), 1u);
    // A further store reads the purchase back, which shows that the file written after the damage
    // is well formed.
    DesktopStoreService reread;
    Start(reread);
    EXPECT_EQ(reread.undelivered().size(), 1u);
  }
}

TEST_F(DesktopStoreServiceTest, EveryCallAndAnswerIsLogged) {
  DesktopStoreService store;
  Start(store);
  store.Purchase("jewel330");
  const std::string transaction = store.undelivered().at(0).transactionId;
  store.CompletePurchase({"jewel330", transaction});
  std::vector<std::string> seen;
  for (const auto& line : LogLines()) {
    ASSERT_EQ(line.value("service", ""), "store");
    // A line has either a "call" or an "answer" field, and which one is there decides the label.
    // CompletePurchase leaves a call with no answer after it.
    seen.push_back(line.contains("call") ? "call " + line.value("call", "")
                                         : "answer " + line.value("answer", ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"call initialize", "answer initialized", "call purchase",
                                            "answer process_purchase", "call complete"}));
}

}  // namespace
