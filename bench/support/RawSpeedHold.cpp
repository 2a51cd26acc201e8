/*
 * Takes back speed that balls gained in a physics step if no moving body or speed-adding contact
 * touched them. Note stores the squared speeds before the step and Hold compares after it, pairing
 * them by index, so both need the same balls in the same order.
 */
#include "support/RawSpeedHold.h"

#include <box2d/box2d.h>

#include <cmath>

namespace bench {

namespace {

bool OnlyStaticBounces(b2Body& body) {
  for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
    const b2Contact* c = edge->contact;
    if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
      continue;
    if (edge->other->GetType() != b2_staticBody || c->GetRestitution() > 1.0f) return false;
  }
  return true;
}

}  // namespace

void RawSpeedHold::Note(const std::vector<b2Body*>& balls) {
  before_.resize(balls.size());
  for (std::size_t i = 0; i < balls.size(); ++i) before_[i] = balls[i]->GetLinearVelocity().LengthSquared();
}

void RawSpeedHold::Hold(const std::vector<b2Body*>& balls) const {
  for (std::size_t i = 0; i < balls.size() && i < before_.size(); ++i) {
    b2Body* b = balls[i];
    const b2Vec2 v = b->GetLinearVelocity();
    const float speed2 = v.LengthSquared();
    // A squared speed of 100 before and 400 after gives a factor of sqrt(0.25) = 0.5; the
    // direction stays.
    if (speed2 > before_[i] && OnlyStaticBounces(*b))
      b->SetLinearVelocity(std::sqrt(before_[i] / speed2) * v);
  }
}

}  // namespace bench
