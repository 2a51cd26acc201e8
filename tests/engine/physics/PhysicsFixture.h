#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/RuntimeFixture.h"

namespace physicstest {

// Records every physics message its object receives as "Kind:other" lines, and
// also as "self Kind:other" in a shared sink that outlives the object.
struct MessageLog : engine::Behaviour {
  std::vector<std::string>* sink = nullptr;
  std::vector<std::string> lines;
  std::vector<engine::Collision2D> enters;
  std::vector<engine::Collision2D> exits;

  void Add(const std::string& line) {
    lines.push_back(line);
    if (sink != nullptr) sink->push_back(gameObject()->name() + " " + line);
  }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    enters.push_back(c);
    Add("CollisionEnter:" + c.collider()->gameObject()->name());
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override {
    exits.push_back(c);
    Add("CollisionExit:" + c.collider()->gameObject()->name());
  }
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    Add("TriggerEnter:" + other->gameObject()->name());
  }
  void OnTriggerExit2D(engine::Collider2D* other) override {
    Add("TriggerExit:" + other->gameObject()->name());
  }
};

// A runtime with a physics world in the chosen default configuration.
class PhysicsFixture : public testsupport::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    world_ = std::make_unique<engine::PhysicsWorld>(Settings());
  }
  void TearDown() override {
    world_.reset();
    RuntimeFixture::TearDown();
  }
  virtual engine::PhysicsSettings Settings() const { return {}; }
  // A fresh runtime and world, for tables of cases inside one test.
  void Reboot() {
    world_.reset();
    Restart();
    world_ = std::make_unique<engine::PhysicsWorld>(Settings());
  }

  // One fixed step per frame.
  void Steps(int n) { Frames(n, 0.02); }
  engine::PhysicsWorld& world() { return *world_; }

 public:
  static engine::GameObject* Box(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                                 bool trigger = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->set_position({center.x, center.y, 0.0f});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->set_size(size);
    box->set_isTrigger(trigger);
    return go;
  }

  // A ball as the stage throws it: radius 12, no gravity, bounciness 1, no friction, continuous.
  static engine::Rigidbody2D* Ball(const std::string& name, engine::Vector2 at, engine::Vector2 velocity,
                                   float radius = 12.0f) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->set_position({at.x, at.y, 0.0f});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->set_gravityScale(0.0f);
    rb->set_freezeRotation(true);
    rb->set_collisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->set_radius(radius);
    circle->set_sharedMaterial(engine::PhysicsMaterial2D{0.0f, 1.0f});
    rb->set_velocity(velocity);
    return rb;
  }

 protected:
  std::unique_ptr<engine::PhysicsWorld> world_;
};

}  // namespace physicstest
