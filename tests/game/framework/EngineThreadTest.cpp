#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/framework/EngineThread.h"
#include "game/framework/support/GameTestSupport.h"

namespace {

using namespace Vellmora;

class EngineThreadTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    EngineThread::Instance();
  }
};

TEST_F(EngineThreadTest, ActionsQueuedInOneFrameRunOnePerFollowingFrameInOrder) {
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i) EngineThread::AddThread([&ran, i] { ran.push_back(i); });
  EXPECT_TRUE(ran.empty());
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{0}));
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST_F(EngineThreadTest, ParameterQueueRunsBesideThePlainOneAndSkipsEmptyActions) {
  std::vector<std::string> ran;
  EngineThread::AddThread(nullptr);
  EngineThread::AddThread([&] { ran.push_back("plain"); });
  EngineThread::AddThread({{"key", "v1"}}, [&](EngineThread::Hashtable& p) { ran.push_back(p["key"]); });
  EngineThread::AddThread({{"key", "v2"}}, nullptr);
  EngineThread::AddThread({{"key", "v3"}}, [&](EngineThread::Hashtable& p) { ran.push_back(p["key"]); });
  Frames(1);  // the null plain entry and v1
  EXPECT_EQ(ran, (std::vector<std::string>{"v1"}));
  Frames(1);  // "plain" and the null parameter entry
  EXPECT_EQ(ran, (std::vector<std::string>{"v1", "plain"}));
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"v1", "plain", "v3"}));
}

// Several workers feed both queues while the main thread runs frames; every
// action runs exactly once, on the main thread, in each worker's own order.
TEST_F(EngineThreadTest, WorkersOnManyThreadsAreServedOnTheMainThread) {
  constexpr int kWorkers = 6;
  constexpr int kEach = 40;
  const std::thread::id mainId = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kWorkers);
  std::atomic<int> offMain{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kEach; ++i) {
        auto record = [&, w, i] {
          if (std::this_thread::get_id() != mainId) ++offMain;
          seen[static_cast<std::size_t>(w)].push_back(i);
        };
        if (w % 2 == 0) {
          EngineThread::AddThread(record);
        } else {
          EngineThread::AddThread({{"i", std::to_string(i)}}, [record](EngineThread::Hashtable&) { record(); });
        }
      }
    });
  }
  go = true;
  // Half the actions sit in each queue, one of each runs per frame.
  const int frames = kWorkers / 2 * kEach + 50;
  for (int f = 0; f < frames; ++f) Frames(1);
  for (auto& t : workers) t.join();
  Frames(kWorkers * kEach);
  EXPECT_EQ(offMain.load(), 0);
  for (int w = 0; w < kWorkers; ++w) {
    std::vector<int> expected(kEach);
    for (int i = 0; i < kEach; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(seen[static_cast<std::size_t>(w)], expected) << "worker " << w;
  }
}

TEST_F(EngineThreadTest, WorkQueuedBeforeTheQueueExistsWaitsForIt) {
  EngineThread::Instance()->Release();
  Frames(1);
  int ran = 0;
  EngineThread::AddThread([&] { ++ran; });
  Frames(2);
  EXPECT_EQ(ran, 0);
  EngineThread::Instance();
  Frames(1);
  EXPECT_EQ(ran, 1);
}

}  // namespace
