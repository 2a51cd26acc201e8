/*
 * Exercises the plain singleton, the scene-object singletons and the show, hide and depth helpers
 * built on behaviours. A scene singleton registers itself when its component is added, wakes, and
 * calls Term when it is released or destroyed. Instance() makes a missing manager on a new object,
 * while singletonInstance() just reports the registered one, so the tests use the latter to look
 * without creating. Destruction can be immediate or wait for the end of the frame, and many checks
 * depend on which of the two has happened.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/framework/DisplayBehaviour.h"
#include "game/framework/EngineThread.h"
#include "game/framework/SceneSingletonForSceneObject.h"
#include "game/framework/Singleton.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/framework/TransformBehaviour.h"
#include "game/framework/support/GameTestSupport.h"

namespace {

using namespace Vellmora;

struct Counter : Singleton<Counter> {
  int value = 7;
};

class Manager : public SingletonForSceneObject<Manager> {
 public:
  // Runs the base first and then records cachedTransform(), which shows that the transform is
  // already cached by the time an override does its work.
  void VellmoraAwake() override {
    SingletonForSceneObject<Manager>::VellmoraAwake();
    ++awakes;
    transformAtAwake = cachedTransform();
  }
  void Term() override { ++terms; }
  // Static because the count is read after the object is gone. awakes is per object, which tells a
  // registered manager from a copy that did not wake.
  static inline int terms = 0;
  int awakes = 0;
  engine::Transform* transformAtAwake = nullptr;
};

class Screen : public SceneSingletonForSceneObject<Screen> {};

class Display : public DisplayBehaviour {
 public:
  void VellmoraAwake() override { ++awakes; }
  void VellmoraOnDestroy() override { ++destroys; }
  static inline int awakes = 0;
  static inline int destroys = 0;
};

class Depth : public TransformBehaviour {};

// The counters are static and survive a test, so they start from zero here.
class SingletonTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Manager::terms = 0;
    Display::awakes = 0;
    Display::destroys = 0;
  }
};

TEST(PlainSingletonTest, FirstReadFindsAnObjectAndNewInstanceReplacesIt) {
  Counter& first = Counter::Instance();
  first.value = 42;
  // Drops the shared object, so the next Instance() call has to provide a fresh one with the
  // default value 7.
  first.NewInstance();
  Counter& second = Counter::Instance();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(second.value, 7);
  // The replaced object is no longer shared but stays valid for whoever kept it.
  EXPECT_EQ(first.value, 42);
}

TEST_F(SingletonTest, InstanceMakesAnAwakeManagerOnANewObject) {
  // Also confirms that no manager was left registered by an earlier test, which the creation
  // checks below rely on.
  EXPECT_EQ(Manager::singletonInstance(), nullptr);
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->awakes, 1);
  EXPECT_EQ(m->gameObject()->name(), "");
  EXPECT_EQ(m->transformAtAwake, m->transform());
  EXPECT_EQ(m->cachedTransform(), m->transform());
  EXPECT_EQ(Manager::Instance(), m);
}

TEST_F(SingletonTest, SecondComponentStaysUnregisteredAndNeverWakes) {
  Manager* first = engine::GameObject::Create("first")->AddComponent<Manager>();
  Manager* second = engine::GameObject::Create("second")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(second->awakes, 0);
  // The transform is cached on waking, so a component that never woke has none.
  EXPECT_EQ(second->cachedTransform(), nullptr);
}

TEST_F(SingletonTest, DestroyingTheRegisteredObjectTermsOnceAndTheNextReadMakesANewOne) {
  Manager* first = Manager::Instance();
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(Manager::terms, 1);
  EXPECT_EQ(Manager::singletonInstance(), nullptr);
  // Lets the frame finish the destruction, so the checks below also cover a late second Term.
  Frames(1);
  Manager* again = Manager::Instance();
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(again->awakes, 1);
  EXPECT_EQ(Manager::terms, 1);
}

TEST_F(SingletonTest, DestroyingAnUnregisteredCopyReleasesTheRegisteredOne) {
  Manager* first = engine::GameObject::Create("first")->AddComponent<Manager>();
  // Held as a handle because the object is gone by the time it is checked.
  engine::Ref<engine::GameObject> firstObject = first->gameObject();
  Manager* second = engine::GameObject::Create("second")->AddComponent<Manager>();
  // Even an unregistered copy clears the registration when destroyed. Term runs once for the pair,
  // and the first object follows at the end of the frame.
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Manager::terms, 1);
  EXPECT_EQ(Manager::singletonInstance(), nullptr);
  Frames(1);
  EXPECT_FALSE(firstObject);
}

TEST_F(SingletonTest, ReleaseDestroysTheWholeObjectAtTheEndOfTheFrame) {
  Manager* m = Manager::Instance();
  engine::Ref<engine::GameObject> go = m->gameObject();
  // Term and the unregistering happen at once; just the destruction of the object waits.
  m->Release();
  EXPECT_EQ(Manager::terms, 1);
  EXPECT_EQ(Manager::singletonInstance(), nullptr);
  // A successor made before the old object is gone survives its destruction.
  Manager* next = Manager::Instance();
  Frames(1);
  EXPECT_FALSE(go);
  // Unlike a copy that is destroyed directly, a released manager no longer touches the
  // registration, nor does it run Term a second time.
  EXPECT_EQ(Manager::singletonInstance(), next);
  EXPECT_EQ(Manager::terms, 1);
}

TEST_F(SingletonTest, AssigningTheInstanceChangesNothing) {
  Manager* m = Manager::Instance();
  Manager* other = engine::GameObject::Create("other")->AddComponent<Manager>();
  // Neither another live manager nor null replaces the registered one.
  Manager::set_Instance(other);
  Manager::set_Instance(nullptr);
  EXPECT_EQ(Manager::Instance(), m);
}

TEST_F(SingletonTest, SceneLoadReleasesEveryManagerButTheMainThreadQueue) {
  engine::SceneManager::RegisterScene("A", [](engine::Scene&) {
    engine::GameObject::Create("placed")->AddComponent<Manager>();
    // Makes the queue while scene A is being built, so it is present when scene B replaces A.
    EngineThread::Instance();
  });
  engine::SceneManager::RegisterScene("B", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("A");
  // LoadScene has already run the scene's builder when it returns, so no frame is needed.
  ASSERT_NE(Manager::singletonInstance(), nullptr);
  EngineThread* queue = EngineThread::singletonInstance();
  ASSERT_NE(queue, nullptr);
  engine::SceneManager::LoadScene("B");
  EXPECT_EQ(Manager::terms, 1);
  EXPECT_EQ(Manager::singletonInstance(), nullptr);
  EXPECT_EQ(EngineThread::singletonInstance(), queue);
}

TEST_F(SingletonTest, ScreenShowAndHideFollowTheObject) {
  Screen* s = engine::GameObject::Create("screen")->AddComponent<Screen>();
  s->Hide();
  EXPECT_FALSE(s->IsShowSelf());
  s->Show();
  EXPECT_TRUE(s->IsShowInHierachy());
  engine::DestroyImmediate(s->gameObject());
  // Memory lives until the end of the frame; the calls must see the object as gone.
  s->Show();
  EXPECT_FALSE(s->IsShowInHierachy());
  EXPECT_FALSE(s->IsShowSelf());
}

TEST_F(SingletonTest, ActiveChildUnderInactiveParentIsShownSelfButNotInHierarchy) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  Display* child = engine::GameObject::Create("child", parent->transform())->AddComponent<Display>();
  parent->SetActive(false);
  // The child's own flag is untouched by the parent; only the hierarchy check takes the parent
  // into account.
  EXPECT_TRUE(child->IsShowSelf());
  EXPECT_FALSE(child->IsShowInHierachy());
}

TEST_F(SingletonTest, DisplayBehaviourTurnsCreationAndDestructionIntoItsOwnCalls) {
  Display* d = engine::GameObject::Create("d")->AddComponent<Display>();
  EXPECT_EQ(Display::awakes, 1);
  engine::DestroyImmediate(d->gameObject());
  // Counted without stepping a frame, since DestroyImmediate delivers the destroy call before it
  // returns.
  EXPECT_EQ(Display::destroys, 1);
  d->Show();  // the object is gone: nothing happens
  EXPECT_FALSE(d->IsShowInHierachy());
}

TEST_F(SingletonTest, SetZKeepsXAndYAndSetLocalZSetsTheLocalDepth) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->transform()->set_position({0.0f, 0.0f, 10.0f});
  Depth* d = engine::GameObject::Create("d", parent->transform())->AddComponent<Depth>();
  d->transform()->set_localPosition({5.0f, -7.0f, 1.0f});
  // The parent's depth of 10 separates the two setters: this one reaches world depth 3 by moving
  // the local depth from 1 to -7, whereas SetLocalZ writes the local value directly.
  d->SetZ(3);
  EXPECT_EQ(d->transform()->position(), (engine::Vector3{5.0f, -7.0f, 3.0f}));
  d->SetLocalZ(2.5f);
  EXPECT_EQ(d->transform()->localPosition(), (engine::Vector3{5.0f, -7.0f, 2.5f}));
  EXPECT_EQ(d->cachedTransform(), d->transform());
}

}  // namespace
