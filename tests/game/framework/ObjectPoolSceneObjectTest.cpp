/*
 * Exercises a pool of scene components that reuses released elements before it builds new ones,
 * bare or from a template. The pool keeps two static lists, available and use: Get moves an
 * element from the first to the second, and Release and ReleaseAll move it back. Entries are Item
 * handles, which read as null once their object is destroyed, so a dead entry can stay in a list
 * until Get passes over it. Clear and Remove drop entries without touching the objects, while
 * DestroyAll destroys the objects and leaves the entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/framework/ObjectPoolSceneObject.h"
#include "game/framework/support/GameTestSupport.h"
#include "game/framework/support/LogCapture.h"

namespace {

using Vellmora::ObjectPoolSceneObject;

class Shard : public engine::Behaviour {
 public:
  int hits = 0;
};
using Pool = ObjectPoolSceneObject<Shard>;
using Item = Pool::Item;

// The lists are static and outlast a test, so the pool is cleared on both sides of each one; an
// entry left behind would otherwise be handed out by the next test's first Get.
class ObjectPoolSceneObjectTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Pool::Instance().Clear();
  }
  void TearDown() override {
    Pool::Instance().Clear();
    GameFixture::TearDown();
  }
  Pool& pool() { return Pool::Instance(); }

  // A shard template: a named root with a child and its settings.
  static engine::Template ShardTemplate() {
    // A template is a callable that furnishes the root it is given. The name, the child and hits =
    // 5 all differ from a bare object's values, so either origin can be told from the result.
    return [](engine::GameObject& root) {
      root.set_name("Shard");
      engine::GameObject::Create("Glow", root.transform());
      root.AddComponent<Shard>()->hits = 5;
    };
  }
  // The two iterators select the vector's range constructor, which turns each raw pointer into an
  // Item so that whole lists can be compared.
  static std::vector<Item> Items(std::initializer_list<Shard*> shards) {
    return {shards.begin(), shards.end()};
  }
};

TEST_F(ObjectPoolSceneObjectTest, AnEmptyPoolMakesABareObjectOrACopyOfTheTemplate) {
  Shard* bare = pool().Get();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->gameObject()->name(), "");
  EXPECT_EQ(bare->gameObject()->childCount(), 0u);
  EXPECT_EQ(bare->hits, 0);

  const engine::Template tmpl = ShardTemplate();
  Shard* copy = pool().Get(tmpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->gameObject()->name(), "Shard");
  EXPECT_EQ(copy->gameObject()->childCount(), 1u);
  EXPECT_EQ(copy->hits, 5);
  EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
  EXPECT_EQ(Pool::use(), Items({bare, copy}));
}

TEST_F(ObjectPoolSceneObjectTest, AReleasedElementComesBackBeforeAnythingIsMade) {
  const engine::Template tmpl = ShardTemplate();
  Shard* first = pool().Get(tmpl);
  pool().Release(first);
  // The element is already free here. A second entry would let two later Get calls hand the same
  // object to two callers.
  pool().Release(first);
  EXPECT_EQ(Pool::available(), Items({first}));
  EXPECT_TRUE(Pool::use().empty());
  EXPECT_EQ(pool().Get(tmpl), first);
  EXPECT_TRUE(Pool::available().empty());
}

TEST_F(ObjectPoolSceneObjectTest, ADestroyedFreeElementIsSkipped) {
  struct Case {
    const char* name;
    bool secondFree;    // a live element waits behind the destroyed one
    bool withTemplate;  // the caller asks with a template
    bool expectSecond;  // gets the live one
    // Read just for rows where expectSecond is false.
    bool expectBare;    // otherwise a new object, bare or a template copy
  };
  const Case cases[] = {
      {"next free element", true, false, true, false},
      {"next free element, template ignored", true, true, true, false},
      {"nothing else free", false, false, false, true},
      // The search starts over as a plain Get, so even a templated call gets a bare object.
      {"nothing else free, templated call", false, true, false, true},
  };
  const engine::Template tmpl = ShardTemplate();
  for (const Case& c : cases) {
    pool().Clear();
    Shard* doomed = pool().Get(tmpl);
    Shard* second = c.secondFree ? pool().Get(tmpl) : nullptr;
    // Get takes from the front, so doomed has to be released first to stand ahead of second.
    pool().Release(doomed);
    if (second != nullptr) pool().Release(second);
    // The handle in the free list turns null at once, but its entry stays in place for Get to
    // find.
    engine::DestroyImmediate(doomed->gameObject());

    Shard* got = c.withTemplate ? pool().Get(tmpl) : pool().Get();
    ASSERT_NE(got, nullptr) << c.name;
    if (c.expectSecond) {
      EXPECT_EQ(got, second) << c.name;
    } else {
      EXPECT_EQ(got->gameObject()->name(), c.expectBare ? "" : "Shard") << c.name;
    }
    // Passing over the dead entry also removes it, so a later Get does not meet it again.
    EXPECT_TRUE(Pool::available().empty()) << c.name;
    EXPECT_EQ(Pool::use().size(), 1u) << c.name;
    EXPECT_EQ(Pool::use().back().get(), got) << c.name;
  }
}

TEST_F(ObjectPoolSceneObjectTest, ReleaseAllFreesEveryHandedOutElement) {
  Shard* a = pool().Get();
  Shard* b = pool().Get();
  Shard* c = pool().Get();
  pool().ReleaseAll();
  EXPECT_EQ(Pool::available(), Items({a, b, c}));
  EXPECT_TRUE(Pool::use().empty());

  // A handed-out element destroyed meanwhile is released as a dead entry, which Get skips.
  Shard* x = pool().Get();  // a
  Shard* y = pool().Get();  // b
  engine::DestroyImmediate(x->gameObject());
  pool().ReleaseAll();
  EXPECT_TRUE(Pool::use().empty());
  // The two Get calls left {c} free. ReleaseAll then appends the handed-out entries in order, the
  // dead x before y, which gives {c, null, b}.
  ASSERT_EQ(Pool::available().size(), 3u);
  EXPECT_EQ(Pool::available()[0].get(), c);
  EXPECT_EQ(Pool::available()[1], nullptr);
  EXPECT_EQ(Pool::available()[2].get(), y);
  EXPECT_EQ(pool().Get(), c);
  EXPECT_EQ(pool().Get(), y);
}

TEST_F(ObjectPoolSceneObjectTest, ClearAndRemoveForgetWithoutDestroying) {
  Shard* a = pool().Get();
  Shard* b = pool().Get();
  pool().Release(a);
  pool().Remove(b);
  EXPECT_EQ(Pool::available(), Items({a}));
  EXPECT_TRUE(Pool::use().empty());
  pool().Remove(a);
  EXPECT_TRUE(Pool::available().empty());
  // Both a and b are forgotten by now, so this makes a third object and gives Clear a handed-out
  // entry to drop.
  pool().Get();
  const Item aRef(a), bRef(b);
  pool().Clear();
  EXPECT_TRUE(Pool::available().empty());
  EXPECT_TRUE(Pool::use().empty());
  // A deferred destroy would take effect at the end of a frame, so one has to pass before the
  // handles prove the objects survived.
  Frames(1);
  EXPECT_TRUE(aRef);
  EXPECT_TRUE(bRef);
}

TEST_F(ObjectPoolSceneObjectTest, DestroyAllDestroysAtTheFrameEndAndKeepsTheEntries) {
  const engine::Template tmpl = ShardTemplate();
  Shard* used = pool().Get(tmpl);
  Shard* freed = pool().Get(tmpl);
  Shard* gone = pool().Get(tmpl);
  pool().Release(freed);
  // Leaves a dead entry in the handed-out list, which DestroyAll has to get past.
  engine::DestroyImmediate(gone->gameObject());
  const Item usedRef(used), freedRef(freed);
  pool().DestroyAll();
  EXPECT_TRUE(usedRef);  // destruction waits for the frame's end
  Frames(1);
  EXPECT_FALSE(usedRef);
  EXPECT_FALSE(freedRef);
  // used and gone still have their entries here, and freed has its entry in the free list, though
  // all three objects are destroyed.
  EXPECT_EQ(Pool::use().size(), 2u);
  EXPECT_EQ(Pool::available().size(), 1u);
  EXPECT_EQ(Pool::available()[0], nullptr);

  Shard* fresh = pool().Get(tmpl);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(Pool::available().empty());
}

TEST_F(ObjectPoolSceneObjectTest, ATemplateWithoutTheComponentGivesNothing) {
  gametest::LogCapture log;
  const engine::Template empty = [](engine::GameObject& root) { root.set_name("NoShard"); };
  // An object without a Shard is of no use to the pool: Get logs one error, returns null and
  // records nothing as handed out.
  EXPECT_EQ(pool().Get(empty), nullptr);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(Pool::use().empty());
}

}  // namespace
