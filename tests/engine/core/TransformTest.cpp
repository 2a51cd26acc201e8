/*
 * Checks how transforms combine through the parent chain and how the hierarchy is changed. Each
 * test builds a small tree and reads back world or local values, sibling order or parents.
 * Expected positions follow from scaling a local position, rotating it and then adding the
 * parent's position.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using CoreTransform = testsupport::RuntimeFixture;

// The tolerance absorbs float rounding from the rotation and scaling.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(CoreTransform, WorldFollowsParentTranslationRotationScale) {
  GameObject* p = GameObject::Create("p");
  p->transform()->set_localPosition({100, 50, 2});
  p->transform()->set_localRotationZ(90);
  p->transform()->set_localScale({2, 2, 1});
  GameObject* c = GameObject::Create("c", p->transform());
  c->transform()->set_localPosition({10, 0, 1});
  // The local (10, 0, 1) is scaled to (20, 0, 1), turned by 90 degrees to (0, 20, 1) and moved by
  // (100, 50, 2).
  ExpectNear(c->transform()->position(), {100, 70, 3});
  EXPECT_NEAR(c->transform()->rotationZ(), 90, 1e-4);
  ExpectNear(c->transform()->lossyScale(), {2, 2, 1});
  // Moving the parent later moves the cached child too.
  p->transform()->set_position({0, 0, 0});
  ExpectNear(c->transform()->position(), {0, 20, 1});
  ExpectNear(c->transform()->InverseTransformPoint(c->transform()->position()), {0, 0, 0});
}

struct ReparentCase {
  bool stays;
  Vector3 expectedLocal;
  Vector3 expectedWorld;
};

class CoreTransformReparent : public testsupport::RuntimeFixture,
                              public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(CoreTransformReparent, SetParentKeepsWorldOrLocal) {
  GameObject* p = GameObject::Create("p");
  p->transform()->set_localPosition({10, 10, 0});
  p->transform()->set_localScale({2, 2, 1});
  GameObject* c = GameObject::Create("c");
  c->transform()->set_localPosition({30, 10, 0});
  c->transform()->SetParent(p->transform(), GetParam().stays);
  ExpectNear(c->transform()->localPosition(), GetParam().expectedLocal);
  ExpectNear(c->transform()->position(), GetParam().expectedWorld);
}

// Keeping the world position gives a local x of (30 - 10) / 2 = 10 and a y of (10 - 10) / 2 = 0.
// Keeping the local position gives a world x of 10 + 30 * 2 = 70 and a y of 10 + 10 * 2 = 30.
INSTANTIATE_TEST_SUITE_P(Core, CoreTransformReparent,
                         ::testing::Values(ReparentCase{true, {10, 0, 0}, {30, 10, 0}},
                                           ReparentCase{false, {30, 10, 0}, {70, 30, 0}}));

TEST_F(CoreTransform, SiblingOrderAndFind) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", p->transform());
  GameObject* b = GameObject::Create("b", p->transform());
  GameObject* c = GameObject::Create("c", p->transform());
  GameObject::Create("deep", b->transform());
  // The order is now c, a, b, which puts a at index 1.
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0), c->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  // The order becomes c, b, a.
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(p->transform()->GetChild(2), a->transform());
  a->transform()->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
  // The path is followed child by child from p; a step that is not found gives null.
  ASSERT_NE(p->transform()->Find("b/deep"), nullptr);
  EXPECT_EQ(p->transform()->Find("b/deep")->gameObject()->name(), "deep");
  EXPECT_EQ(p->transform()->Find("b/none"), nullptr);
  EXPECT_EQ(p->transform()->GetChild(7), nullptr);
}

TEST_F(CoreTransform, CannotParentUnderOwnDescendant) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", p->transform());
  // Would close a loop in the tree, so the call must leave both parents as they were.
  p->transform()->SetParent(c->transform());
  EXPECT_EQ(p->transform()->parent(), nullptr);
  EXPECT_EQ(c->transform()->parent(), p->transform());
}

}  // namespace
