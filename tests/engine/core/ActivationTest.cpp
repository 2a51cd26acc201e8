/*
 * Checks when objects and their components wake, enable and disable as parts of a tree are
 * switched on and off, moved, destroyed or built from a template. An object is active in the
 * hierarchy when it and all its ancestors are switched on, and callbacks follow changes in that
 * combined state, not in the object's own switch. Most tests attach a component that counts its
 * callbacks and then change an ancestor. The last two cover lookups that skip or include inactive
 * objects, and the range of layers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GameObject;

struct Counter : engine::Behaviour {
  int awake = 0, enable = 0, disable = 0;
  void Awake() override { ++awake; }
  void OnEnable() override { ++enable; }
  void OnDisable() override { ++disable; }
};

using CoreActivation = testsupport::RuntimeFixture;

TEST_F(CoreActivation, ChildUnderInactiveParentIsActiveSelfButNotInHierarchy) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  auto* counter = child->AddComponent<Counter>();
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own switch was not touched; its component is disabled because an ancestor went
  // off.
  EXPECT_EQ(counter->disable, 1);
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  // Once when it was added to an active object and once now. Awake, by contrast, runs a single
  // time in a component's life.
  EXPECT_EQ(counter->enable, 2);
  EXPECT_EQ(counter->awake, 1);
}

TEST_F(CoreActivation, CascadeStopsAtAnInactiveChild) {
  GameObject* a = GameObject::Create("a");
  // Switched off before anything is put below it, so the counter added further down has not woken
  // when a comes on.
  a->SetActive(false);
  GameObject* b = GameObject::Create("b", a->transform());
  GameObject* c = GameObject::Create("c", b->transform());
  b->SetActive(false);
  auto* cb = c->AddComponent<Counter>();
  a->SetActive(true);
  EXPECT_EQ(cb->awake, 0);  // b is still off
  b->SetActive(true);
  EXPECT_EQ(cb->awake, 1);
  EXPECT_EQ(cb->enable, 1);
}

TEST_F(CoreActivation, ReparentingUnderInactiveParentDisables) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* mover = GameObject::Create("mover");
  auto* m = mover->AddComponent<Counter>();
  // Moving under an inactive parent has the same effect as being switched off, and moving back to
  // the top level enables the component again without a call to SetActive.
  mover->transform()->SetParent(off->transform(), false);
  EXPECT_FALSE(mover->activeInHierarchy());
  EXPECT_EQ(m->disable, 1);
  mover->transform()->SetParent(nullptr, false);
  EXPECT_TRUE(mover->activeInHierarchy());
  EXPECT_EQ(m->enable, 2);
}

TEST_F(CoreActivation, DeactivatingFromInsideAwakeIsRespected) {
  struct SelfOff : engine::Behaviour {
    void Awake() override { gameObject()->SetActive(false); }
  };
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent->transform());
  // Added before the counter, so its Awake runs first and switches the object off while the
  // counter is still waiting. The walk has to notice this and leave the counter asleep.
  child->AddComponent<SelfOff>();
  auto* later = child->AddComponent<Counter>();
  parent->SetActive(true);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(later->awake, 0);
}

// A callback that removes an object from the list the walk is going through
// shifts the objects after it; the walk goes over the list again so that none
// of them is left out.
TEST_F(CoreActivation, ChildDestroyedByItsOwnOnEnableLeavesNoSiblingAsleep) {
  struct SelfDestroy : engine::Behaviour {
    void OnEnable() override { engine::DestroyImmediate(gameObject()); }
  };
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* first = GameObject::Create("a", parent->transform())->AddComponent<Counter>();
  // It sits at index 1, so its removal moves b from index 2 to 1, just where a plain walk by index
  // would step past it.
  GameObject::Create("gone", parent->transform())->AddComponent<SelfDestroy>();
  auto* after = GameObject::Create("b", parent->transform())->AddComponent<Counter>();
  parent->SetActive(true);
  // Going over the list again must not enable a sibling a second time.
  EXPECT_EQ(first->enable, 1);
  EXPECT_EQ(after->awake, 1);
  EXPECT_EQ(after->enable, 1);
  EXPECT_EQ(parent->transform()->childCount(), 2);
}

TEST_F(CoreActivation, TemplateTreeWakesOnlyOnceBuiltAndParented) {
  std::vector<std::string> order;
  // Records where its tree was hanging at the moment it woke. The out pointer starts as null and
  // Awake writes through it, so it has to be set while the object is still asleep.
  struct Probe : engine::Behaviour {
    std::vector<std::string>* out = nullptr;
    std::string id;
    void Awake() override {
      // By the time anything wakes, the whole tree exists and is in place.
      out->push_back(id + (transform()->root()->gameObject()->name() == "host" ? "@host" : "@loose"));
    }
  };
  // Runs on a root that is not yet active, which gives it time to fill in the probes' fields after
  // adding them.
  engine::Template tmpl = [&order](GameObject& root) {
    root.set_name("item");
    GameObject* child = GameObject::Create("child", root.transform());
    auto* p = child->AddComponent<Probe>();
    p->out = &order;
    p->id = "child";
    auto* rp = root.AddComponent<Probe>();
    rp->out = &order;
    rp->id = "root";
    EXPECT_FALSE(root.activeInHierarchy());
  };
  GameObject* host = GameObject::Create("host");
  GameObject* item = engine::Instantiate(tmpl, host->transform());
  ASSERT_NE(item, nullptr);
  // The root wakes before its child, although the template added the child's probe first.
  EXPECT_EQ(order, (std::vector<std::string>{"root@host", "child@host"}));
  EXPECT_TRUE(item->activeInHierarchy());

  order.clear();
  host->SetActive(false);
  engine::Instantiate(tmpl, host->transform());
  EXPECT_TRUE(order.empty());  // instantiated under an inactive parent: asleep
}

TEST_F(CoreActivation, ComponentLookupsIncludeInactiveOnRequest) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", a->transform());
  b->AddComponent<Counter>();
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Counter>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Counter>(true), nullptr);
  // The count of one shows that the search goes down two levels and reports the component once.
  EXPECT_EQ(root->GetComponentsInChildren<Counter>(true).size(), 1u);
  EXPECT_EQ(rt().FindObjectsOfType<Counter>().size(), 0u);
  EXPECT_EQ(rt().FindObjectsOfType<Counter>(true).size(), 1u);
  // The upward search begins at the object itself, so it finds b's own transform and not its
  // parent's.
  EXPECT_EQ(b->GetComponentInParent<engine::Transform>(), b->transform());
}

TEST_F(CoreActivation, LayerOutsideTheThirtyTwoIsAnErrorAndKeepsTheLayer) {
  GameObject* go = GameObject::Create("g");
  go->set_layer(5);
  // Valid layers run from 0 to 31, so -1 and 32 lie just outside each end. The counter belongs to
  // one pass of the loop, so the sink is set and put back within that pass.
  for (int bad : {-1, 32, 1000}) {
    int errors = 0;
    auto previous = engine::Log::SetSink([&](engine::Log::Level l, std::string_view) {
      if (l == engine::Log::Level::Error) ++errors;
    });
    go->set_layer(bad);
    engine::Log::SetSink(previous);
    EXPECT_EQ(errors, 1) << bad;
    EXPECT_EQ(go->layer(), 5) << bad;
  }
  go->set_layer(31);
  EXPECT_EQ(go->layer(), 31);
}

}  // namespace
