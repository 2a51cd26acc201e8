/*
 * Checks the global slots through which the game reaches its replaceable services. A test sets a
 * stub, looks at Current() or makes a call through AnalyticsManager, then resets the slot. The
 * slots hold plain addresses of locals and outlast a single test, so each test has to empty what
 * it filled before it returns.
 */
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

// Does nothing and drops the callbacks it is given; the test needs only its address, to compare
// with Current().
class CountingAdverts : public AdvertService {
 public:
  void Initialize(std::function<void()>) override {}
  void Load(E_Kind, const std::string&, Listener) override {}
  bool IsLoaded(const std::string&) const override { return false; }
  void Show(const std::string&) override {}
  void ShowBanner(const std::string&, int32_t) override {}
  void HideBanner(const std::string&) override {}
};

// Answers false and never calls the callback. Like the advert stub, it serves only as an address.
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
  // The slots must start empty, so this also fails when an earlier test in the same process left a
  // service set.
  ASSERT_EQ(AdvertService::Current(), nullptr);
  ASSERT_EQ(NativeDialog::Current(), nullptr);
  ASSERT_EQ(AnalyticsKit::Current(), nullptr);

  AdvertService::Set(&adverts);
  NativeDialog::Set(&dialog);
  AnalyticsKit::Set(&analytics);
  EXPECT_EQ(AdvertService::Current(), &adverts);
  EXPECT_EQ(NativeDialog::Current(), &dialog);
  EXPECT_EQ(AnalyticsKit::Current(), &analytics);

  // Only one slot is emptied at first, while the others are full, which would expose storage
  // shared between the interfaces.
  NativeDialog::Reset();
  EXPECT_EQ(NativeDialog::Current(), nullptr);
  EXPECT_EQ(AdvertService::Current(), &adverts);
  EXPECT_EQ(AnalyticsKit::Current(), &analytics);
  AdvertService::Reset();
  AnalyticsKit::Reset();
  EXPECT_EQ(AdvertService::Current(), nullptr);
  EXPECT_EQ(AnalyticsKit::Current(), nullptr);
}

// (What the advert callers meet with and without an SDK is AdvertManagerTest's.)
TEST(ServiceHook, AnalyticsCallsReachTheKitSetAndGoNowhereWithoutOne) {
  gametest::RecordingAnalyticsKit analytics;
  Vellmora::AnalyticsManager::AnalyticsLogEvent("Game", "auto_skill", "auto_O");  // none set
  AnalyticsKit::Set(&analytics);
  Vellmora::AnalyticsManager::AnalyticsLogEvent("Game", "auto_skill", "auto_O");
  AnalyticsKit::Reset();
  // One event and not two: the call made with no kit set is dropped, not kept for the kit that
  // comes later.
  EXPECT_EQ(analytics.events.size(), 1u);
}

}  // namespace
