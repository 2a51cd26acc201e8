/*
 * Replays the step's contact records as enter and exit messages. A touching pair is two nodes in
 * the links_ pool that name each other by index in mirror, each chained into its own collider's
 * list; freed nodes form a list through next. Begin and End move the count on both nodes, and
 * messages go out only for the first begin and the last end. Links are changed before the messages
 * are sent, because a behaviour may detach or destroy colliders from inside one and so re-enter
 * EndAll.
 */
#include "engine/physics/ContactDispatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// A message goes to every behaviour of the collider's object, and of its body's
// object when that is another one (a collider on a child of the body).
template <typename F>
void ForReceivers(Collider2D& collider, Rigidbody2D* rigidbody, F&& f) {
  GameObject* go = collider.gameObject();
  // Held as a handle because a behaviour called in the first round may destroy the body; get()
  // then gives null and the second round is skipped.
  Ref<Rigidbody2D> rb(rigidbody);
  go->ForEachBehaviour(f);
  Rigidbody2D* body = rb.get();
  if (body != nullptr && body->gameObject() != go) body->gameObject()->ForEachBehaviour(f);
}

}  // namespace

ContactDispatcher::ContactDispatcher() {
  // Capacity only, not limits: the vectors still grow beyond these sizes.
  records_.reserve(4096);
  links_.reserve(8192);
  exits_.reserve(256);
}

// The serial catches a collider that left and came back. Recorded at serial 5, then disabled (6)
// and enabled (7), it has a world again, but 7 differs from 5 and the record is dropped.
bool ContactDispatcher::Receives(const Collider2D& c, std::uint32_t serial) {
  return c.world_ != nullptr && c.serial_ == serial;
}

int ContactDispatcher::firstLink(const Collider2D& c) { return c.linkHead_; }

// Gives the index of a's link to b whichever chain is walked, since a hit in b's chain is turned
// into its mirror; -1 when the pair is not linked.
int ContactDispatcher::FindIndex(const Collider2D& a, const Collider2D& b) const {
  // Walk the shorter chain: a wall may touch hundreds of balls, a ball a few colliders.
  const bool fromA = a.linkCount_ <= b.linkCount_;
  const Collider2D& start = fromA ? a : b;
  const Collider2D* wanted = fromA ? &b : &a;
  for (int i = start.linkHead_; i >= 0; i = At(i).next) {
    if (At(i).other == wanted) return fromA ? i : At(i).mirror;
  }
  return -1;
}

// The pointer goes stale once AddLink grows the pool, so look it up again after sending messages.
ContactLink* ContactDispatcher::FindLink(const Collider2D& a, const Collider2D* b) {
  const int i = b != nullptr ? FindIndex(a, *b) : -1;
  return i >= 0 ? &At(i) : nullptr;
}

ContactLink* ContactDispatcher::Mirror(const ContactLink& l) { return &At(l.mirror); }

void ContactDispatcher::Deliver(std::uint32_t passEpoch) {
  ++depth_;
  // Messages may append records (a collider detached by a message); they are replayed here too.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    // A copy, since a message that appends a record may reallocate records_.
    const ContactRecord r = records_[i];
    Collider2D* a = r.a.get();
    Collider2D* b = r.b.get();
    if (a == nullptr || b == nullptr || !Receives(*a, r.serialA) || !Receives(*b, r.serialB)) continue;
    if (r.kind == ContactRecord::Kind::Begin) {
      Begin(r, *a, *b, passEpoch);
    } else {
      End(r, *a, *b);
    }
  }
  records_.clear();
  --depth_;
}

void ContactDispatcher::Begin(const ContactRecord& r, Collider2D& a, Collider2D& b, std::uint32_t passEpoch) {
  // Already touching through another fixture pair, so only count it. A ball on two edge segments
  // goes 1, 2; the first End brings it back to 1 silently and the second sends the exit.
  if (ContactLink* l = FindLink(a, &b)) {
    ++l->count;
    ++Mirror(*l)->count;
    return;
  }
  Link(a, b, r, passEpoch);
  SendEnter(r, a, b);
}

void ContactDispatcher::End(const ContactRecord&, Collider2D& a, Collider2D& b) {
  const int i = FindIndex(a, b);
  if (i < 0) return;
  ContactLink& l = At(i);
  if (l.count > 1) {
    --l.count;
    --Mirror(l)->count;
    return;
  }
  // Taken before UnlinkPair, which resets both nodes, including the one l refers to.
  PendingExit e{&a,        &b,        a.attachedRigidbody(), b.attachedRigidbody(),
                l.trigger, l.entered, Mirror(l)->entered};
  // Unlinked before the messages, so a behaviour that detaches a collider during the exit cannot
  // make this pair exit twice.
  UnlinkPair(a, i);
  SendExit(e);
}

void ContactDispatcher::EndAll(Collider2D& c, Rigidbody2D* itsRigidbody) {
  // Entries below start belong to outer EndAll calls still sending theirs; the final resize leaves
  // them in place.
  const std::size_t start = exits_.size();
  for (int i = c.linkHead_; i >= 0; i = At(i).next) {
    const ContactLink& l = At(i);
    exits_.push_back(
        {&c, l.other, itsRigidbody, l.other->attachedRigidbody(), l.trigger, l.entered, Mirror(l)->entered});
  }
  DropAll(c);
  const std::size_t end = exits_.size();
  ++depth_;
  for (std::size_t i = start; i < end; ++i) {
    // A copy, because a nested EndAll may push onto exits_ and reallocate it.
    const PendingExit e = exits_[i];
    SendExit(e);
  }
  --depth_;
  exits_.resize(start);
}

