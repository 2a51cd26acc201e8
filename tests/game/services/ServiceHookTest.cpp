#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/framework/support/RecordingAnalyticsKit.h"
#include "game/services/AdvertService.h"
#include "game/services/AnalyticsKit.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/NativeDialog.h"

namespace {

using Vellmora::AdvertService;
using Vellmora::AnalyticsKit;
using Vellmora::NativeDialog;

class CountingAdverts : public AdvertService {
 public:
  int shown = 0;
  void ShowRewarded(int32_t, Callback onReward_, Callback) override {
    ++shown;
    if (onReward_) onReward_();
  }
  void ShowInterstitial(int32_t, Callback onClose_) override {
    ++shown;
    if (onClose_) onClose_();
  }
};

class NoDialog : public NativeDialog {
 public:
  bool Show(const std::string&, const std::string&, const std::vector<std::string>&,
            std::function<void(int)>) override {
    return false;
  }
};

// Every replaceable service follows one rule: Set installs, Reset takes it
// back, and each interface has its own slot.
TEST(ServiceHook, EachServiceIsSetAndTakenBackOnItsOwn) {
  CountingAdverts adverts;
  NoDialog dialog;
  gametest::RecordingAnalyticsKit analytics;
  ASSERT_EQ(AdvertService::Current(), nullptr);
  ASSERT_EQ(NativeDialog::Current(), nullptr);
  ASSERT_EQ(AnalyticsKit::Current(), nullptr);

  AdvertService::Set(&adverts);
  NativeDialog::Set(&dialog);
  AnalyticsKit::Set(&analytics);
  EXPECT_EQ(AdvertService::Current(), &adverts);
  EXPECT_EQ(NativeDialog::Current(), &dialog);
  EXPECT_EQ(AnalyticsKit::Current(), &analytics);

  NativeDialog::Reset();
  EXPECT_EQ(NativeDialog::Current(), nullptr);
  EXPECT_EQ(AdvertService::Current(), &adverts);
  EXPECT_EQ(AnalyticsKit::Current(), &analytics);
  AdvertService::Reset();
  AnalyticsKit::Reset();
  EXPECT_EQ(AdvertService::Current(), nullptr);
  EXPECT_EQ(AnalyticsKit::Current(), nullptr);
}

TEST(ServiceHook, CallersReachTheServiceSetAndFallBackWithoutOne) {
  CountingAdverts adverts;
  gametest::RecordingAnalyticsKit analytics;
  int rewarded = 0, unrewarded = 0, closed = 0;
  const auto showBoth = [&] {
    AdvertService::Rewarded(
        1, [&] { ++rewarded; }, [&] { ++unrewarded; });
    AdvertService::Interstitial(0, [&] { ++closed; });
    Vellmora::AnalyticsManager::AnalyticsLogEvent("Game", "auto_skill", "auto_O");
  };
  showBoth();  // none set: no reward, the interstitial ends at once, the event goes nowhere
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(unrewarded, 1);
  EXPECT_EQ(closed, 1);

  AdvertService::Set(&adverts);
  AnalyticsKit::Set(&analytics);
  showBoth();
  AnalyticsKit::Reset();
  AdvertService::Reset();
  EXPECT_EQ(adverts.shown, 2);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(analytics.events.size(), 1u);
}

}  // namespace
