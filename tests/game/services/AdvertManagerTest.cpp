/*
 * Checks how an advert request ends: paid, closed or failed, each counted through the callbacks
 * handed to AdvertManager. A test asks for an advert, makes the fake SDK report events with Fire,
 * and then runs frames, because the reports are queued and take effect only as frames pass. Where
 * a table of cases shares one test body, each case first replaces the manager and drains what is
 * still queued. Beside the callbacks the tests watch the cover, the message popup, the background
 * music and the list of loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/BGMPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/framework/EngineThread.h"
#include "game/framework/VellmoraSDK.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/LobbyFixture.h"
#include "game/services/AdvertManager.h"
#include "game/services/RewardAD.h"
#include "game/services/support/FakeAdvertSdk.h"

namespace {

using namespace Vellmora;
using E = AdvertService::E_Event;

// The manager over an SDK the test drives: every report reaches the caller
// through the main-thread queue, one a frame.
class AdvertManagerTest : public gametest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    engine::GameObject::Create("EngineThread")->AddComponent<EngineThread>();
    engine::GameObject::Create("VellmoraSDK")->AddComponent<VellmoraSDK>();
    engine::GameObject* cover = engine::GameObject::Create("Cover");
    cover->AddComponent<CoverManager>();
    sdk.onShow = {};
    // The service is given the address of a member of this fixture, so TearDown resets it before
    // sdk is destroyed.
    AdvertService::Set(&sdk);
  }
  void TearDown() override {
    AdvertService::Reset();
    LobbyFixture::TearDown();
  }
  static AdvertManager& adverts() { return AdvertManager::Instance(); }
  static bool CoverUp() { return CoverManager::Instance()->IsHolding(CoverManager::E_Type::AD); }
  bool MessageShown() { return Shown(E_Resource::PopupCommon); }
  // Enough frames for the queued reports to arrive.
  void Drain() { Frames(20); }
  // The counters are not set back here, so they add up over several requests in one test.
  void Ask(int32_t placement) {
    adverts().ShowRewardAD(
        placement, [this] { ++paid; }, [this] { ++closed; }, [this] { ++failed; });
  }

  gametest::FakeAdvertSdk sdk;
  int paid = 0, closed = 0, failed = 0;
};

// paidAfter runs parallel to events and needs an entry for each of them, since both are read with
// the same index.
struct FlagCase {
  const char* name;
  bool fill;
  std::vector<E> events;       // reported one at a time, in this order
  std::vector<int> paidAfter;  // the reward count after each
  int closed, failed;
  bool message;
  bool waitsOut;  // the SDK never answers: the game gives up after a bounded wait
};

TEST_F(AdvertManagerTest, RewardedFlagsPayOnceWhateverTheOrderOfTheReports) {
  // Payment needs both REWARDED and CLOSED, in either order: the first of the two leaves the count
  // at 0 and the second makes it 1.
  const FlagCase cases[] = {
      {"reward then close", true, {E::REWARDED, E::CLOSED}, {0, 1}, 1, 0, false, false},
      {"close then reward", true, {E::CLOSED, E::REWARDED}, {0, 1}, 1, 0, false, false},
      {"close without reward", true, {E::CLOSED}, {0}, 1, 0, false, false},
      {"no fill", false, {}, {}, 0, 1, true, false},
      {"show fails", true, {E::SHOW_FAILED}, {0}, 0, 1, true, false},
      {"never answers", true, {}, {}, 0, 1, true, true},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager drops what the last case set, and adverts() fetches the instance again on each
    // call. Draining comes before the counters go to zero, or a late report would be counted for
    // this case.
    AdvertManager::Instance().NewInstance();
    PopupManager::Instance()->HideAll();
    Drain();
    paid = closed = failed = 0;
    sdk.fill = c.fill;
    Ask(AdvertManager::REWARD_CONTINUE);
    // No frame has run since the request, so the cover must stand even without a fill; it comes
    // down in the frames that follow.
    EXPECT_TRUE(CoverUp());
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      EXPECT_EQ(paid, 0) << "paid before " << i;
      sdk.Fire({c.events[i]});
      Drain();
      EXPECT_EQ(paid, c.paidAfter[i]) << "after report " << i;
    }
    if (c.waitsOut) {
      // Counts 60 frames to a second. The first run stops one second short of the limit, where the
      // cover must still hold, and the 120 frames after it end one second past the limit.
      Frames(static_cast<int>((AdvertManager::ANSWER_SECONDS - 1.0f) * 60));
      EXPECT_TRUE(CoverUp()) << "released before the wait was out";
      Frames(120);
      // Whatever the SDK says after the game gave up on it pays nothing.
      sdk.Fire({E::REWARDED, E::CLOSED});
    }
    Drain();
    // A case without events expects 0. Reading the totals after one more drain also catches a
    // second payment.
    EXPECT_EQ(paid, c.paidAfter.empty() ? 0 : c.paidAfter.back());
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(MessageShown(), c.message);
    EXPECT_FALSE(CoverUp());
    EXPECT_FALSE(adverts().isAwaitingAnswer());
  }
}

TEST_F(AdvertManagerTest, NoFillStartsANewLoadAndTheFailureMessageIsTheNoAdvertText) {
  sdk.fill = false;
  Ask(AdvertManager::REWARD_TREASURE);
  // Taken after the first request, so loads made while serving it do not count; the increase must
  // come from the frames and the second request that follow.
  const std::size_t loads = sdk.loads.size();
  Drain();
  EXPECT_EQ(failed, 1);
  ASSERT_TRUE(MessageShown());
  auto* common = popups()->Get<PopupCommon>(E_Resource::PopupCommon);
  EXPECT_EQ(common->eButtonCurrent(), PopupCommon::E_Button::OK);
  sdk.fill = true;
  Ask(AdvertManager::REWARD_TREASURE);
  EXPECT_GT(sdk.loads.size(), loads);
}

TEST_F(AdvertManagerTest, AnAdvertClosedEarlyLeavesNothingThatPaysTheNextOneWhileOnScreen) {
  Ask(AdvertManager::REWARD_DOUBLE_COIN);
  // This close comes without a reward. If its mark survived, the REWARDED of the second advert
  // would complete the pair and pay before that advert is closed.
  sdk.Fire({E::CLOSED});
  Drain();
  EXPECT_EQ(paid, 0);
  Ask(AdvertManager::REWARD_DOUBLE_COIN);
  sdk.Fire({E::REWARDED});
  Drain();
  EXPECT_EQ(paid, 0) << "paid while the advert is still on screen";
  // The exact comparison shows that the unit holds the reward alone, with nothing left over from
  // the first advert.
  EXPECT_EQ(adverts().rewardUnit(AdvertManager::REWARD_DOUBLE_COIN)->eCallback(), RewardAD::REWARD);
  sdk.Fire({E::CLOSED});
  Drain();
  EXPECT_EQ(paid, 1);
  // Two, because both requests count into the same member.
  EXPECT_EQ(closed, 2);
}

TEST_F(AdvertManagerTest, InterstitialEndsInItsCallbacksAndAFailureShowsNothing) {
  struct Case {
    const char* name;
    bool fill;
    std::vector<E> events;
    bool waitsOut;
    int closed, failed;
  };
  const Case cases[] = {{"closes", true, {E::CLOSED}, false, 1, 0},
                        {"no fill", false, {}, false, 0, 1},
                        {"show fails", true, {E::SHOW_FAILED}, false, 0, 1},
                        {"never answers", true, {}, true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdvertManager::Instance().NewInstance();
    Drain();
    sdk.fill = c.fill;
    int closedHere = 0, failedHere = 0;
    // The callbacks capture counters that live for this pass only, so the drain below has to
    // deliver them before the pass ends.
    adverts().ShowInterstitialAD(
        AdvertManager::INTERSTITIAL_STAGE_CLEAR, [&] { ++closedHere; }, [&] { ++failedHere; });
    EXPECT_FALSE(CoverUp());  // an interstitial never takes the cover
    // Unlike in the rewarded test, the reports go in together, and the wait is run in one stretch
    // that ends a second past the limit.
    if (!c.events.empty()) sdk.Fire(c.events);
    if (c.waitsOut) Frames(static_cast<int>((AdvertManager::ANSWER_SECONDS + 1.0f) * 60));
    Drain();
    EXPECT_EQ(closedHere, c.closed);
    EXPECT_EQ(failedHere, c.failed);
    // A rewarded advert that fails shows the message, but an interstitial must not, whichever way
    // it ends. The music must also be audible again by then.
    EXPECT_FALSE(MessageShown());
    EXPECT_FALSE(SoundManager::Instance()->bgm()->mute());
  }
}

TEST_F(AdvertManagerTest, UnitsComeFromTheStartUpFallbackOrTheFirstRequest) {
  bool initialized = false;
  adverts().Initialize([&] { initialized = true; });
  // The next line calls this callback, so the test stops here if Initialize gave the SDK nothing
  // to call.
  ASSERT_TRUE(sdk.initialized);
  sdk.initialized();  // the SDK's one answer only marks it
  Drain();
  EXPECT_FALSE(adverts().unitsCreated());
  // The five extra frames leave room for rounding in the accumulated time.
  Frames(static_cast<int>(AdvertManager::INITIALIZE_FALLBACK_SECONDS * 60) + 5);
  EXPECT_TRUE(adverts().unitsCreated());
  EXPECT_TRUE(initialized);
  // One load per unit, each named by its placement's id.
  std::vector<std::string> expected(AdvertManager::INTERSTITIAL_UNIT_ID_LIST.begin(),
                                    AdvertManager::INTERSTITIAL_UNIT_ID_LIST.end());
  // Interstitial ids come first, then reward ids. Comparing whole vectors fixes the order as well
  // as the single load for each unit, and it relies on sdk being new in this test, with no earlier
  // loads.
  expected.insert(expected.end(), AdvertManager::REWARD_UNIT_ID_LIST.begin(),
                  AdvertManager::REWARD_UNIT_ID_LIST.end());
  EXPECT_EQ(sdk.loads, expected);

  AdvertManager::Instance().NewInstance();
  Ask(AdvertManager::REWARD_SHOP_COIN);  // no start-up yet: the request makes them
  EXPECT_TRUE(adverts().unitsCreated());
  EXPECT_EQ(sdk.shown.back(), adverts().GetRewardAdUnitID(AdvertManager::REWARD_SHOP_COIN));
}

TEST_F(AdvertManagerTest, WithoutAnSdkRewardedAdvertsFailAndInterstitialsEndInTheirFailure) {
  AdvertService::Reset();
  int failedHere = 0;
  Ask(AdvertManager::REWARD_GOODS_LACK);
  // The closed callback may be left null when the request ends in failure. The count is read after
  // the drain, so the failure has frames in which to arrive.
  adverts().ShowInterstitialAD(AdvertManager::INTERSTITIAL_STAGE_CLEAR, nullptr, [&] { ++failedHere; });
  Drain();
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(failedHere, 1);
  EXPECT_FALSE(CoverUp());
}

}  // namespace