// Restarts from the head each time, as UnlinkPair clears the removed node's next.
void ContactDispatcher::DropAll(Collider2D& c) {
  while (c.linkHead_ >= 0) UnlinkPair(c, c.linkHead_);
}

void ContactDispatcher::Link(Collider2D& a, Collider2D& b, const ContactRecord& r, std::uint32_t passEpoch) {
  // Indices rather than pointers, because the second AddLink may move the pool. The mirrors can be
  // set only once both nodes exist.
  const int ia = AddLink(a, {&b, 1, r.trigger, r.overlapPass, false, r.struck, passEpoch});
  const int ib = AddLink(b, {&a, 1, r.trigger, r.overlapPass, false, r.struck, passEpoch});
  At(ia).mirror = ib;
  At(ib).mirror = ia;
}

int ContactDispatcher::AddLink(Collider2D& owner, const ContactLink& l) {
  int i = freeLinks_;
  if (i >= 0) {
    // Read before the node is overwritten, which would lose the rest of the free list.
    freeLinks_ = At(i).next;
    At(i) = l;
  } else {
    i = static_cast<int>(links_.size());
    links_.push_back(l);
  }
  ContactLink& node = At(i);
  node.prev = -1;
  node.next = owner.linkHead_;
  if (node.next >= 0) At(node.next).prev = i;
  owner.linkHead_ = i;
  ++owner.linkCount_;
  return i;
}

void ContactDispatcher::RemoveLink(Collider2D& owner, int i) {
  ContactLink& node = At(i);
  if (node.prev >= 0) {
    At(node.prev).next = node.next;
  } else {
    owner.linkHead_ = node.next;
  }
  if (node.next >= 0) At(node.next).prev = node.prev;
  // Neighbours are already joined by now; from here next serves the free list instead of the
  // owner's chain.
  node = ContactLink{};
  node.next = freeLinks_;
  freeLinks_ = i;
  --owner.linkCount_;
}

void ContactDispatcher::UnlinkPair(Collider2D& a, int i) {
  const int mirror = At(i).mirror;
  Collider2D& b = *At(i).other;
  RemoveLink(a, i);
  RemoveLink(b, mirror);
}

Collision2D ContactDispatcher::MakeCollision(const ContactRecord& r, Collider2D& self, Collider2D& other,
                                             bool selfIsA) {
  // The record holds b's velocity minus a's. With a at rest and b moving at (-3, 0), a receives
  // (-3, 0) and b receives (3, 0).
  Vector2 relative = selfIsA ? r.relativeVelocity : -r.relativeVelocity;
  // Box2D's normal points from a to b; the receiver wants it pointing at itself.
  Vector2 normal = selfIsA ? -r.normal : r.normal;
  Collision2D c(&other, &self, other.attachedRigidbody(), self.attachedRigidbody(), relative);
  for (int i = 0; i < r.pointCount; ++i) {
    auto k = static_cast<std::size_t>(i);
    c.AddContact(ContactPoint2D(r.points[k], normal, r.separations[k], &other, &self,
                                other.attachedRigidbody(), relative));
  }
  return c;
}

void ContactDispatcher::SendEnter(const ContactRecord& r, Collider2D& a, Collider2D& b) {
  Ref<Collider2D> refA(&a);
  Ref<Collider2D> refB(&b);
  // Marked before sending: if a message ends the pair, the exit copies this flag and a still gets
  // its exit.
  FindLink(a, &b)->entered = true;
  if (r.trigger) {
    ForReceivers(a, a.attachedRigidbody(), [&](Behaviour& x) { x.OnTriggerEnter2D(&b); });
  } else {
    const Collision2D c = MakeCollision(r, a, b, true);
    ForReceivers(a, a.attachedRigidbody(), [&](Behaviour& x) { x.OnCollisionEnter2D(c); });
  }
  // The first side's messages may have ended the pair (or killed either collider).
  ContactLink* back = refA && refB ? FindLink(b, &a) : nullptr;
  if (back == nullptr) return;
  back->entered = true;
  if (r.trigger) {
    ForReceivers(b, b.attachedRigidbody(), [&](Behaviour& x) { x.OnTriggerEnter2D(&a); });
  } else {
    const Collision2D c = MakeCollision(r, b, a, false);
    ForReceivers(b, b.attachedRigidbody(), [&](Behaviour& x) { x.OnCollisionEnter2D(c); });
  }
}

void ContactDispatcher::SendExit(const PendingExit& e) {
  // A side that never got the enter (its partner left during the enter) gets no exit either.
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (a != nullptr && b != nullptr && e.enteredA) ExitSide(*a, e.rbA.get(), *b, e.rbB.get(), e.trigger);
  // Fetched again, since the first side's messages may have destroyed either collider.
  a = e.a.get();
  b = e.b.get();
  if (a != nullptr && b != nullptr && e.enteredB) ExitSide(*b, e.rbB.get(), *a, e.rbA.get(), e.trigger);
}

void ContactDispatcher::ExitSide(Collider2D& self, Rigidbody2D* selfRb, Collider2D& other,
                                 Rigidbody2D* otherRb, bool trigger) {
  if (trigger) {
    ForReceivers(self, selfRb, [&](Behaviour& x) { x.OnTriggerExit2D(&other); });
    return;
  }
  const Collision2D c(&other, &self, otherRb, selfRb, {});
  ForReceivers(self, selfRb, [&](Behaviour& x) { x.OnCollisionExit2D(c); });
}

}  // namespace engine
