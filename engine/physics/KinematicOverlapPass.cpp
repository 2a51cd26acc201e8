/*
 * Finds trigger overlaps between kinematic bodies and other non-dynamic ones, for which Box2D
 * creates no contacts. Run probes around every kinematic fixture; ReportFixture stamps pairs
 * already linked with the current epoch and records a Begin for new ones. Sweep then records an
 * End for links left unstamped, so all probing must come first. Links and messages change only
 * when the dispatcher delivers these records.
 */
#include "engine/physics/KinematicOverlapPass.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void KinematicOverlapPass::Run(const std::vector<Rigidbody2D*>& bodies) {
  ++epoch_;
  // Marks where this pass's records start, so the duplicate search skips those queued earlier.
  passStart_ = dispatcher_.recordCount();
  bool any = false;
  for (Rigidbody2D* rb : bodies) {
    if (rb->bodyType() != RigidbodyType2D::Kinematic) continue;
    any = true;
    for (b2Fixture* f = rb->body_->GetFixtureList(); f != nullptr; f = f->GetNext()) Probe(f);
  }
  if (!any) return;
  for (Rigidbody2D* rb : bodies) {
    if (rb->bodyType() != RigidbodyType2D::Kinematic) continue;
    for (b2Fixture* f = rb->body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      Collider2D* c = Collider2D::FromFixture(f);
      if (c->fixtures_.front() == f) Sweep(*c);  // once per collider
    }
  }
}

// The query callback receives only the fixture it found, so probe_ tells it which one is asking.
void KinematicOverlapPass::Probe(b2Fixture* fixture) {
  probe_ = fixture;
  world_.box2d().QueryAABB(this, fixture->GetAABB(0));
  probe_ = nullptr;
}

bool KinematicOverlapPass::OwnsPair(const Collider2D& self, const Collider2D& other) {
  // Kinematic pairs are found from both sides; the older collider handles them.
  const Rigidbody2D* rb = other.attachedRigidbody();
  return rb == nullptr || rb->bodyType() != RigidbodyType2D::Kinematic ||
         self.GetInstanceID() < other.GetInstanceID();
}

// Returning true keeps the query going, so each rejected candidate returns true as well.
bool KinematicOverlapPass::ReportFixture(b2Fixture* g) {
  b2Fixture* f = probe_;
  if (g->GetBody() == f->GetBody() || g->GetBody()->GetType() == b2_dynamicBody) return true;
  if (!f->IsSensor() && !g->IsSensor()) return true;
  Collider2D* self = Collider2D::FromFixture(f);
  Collider2D* other = Collider2D::FromFixture(g);
  if (!OwnsPair(*self, *other) || !world_.LayersCollide(self->filterLayer(), other->filterLayer()))
    return true;
  // The query compares bounding boxes only; this tests the actual shapes.
  if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                     g->GetBody()->GetTransform())) {
    return true;
  }
  if (ContactLink* link = dispatcher_.FindLink(*self, other)) {
    if (link->overlapPass) {
      link->seenEpoch = epoch_;
      dispatcher_.Mirror(*link)->seenEpoch = epoch_;
    }
    return true;
  }
  // Colliders with several fixtures can meet more than once in a pass. A second Begin would raise
  // the link's count to 2, and Sweep's single End would then not finish the pair. Comparing in one
  // order is enough, as OwnsPair fixes which side is a.
  if (RecordedThisPass(self, other)) return true;
  ContactRecord r;
  r.kind = ContactRecord::Kind::Begin;
  r.trigger = true;
  r.overlapPass = true;
  r.a = self;
  r.b = other;
  r.serialA = self->attachSerial();
  r.serialB = other->attachSerial();
  dispatcher_.Record(r);
  return true;
}

bool KinematicOverlapPass::RecordedThisPass(const Collider2D* a, const Collider2D* b) const {
  for (std::size_t i = passStart_; i < dispatcher_.recordCount(); ++i) {
    const ContactRecord& r = dispatcher_.recordAt(i);
    if (r.a == a && r.b == b) return true;
  }
  return false;
}

void KinematicOverlapPass::Sweep(Collider2D& c) {
  for (int i = ContactDispatcher::firstLink(c); i >= 0; i = dispatcher_.link(i).next) {
    const ContactLink& link = dispatcher_.link(i);
    // A link last seen in epoch 41 ends when epoch 42 did not stamp it. The OwnsPair test keeps
    // two kinematic colliders from both recording the End.
    if (!link.overlapPass || link.seenEpoch == epoch_ || !OwnsPair(c, *link.other)) continue;
    ContactRecord r;
    r.kind = ContactRecord::Kind::End;
    r.trigger = true;
    r.overlapPass = true;
    r.a = &c;
    r.b = link.other;
    r.serialA = c.attachSerial();
    r.serialB = link.other->attachSerial();
    dispatcher_.Record(r);
  }
}

}  // namespace engine
