#pragma once
#include <box2d/b2_world_callbacks.h>

namespace engine {

class ContactDispatcher;
class PhysicsWorld;

// Box2D's contact listener and filter for one PhysicsWorld. The listener only
// records (Box2D forbids world changes inside it); the filter applies the layer
// collision matrix, which does not fit Box2D's 16 category bits: each fixture's
// categoryBits hold its object's layer number instead. Two fixtures of one
// collider share a body, which Box2D never pairs.
class ContactRecorder : public b2ContactListener, public b2ContactFilter {
 public:
  ContactRecorder(const PhysicsWorld& world, ContactDispatcher& dispatcher)
      : world_(world), dispatcher_(dispatcher) {}

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  const PhysicsWorld& world_;
  ContactDispatcher& dispatcher_;
};

}  // namespace engine
