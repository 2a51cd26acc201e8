/*
 * Turns Box2D's contact callbacks into ContactRecords for the dispatcher, sending no messages
 * itself. Begin records carry the geometry and velocity of that moment, converted from Box2D's
 * metres to engine units; end records carry only the pair and its trigger flag.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

ContactRecord MakeRecord(ContactRecord::Kind kind, const b2Contact& contact) {
  Collider2D* a = Collider2D::FromFixture(contact.GetFixtureA());
  Collider2D* b = Collider2D::FromFixture(contact.GetFixtureB());
  ContactRecord r;
  r.kind = kind;
  // One sensor is enough to make the pair a trigger.
  r.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
  r.a = a;
  r.b = b;
  r.serialA = a->attachSerial();
  r.serialB = b->attachSerial();
  return r;
}

}  // namespace

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // Box2D asks for every new broad-phase pair; the layer sits in the fixture's
  // filter so that answering touches no collider memory.
  return world_.LayersCollide(fixtureA->GetFilterData().categoryBits, fixtureB->GetFilterData().categoryBits);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  ContactRecord r = MakeRecord(ContactRecord::Kind::Begin, *contact);
  const b2Body* ba = contact->GetFixtureA()->GetBody();
  const b2Body* bb = contact->GetFixtureB()->GetBody();
  // Linear velocities of the bodies only; spin at the contact point is not included.
  r.relativeVelocity = ToUnits(bb->GetLinearVelocity() - ba->GetLinearVelocity());
  // Box2D computes no manifold for sensors, so trigger records keep pointCount 0.
  if (!r.trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    r.pointCount = static_cast<std::uint8_t>(n);
    // A unit direction, so unlike the points and separations it is not scaled.
    r.normal = {wm.normal.x, wm.normal.y};
    for (int i = 0; i < n && i < 2; ++i) {
      auto k = static_cast<std::size_t>(i);
      r.points[k] = ToUnits(wm.points[i]);
      r.separations[k] = wm.separations[i] * kUnitsPerMetre;
    }
  }
  dispatcher_.Record(r);
}

void ContactRecorder::EndContact(b2Contact* contact) {
  dispatcher_.Record(MakeRecord(ContactRecord::Kind::End, *contact));
}

}  // namespace engine
