/*
 * Checks that Ref handles turn null when their target is destroyed, whether at once or at the end
 * of the frame. Each test takes handles first, destroys the object and then asks the handles, not
 * the raw pointers, what is left.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using CoreRef = testsupport::RuntimeFixture;

struct Probe : engine::Behaviour {
  // Points at a handle owned by the test, which must outlive the destruction; left null, the hook
  // records nothing.
  Ref<Probe>* selfSeenInOnDestroy = nullptr;
  bool sawSelfNull = false;
  void OnDestroy() override {
    if (selfSeenInOnDestroy != nullptr) sawSelfNull = (*selfSeenInOnDestroy == nullptr);
  }
};

TEST_F(CoreRef, DeferredDestroyNullsHandlesAtEndOfFrame) {
  GameObject* go = GameObject::Create("x");
  auto* p = go->AddComponent<Probe>();
  Ref<GameObject> rg(go);
  Ref<Probe> rp(p);
  Ref<engine::Behaviour> asBase = rp;  // upcast handle
  engine::Destroy(go);
  EXPECT_TRUE(rg);  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(rg);
  EXPECT_TRUE(rp == nullptr);
  EXPECT_TRUE(asBase == nullptr);
}

TEST_F(CoreRef, HandlesReadNullAlreadyInsideOnDestroy) {
  GameObject* go = GameObject::Create("x");
  auto* p = go->AddComponent<Probe>();
  Ref<Probe> rp(p);
  p->selfSeenInOnDestroy = &rp;
  engine::DestroyImmediate(go);
  // The probe's memory lives until the frame ends; its flag tells what it saw.
  EXPECT_TRUE(p->sawSelfNull);
  Frames(1);
}

TEST_F(CoreRef, ReusedSlotDoesNotResurrectOldHandle) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> old(a);
  engine::DestroyImmediate(a);
  Frames(1);  // frees the slot
  GameObject* b = GameObject::Create("b");
  EXPECT_FALSE(old);
  // Even if b now occupies the memory or slot that a had, the old handle must not lead to it.
  EXPECT_NE(old.get(), b);
}

TEST_F(CoreRef, DestroyingParentNullsWholeSubtree) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", p->transform());
  auto* comp = c->AddComponent<Probe>();
  Ref<GameObject> rc(c);
  Ref<Probe> rcomp(comp);
  // Destroying the parent has to reach the child object, its components and its transform alike.
  Ref<engine::Transform> rt(c->transform());
  engine::DestroyImmediate(p);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rcomp);
  EXPECT_FALSE(rt);
}

TEST_F(CoreRef, DestroyTwiceAndNullAreHarmless) {
  GameObject* a = GameObject::Create("a");
  engine::Destroy(a);
  engine::Destroy(a);
  engine::Destroy(static_cast<engine::Object*>(nullptr));
  Frames(2);
  SUCCEED();
}

}  // namespace
