/*
 * Exercises a service that counts registered timers down and carries them across background time
 * and restarts. While the game runs, a one-second tick lowers the timers; while it is away or
 * closed, the wall clock tells how much to take off. Changes mark the list as unsaved and it is
 * written once in the next frame, together with earlier changes of the same frame. The fixture
 * supplies a store in a fresh folder and a wall clock moved by hand, and the first call to
 * Timers() in a run is what restores saved timers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/SystemClock.h"
#include "game/framework/TimerManager.h"
#include "game/save/LocalDataManager.h"
#include "game/save/LocalStoreFixture.h"
#include "game/save/nrbf/NrbfDateTime.h"
#include "game/save/nrbf/NrbfList.h"
#include "game/save/nrbf/NrbfTimerItem.h"

namespace {

using Vellmora::TimerManager;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kStartClock = 1.8e9;  // a wall-clock time in 2027
const std::string kListFile = "SerializableList`1";

// The timer service on a wall clock the test moves; the store in a fresh folder.
class TimerManagerTest : public savetest::LocalStoreFixture {
 protected:
  void SetUp() override {
    LocalStoreFixture::SetUp();
    engine::SystemClock::Reset();
    // The source returns a constant, so the tests move the wall clock themselves with Advance.
    engine::SystemClock::SetSource([] { return kStartClock; });
  }
  void TearDown() override {
    // Goes first so that whatever the base still does on shutdown reads the test's clock.
    LocalStoreFixture::TearDown();
    engine::SystemClock::Reset();
  }

  static TimerManager& Timers() { return *TimerManager::Instance(); }
  // Counts the writes of the timer list alone, leaving out other files the store writes.
  int ListWrites() const {
    return static_cast<int>(std::count(writes.begin(), writes.end(), DataFile(kListFile)));
  }
  // Adding 0.5 rounds to the nearest frame count: 3.1 s at 60 frames a second is 186 frames.
  void Seconds(double s, double dt = kFrame) { Frames(static_cast<int>(s / dt + 0.5), dt); }
  // Shuts the game down as on quit and starts it again after s seconds on the wall clock.
  void Relaunch(double s) {
    // The order matters: the old run must end before the clock moves, and the service must start
    // after it, or the time away would not be taken off.
    Restart();
    engine::SystemClock::Advance(s);
    Timers();
  }
};

TEST_F(TimerManagerTest, RegistrationRefusesNegativeAndDuplicateIds) {
  Timers().Regist(-1, 5.0f);
  EXPECT_FALSE(Timers().IsUse(-1));
  ASSERT_EQ(log().errors.size(), 1u);
  EXPECT_EQ(log().errors[0], "nID_ 파라미터를 음수로 세팅할 수 없습니다.");

  Timers().Regist(10, 30.0f);
  Timers().Regist(10, 60.0f);
  ASSERT_EQ(log().errors.size(), 2u);
  EXPECT_EQ(log().errors[1], "10는 이미 사용하고 있는 id입니다. 다른 id를 설정해주세요.");
  // The refused duplicate leaves the first registration's time as it was.
  EXPECT_FLOAT_EQ(Timers().GetRemainSeconds(10), 30.0f);
}

TEST_F(TimerManagerTest, UnregisteredIdsReadZeroAndChangeNothing) {
  // Lets writes from starting up finish, so they do not count against the calls below.
  Frames(2);
  const int before = ListWrites();
  EXPECT_EQ(Timers().GetRemainSeconds(7), 0.0f);
  Timers().Modify(7, 100.0f);
  Timers().Unregist(7);
  Frames(2);
  EXPECT_FALSE(Timers().IsUse(7));
  EXPECT_EQ(ListWrites(), before);
  EXPECT_TRUE(log().errors.empty());
}

TEST_F(TimerManagerTest, CountdownRunsBelowZeroAndStaysRegistered) {
  Timers().Regist(3, 3.0f);
  // Each tick ends on the first frame past its second.
  Seconds(3.1);
  EXPECT_NEAR(Timers().GetRemainSeconds(3), 0.0f, 0.1f);
  Seconds(2.0);
  // There is no stop at zero: about 5.1 s into a 3 s timer, some -2 s remain.
  EXPECT_NEAR(Timers().GetRemainSeconds(3), -2.0f, 0.1f);
  EXPECT_TRUE(Timers().IsUse(3));
}

TEST_F(TimerManagerTest, LastUnregisterStopsTheTickAndTheNextRegistLosesNoInterval) {
  Timers().Regist(1, 10.0f);
  EXPECT_TRUE(Timers().isTicking());
  Timers().Unregist(1);
  EXPECT_FALSE(Timers().isTicking());
  EXPECT_EQ(Timers().poolSize(), 1u);
  Timers().Regist(2, 10.0f);
  EXPECT_TRUE(Timers().isTicking());
  // Starting the tick takes nothing off the new timer, unlike the restart on focus return, which
  // takes one second at once.
  EXPECT_FLOAT_EQ(Timers().GetRemainSeconds(2), 10.0f);
  EXPECT_EQ(Timers().poolSize(), 0u);  // the released record is used again
}

TEST_F(TimerManagerTest, TimeInTheBackgroundIsTakenOffAtFocusReturn) {
  Timers().Regist(10, 300.0f);
  Frames(1);
  Timers().OnApplicationExecute(false);
  EXPECT_FALSE(Timers().isTicking());
  engine::SystemClock::Advance(100.0);
  Timers().OnApplicationExecute(true);
  // The time away plus the interval the restarted tick takes at once.
  EXPECT_NEAR(Timers().GetRemainSeconds(10), 199.0f, 0.01f);
  EXPECT_TRUE(Timers().isTicking());
}

TEST_F(TimerManagerTest, AClockSetBackGivesNoTime) {
  Timers().Regist(10, 300.0f);
  Timers().OnApplicationExecute(false);
  // A negative absence counts as zero. Just the restarted tick's second comes off, so 300 becomes
  // 299 and not 5299.
  engine::SystemClock::Advance(-5000.0);
  Timers().OnApplicationExecute(true);
  EXPECT_NEAR(Timers().GetRemainSeconds(10), 299.0f, 0.01f);
}

TEST_F(TimerManagerTest, ChangesOfOneFrameAreWrittenOnceInTheNext) {
  Frames(1);
  const int before = ListWrites();
  Timers().Regist(1, 50.0f);
  Timers().Modify(1, 40.0f);
  Timers().Modify(1, 30.0f);
  Timers().Regist(2, 20.0f);
  EXPECT_EQ(ListWrites(), before);
  // The save is pending: four changes have been made and nothing is written yet.
  EXPECT_TRUE(Timers().isSaving());
  Frames(1);
  EXPECT_EQ(ListWrites(), before + 1);
  Frames(3);
  EXPECT_EQ(ListWrites(), before + 1);
  std::optional<Vellmora::NrbfList<Vellmora::NrbfTimerItem>> list;
  ASSERT_TRUE(data().Open(list));
  ASSERT_EQ(list->items.size(), 2u);
  // The single write holds the state after the last change, so 50 and 40 never reach the file.
  EXPECT_FLOAT_EQ(list->items[0].remainSeconds, 30.0f);
}

TEST_F(TimerManagerTest, PauseThenFocusLossSavesOnce) {
  Timers().Regist(1, 50.0f);
  Frames(1);
  const int before = ListWrites();
  Timers().OnApplicationPause(true);
  // Leaving the game can raise both events, and the second finds the timers already saved.
  Timers().OnApplicationFocus(false);
  EXPECT_EQ(ListWrites(), before + 1);
}

TEST_F(TimerManagerTest, EqualSavedIdsRestoreAsTheFirst) {
  Vellmora::NrbfList<Vellmora::NrbfTimerItem> list;
  list.items = {{5, 100.0f}, {5, 900.0f}, {6, 50.0f}};
  list.capacity = 4;
  list.version = 3;
  data().Write(list);
  Vellmora::NrbfDateTime time;
  time.ticks = TimerManager::UnixSecondsToTicks(kStartClock - 10.0);
  // List and save time must both be in the store before the first Timers() call, which reads them.
  // The save time lies 10 s back, so 100 becomes 90 and 50 becomes 40, and the second entry for id
  // 5 is dropped.
  data().Write(time);
  EXPECT_TRUE(Timers().isReady());
  EXPECT_NEAR(Timers().GetRemainSeconds(5), 90.0f, 0.01f);
  EXPECT_NEAR(Timers().GetRemainSeconds(6), 40.0f, 0.01f);
}

TEST_F(TimerManagerTest, NothingSavedIsNoErrorAndStillReady) {
  EXPECT_TRUE(Timers().isReady());
  EXPECT_FALSE(Timers().isTicking());
  EXPECT_TRUE(log().errors.empty());
}

TEST_F(TimerManagerTest, ACountdownRunsOnWhileTheGameIsClosed) {
  Timers().Regist(10, 3600.0f);
  Seconds(10.0);
  Relaunch(1800.0);
  EXPECT_TRUE(Timers().isReady());
  // 3600 - 10 - 1800 leaves 1790 s. The tolerance allows for a second that was under way but not
  // yet ticked off.
  EXPECT_NEAR(Timers().GetRemainSeconds(10), 3600.0f - 10.0f - 1800.0f, 1.1f);
  EXPECT_TRUE(Timers().isTicking());
}

TEST_F(TimerManagerTest, ACrashAfterRestoringLosesNoCountdown) {
  Timers().Regist(10, 3600.0f);
  Frames(1);
  Relaunch(600.0);
  ASSERT_TRUE(Timers().IsUse(10));
  // Killed before anything saved again: the store still holds the countdown.
  EXPECT_TRUE(std::filesystem::exists(DataFile(kListFile)));
  // With every write failing, the restart below cannot save on its way out, just as if the process
  // had been killed.
  data().SetFileWriter([](const std::string&, std::span<const std::uint8_t>, std::string* e) {
    *e = "killed";
    return false;
  });
  Restart();
  data().SetFileWriter(nullptr);
  engine::SystemClock::Advance(400.0);
  // Both absences have to come off, 600 s and then 400 s, although nothing could be saved in
  // between.
  EXPECT_NEAR(Timers().GetRemainSeconds(10), 3600.0f - 1000.0f, 1.1f);
}

TEST_F(TimerManagerTest, TheTickKeepsUpWithGameTimeOnUnevenFrames) {
  Timers().Regist(10, 600.0f);
  // A wait of one second ends on the first frame past it: 1.05 s at this step.
  Seconds(600.0, 0.07);
  EXPECT_NEAR(Timers().GetRemainSeconds(10), 0.0f, 1.1f);
}

TEST_F(TimerManagerTest, SaveTimeTicksMatchTheStoredDate) {
  // 2026-12-22T23:04:05.678Z as the platform writes it.
  const double seconds = TimerManager::TicksToUnixSeconds(639335774456780000);
  EXPECT_NEAR(seconds, 1797980645.678, 1e-3);
  // Doubles of this size lie 128 ticks apart, so an exact match cannot be asked for; 1000 ticks
  // are 0.1 ms.
  EXPECT_NEAR(static_cast<double>(TimerManager::UnixSecondsToTicks(seconds)), 639335774456780000.0, 1000.0);
}

}  // namespace
