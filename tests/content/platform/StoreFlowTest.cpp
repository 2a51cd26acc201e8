/*
 * Plays purchases through the running game: InAppPurchaser asks the registered desktop store, and
 * the test steps frames until the callbacks arrive. ready_ counts how often the shop was told it
 * can open, and paid_ collects the product ids paid out, whether by a purchase or by opening the
 * jewel tab. The store object lives through Relaunch while the game is booted anew, so what is
 * paid twice or forgotten shows up in paid_.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/stage/GameFlowFixture.h"
#include "engine/core/SceneManager.h"
#include "game/data/StringId.h"
#include "game/framework/Container.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/services/InAppPurchaser.h"
#include "game/services/ServiceModes.h"
#include "platform/DesktopStoreService.h"

namespace {

using namespace Vellmora;

// The whole game over the desktop's in-app store, which answers after its
// delays through the game's routines and main-thread queue; a relaunch keeps
// the store (as the desktop host does) and the data folder.
class StoreFlowTest : public stagetest::GameFlowFixture {
 protected:
  StoreFlowTest() : GameFlowFixture(11) {}
  void SetUp() override {
    // Registered before the base set-up brings the game up, so that the game finds this store from
    // the start.
    StoreService::Set(&store_);
    GameFlowFixture::SetUp();
    Until([] { return Container::Instance()->isStarted(); });
  }
  void TearDown() override {
    // The game goes down first, while the store it uses is still registered.
    GameFlowFixture::TearDown();
    StoreService::Reset();
    ServiceModes::ResetAll();
  }
  static void Mode(const char* mode) {
    ASSERT_TRUE(ServiceModes::Set(DesktopStoreService::SERVICE, mode, nullptr));
  }
  static InAppPurchaser* iap() { return InAppPurchaser::Instance(); }
  // What the shop's jewel tab does when it opens.
  void OpenJewelTab() {
    // The second callback receives purchases that were left over from earlier, which is how a
    // relaunch can pay without a new Purchase call.
    iap()->Initialize([this] { ++ready_; }, [this](const std::string& id) { paid_.push_back(id); }, false);
  }
  void Relaunch() {
    Boot();
    Until([] { return Container::Instance()->isStarted(); });
    // Cleared only once the game has started, so that the counts belong to the jewel tab opened
    // afterwards.
    ready_ = 0;
    paid_.clear();
  }
  static bool Covered() { return CoverManager::Instance()->IsHolding(CoverManager::E_Type::IN_APP_PURCHASE); }

  DesktopStoreService store_;
  int ready_ = 0;
  std::vector<std::string> paid_;
};

TEST_F(StoreFlowTest, APackBoughtOnTheDesktopIsPaidOnceAndForgotten) {
  OpenJewelTab();
  ASSERT_TRUE(Until([&] { return ready_ == 1; }, 3.0));
  ASSERT_TRUE(iap()->IsInitialized());
  EXPECT_EQ(iap()->GetPriceString(1, 1), "$2.99");
  iap()->Purchase("jewel330", [this](const std::string& id) { paid_.push_back(id); });
  EXPECT_TRUE(Covered());
  ASSERT_TRUE(Until([&] { return !paid_.empty(); }, 3.0));
  // Waiting ends at the first payment; these extra frames give a second, wrong one time to appear.
  Frames(30);
  EXPECT_EQ(paid_, std::vector<std::string>{"jewel330"});
  EXPECT_FALSE(Covered());
  EXPECT_TRUE(store_.undelivered().empty());
  Relaunch();
  OpenJewelTab();
  // Nothing is expected to arrive, so there is no condition to wait for and a fixed stretch of
  // frames has to do.
  Frames(180);
  EXPECT_EQ(ready_, 1);
  EXPECT_TRUE(paid_.empty()) << "paid again after a relaunch";
}

TEST_F(StoreFlowTest, APendingPaymentIsPaidOnceAtTheNextLaunch) {
  OpenJewelTab();
  ASSERT_TRUE(Until([&] { return ready_ == 1; }, 3.0));
  // Set after the store is ready, so it affects the purchase and not the initialisation.
  Mode("pending");
  iap()->Purchase("jewel1100", [this](const std::string& id) { paid_.push_back(id); });
  Frames(120);
  EXPECT_TRUE(paid_.empty());
  EXPECT_FALSE(Covered());
  EXPECT_EQ(iap()->lastMessage(), Lobby::GetLocalString(StringId::PURCHASE_RETRY_AGAIN));
  ASSERT_TRUE(std::filesystem::exists(DesktopStoreService::PendingPath()));

  Mode("buy");
  Relaunch();
  OpenJewelTab();
  ASSERT_TRUE(Until([&] { return !paid_.empty(); }, 3.0));
  Frames(30);
  EXPECT_EQ(paid_, std::vector<std::string>{"jewel1100"});
  EXPECT_TRUE(store_.undelivered().empty());
  Relaunch();
  OpenJewelTab();
  Frames(180);
  EXPECT_TRUE(paid_.empty());
}

TEST_F(StoreFlowTest, ASlowStoreIsOutwaitedByTheGuardAndStillReadiesTheStoreLater) {
  Mode("slow");
  OpenJewelTab();
  // The shop is told to go ahead although the store has not answered, which is why IsInitialized
  // is still false below.
  ASSERT_TRUE(Until([&] { return ready_ == 1; }, 5.5));
  EXPECT_FALSE(iap()->IsInitialized());
  EXPECT_EQ(iap()->GetPriceString(0, 0), "$0.99") << "the shop table's price";
  ASSERT_TRUE(Until([&] { return iap()->IsInitialized(); }, 2.0));
  // The late answer initialises the store but must not call the ready callback a second time.
  EXPECT_EQ(ready_, 1);
}

TEST_F(StoreFlowTest, ARestartInPlaceForgetsTheStoresAnswer) {
  OpenJewelTab();
  ASSERT_TRUE(Until([&] { return ready_ == 1; }, 3.0));
  Container::Instance()->Reconnect();
  Frames(6);  // past the restart's first frames, when the old root scene is still up
  // During the restart the container may be missing, so the pointer is tested before use. The
  // restart counts as over once the new container has started and the reconnect scene is gone.
  ASSERT_TRUE(Until([&] {
    Container* c = Container::singletonInstance();
    return c != nullptr && c->isStarted() &&
           engine::SceneManager::GetSceneByName(Container::RECONNECT_SCENE_NAME) == nullptr;
  }));
  EXPECT_FALSE(iap()->IsInitialized());
  ready_ = 0;
  OpenJewelTab();
  ASSERT_TRUE(Until([&] { return ready_ == 1; }, 3.0));
  EXPECT_TRUE(iap()->IsInitialized());
}

}  // namespace
