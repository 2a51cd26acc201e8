#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ContactLink.h"
#include "engine/physics/ContactRecord.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
struct Collision2D;

// Turns contact records into enter and exit messages, keeping for every
// collider the partners it is touching (ContactLink), so that each collider pair
// enters once and exits once however many Box2D contacts it has.
//
// Records are appended during the step (nothing else may happen then) and
// delivered after it, in the order they were made. Messages may do anything:
// records whose colliders died, were disabled or re-attached meanwhile are skipped.
class ContactDispatcher {
 public:
  ContactDispatcher();

  void Record(const ContactRecord& record) { records_.push_back(record); }
  std::size_t recordCount() const { return records_.size(); }
  const ContactRecord& recordAt(std::size_t i) const { return records_[i]; }

  // Delivers and clears the records; links made by the overlap pass are stamped with passEpoch.
  void Deliver(std::uint32_t passEpoch);
  bool delivering() const { return depth_ > 0; }
  // The collider has just left the world: every pair it was in exits now.
  void EndAll(Collider2D& collider, Rigidbody2D* itsRigidbody);
  // Forgets the collider's pairs without messages (the world is going away).
  void DropAll(Collider2D& collider);
  void ClearRecords() { records_.clear(); }

  // a's link to b, or nullptr; its mirror is b's link to a.
  ContactLink* FindLink(const Collider2D& a, const Collider2D* b);
  ContactLink* Mirror(const ContactLink& l);
  // The collider's links: for (int i = firstLink(c); i >= 0; i = link(i).next).
  static int firstLink(const Collider2D& c);
  const ContactLink& link(int i) const { return links_[static_cast<std::size_t>(i)]; }

 private:
  struct PendingExit {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    Ref<Rigidbody2D> rbA;
    Ref<Rigidbody2D> rbB;
    bool trigger = false;
    bool enteredA = false;
    bool enteredB = false;
  };

  void Begin(const ContactRecord& r, Collider2D& a, Collider2D& b, std::uint32_t passEpoch);
  void End(const ContactRecord& r, Collider2D& a, Collider2D& b);
  ContactLink& At(int i) { return links_[static_cast<std::size_t>(i)]; }
  const ContactLink& At(int i) const { return links_[static_cast<std::size_t>(i)]; }
  int FindIndex(const Collider2D& a, const Collider2D& b) const;
  void Link(Collider2D& a, Collider2D& b, const ContactRecord& r, std::uint32_t passEpoch);
  int AddLink(Collider2D& owner, const ContactLink& l);
  void RemoveLink(Collider2D& owner, int i);
  // Removes a's link i and its mirror on the other collider.
  void UnlinkPair(Collider2D& a, int i);
  static Collision2D MakeCollision(const ContactRecord& r, Collider2D& self, Collider2D& other, bool selfIsA);
  void SendEnter(const ContactRecord& r, Collider2D& a, Collider2D& b);
  static void SendExit(const PendingExit& e);
  static void ExitSide(Collider2D& self, Rigidbody2D* selfRb, Collider2D& other, Rigidbody2D* otherRb,
                       bool trigger);
  static bool Receives(const Collider2D& c, std::uint32_t serial);

  std::vector<ContactRecord> records_;
  std::vector<ContactLink> links_;  // pool of every collider's links; grows only to a high-water mark
  int freeLinks_ = -1;
  std::vector<PendingExit> exits_;  // a stack: nested EndAll calls push above and pop back
  int depth_ = 0;
};

}  // namespace engine
