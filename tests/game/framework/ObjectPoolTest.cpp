/*
 * Exercises the pool for plain objects, which holds raw pointers in two static lists, available
 * and use. Get takes the front of the free list or makes an object, and Release appends to the
 * free list, refusing a second entry for the same pointer. Clear and Remove only forget pointers,
 * so an object outlives its entry. The last test releases from several threads at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "game/framework/ObjectPool.h"

namespace {

using Vellmora::ObjectPool;

struct Buffer {
  std::vector<int> values;
};
using Pool = ObjectPool<Buffer>;

class ObjectPoolTest : public ::testing::Test {
 protected:
  // The lists belong to the type and not to a test, so leftovers would change which object the
  // first Get returns.
  void SetUp() override { Pool::Instance().Clear(); }
  void TearDown() override { Pool::Instance().Clear(); }
  Pool& pool() { return Pool::Instance(); }
};

TEST_F(ObjectPoolTest, AnEmptyPoolMakesAnObjectAndAReleasedOneComesBack) {
  Buffer* first = pool().Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Pool::use(), (std::vector<Buffer*>{first}));
  first->values.push_back(3);
  pool().Release(first);
  EXPECT_TRUE(Pool::use().empty());
  EXPECT_EQ(Pool::available(), (std::vector<Buffer*>{first}));
  Buffer* again = pool().Get();
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->values, (std::vector<int>{3}));  // handed back as it was left
  // The one known element is in use again, so this call has to make another.
  EXPECT_NE(pool().Get(), first);
}

TEST_F(ObjectPoolTest, ReleasingTwiceLeavesOneEntry) {
  Buffer* a = pool().Get();
  Buffer* b = pool().Get();
  pool().Release(a);
  pool().Release(a);
  EXPECT_EQ(Pool::available(), (std::vector<Buffer*>{a}));
  EXPECT_EQ(Pool::use(), (std::vector<Buffer*>{b}));
}

TEST_F(ObjectPoolTest, NullEntriesAreSkipped) {
  // A null release must not reach a caller: the next Get still returns a real object and no null
  // is left in the free list.
  pool().Release(nullptr);
  Buffer* made = pool().Get();
  EXPECT_NE(made, nullptr);
  EXPECT_TRUE(Pool::available().empty());
  EXPECT_EQ(Pool::use(), (std::vector<Buffer*>{made}));
}

TEST_F(ObjectPoolTest, ReleaseAllFreesEveryHandedOutElementInOrder) {
  Buffer* a = pool().Get();
  Buffer* b = pool().Get();
  Buffer* c = pool().Get();
  // Freed ahead of the others, so b leads the free list and a and c follow in the order they were
  // handed out.
  pool().Release(b);
  pool().ReleaseAll();
  EXPECT_EQ(Pool::available(), (std::vector<Buffer*>{b, a, c}));
  EXPECT_TRUE(Pool::use().empty());
  EXPECT_EQ(pool().Get(), b);
}

TEST_F(ObjectPoolTest, ClearAndRemoveOnlyForget) {
  Buffer* a = pool().Get();
  Buffer* b = pool().Get();
  pool().Release(a);
  struct Case {
    Buffer* item;
    std::vector<Buffer*> available;
    std::vector<Buffer*> use;
  };
  // Removing takes the free entry first, then the handed-out one; an unknown item changes nothing.
  Buffer stranger;
  // The rows build on each other from available {a} and use {b}, so their order matters.
  const Case cases[] = {{&stranger, {a}, {b}}, {a, {}, {b}}, {b, {}, {}}};
  for (const Case& c : cases) {
    pool().Remove(c.item);
    EXPECT_EQ(Pool::available(), c.available);
    EXPECT_EQ(Pool::use(), c.use);
  }
  a->values.push_back(1);  // still alive
  // The pool has forgotten a by now, yet Release takes it back, and the next Get moves it to the
  // handed-out list for Clear to drop.
  pool().Release(a);
  pool().Get();
  pool().Clear();
  EXPECT_TRUE(Pool::available().empty());
  EXPECT_TRUE(Pool::use().empty());
  EXPECT_EQ(a->values.size(), 1u);
}

TEST_F(ObjectPoolTest, ListsAreSharedByEveryPoolOfTheType) {
  Buffer* a = pool().Get();
  Pool other;
  other.Release(a);
  EXPECT_EQ(Pool::available(), (std::vector<Buffer*>{a}));
  EXPECT_EQ(other.Get(), a);
}

TEST_F(ObjectPoolTest, ReleaseFromSeveralThreadsKeepsEveryElementOnce) {
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  std::vector<Buffer*> items;
  for (int i = 0; i < kThreads * kEach; ++i) items.push_back(pool().Get());
  pool().Clear();  // releasing from threads must not touch the handed-out list
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Gives each thread its own block of 200: thread 1 releases items 200 to 399.
        Buffer* item = items[static_cast<std::size_t>(t * kEach + i)];
        pool().Release(item);
        // The repeat checks that the duplicate test and the insertion hold together under
        // contention.
        pool().Release(item);
      }
    });
  }
  for (auto& th : threads) th.join();
  std::vector<Buffer*> freed = Pool::available();
  // Threads interleave, so the order of the free list is arbitrary. After sorting, a lost or
  // doubled element among the 800 still shows as a difference.
  std::sort(freed.begin(), freed.end());
  std::sort(items.begin(), items.end());
  EXPECT_EQ(freed, items);
}

}  // namespace
