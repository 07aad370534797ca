/*
 * Turns the difference between the last overlap sets and the new ones into enter, stay and exit
 * events, and calls the behaviours on both sides. Update and EndContactsOf first queue the events
 * and bring the stored sets up to date, then deliver, so handlers never run while a set is being
 * walked. Colliders and behaviours are held by handle and looked up again before use, because an
 * earlier handler may have changed them.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// Holds a copy of the contact, so it outlives the map entry it came from.
struct PendingEvent {
  EventKind kind;
  ContactTracker::Contact contact;
};

void CollectBehaviours(GameObject& go, std::vector<Handle<Behaviour>>& out) {
  for (const auto& c : go.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken() && !b->IsPendingDestroy())
      out.emplace_back(b);
}

// Every created behaviour of the receiver's object, and of its body's object when that
// is another one, hears the event; enabled or not.
void Deliver(EventKind kind, Collider& receiver, Collider& other, const std::vector<ContactPoint>* points,
             bool flipNormals) {
  // Gathered in full before the first call, so a handler that adds or removes components cannot
  // disturb the walk over them.
  std::vector<Handle<Behaviour>> targets;
  CollectBehaviours(receiver.gameObject(), targets);
  // The object comparison keeps behaviours from hearing the event twice when the body sits on the
  // collider's own object.
  if (Rigidbody* rb = receiver.attachedRigidbody(); rb && &rb->gameObject() != &receiver.gameObject())
    CollectBehaviours(rb->gameObject(), targets);
  Collision collision;
  if (kind == EventKind::CollisionEnter || kind == EventKind::CollisionExit) {
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = &other.gameObject();
    collision.thisCollider = &receiver;
    // Exits pass no points, which leaves contacts empty. Stored normals point from b toward a;
    // flipping them for side b makes them point toward the receiver in both cases, so (0, 1, 0)
    // for a reads (0, -1, 0) for b.
    if (points) {
      collision.contacts = *points;
      if (flipNormals)
        for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
    }
  }
  for (auto& h : targets) {
    Behaviour* b = h.Get();
    if (!b || b->IsPendingDestroy()) continue;
    switch (kind) {
      case EventKind::TriggerEnter:
        b->OnTriggerEnter(other);
        break;
      case EventKind::TriggerStay:
        b->OnTriggerStay(other);
        break;
      case EventKind::TriggerExit:
        b->OnTriggerExit(other);
        break;
      case EventKind::CollisionEnter:
        b->OnCollisionEnter(collision);
        break;
      case EventKind::CollisionExit:
        b->OnCollisionExit(collision);
        break;
    }
  }
}

// Both sides in turn, each only while it can receive; the other side only has to exist.
void DeliverBoth(const PendingEvent& e) {
  const bool exit = e.kind == EventKind::TriggerExit || e.kind == EventKind::CollisionExit;
  const std::vector<ContactPoint>* points = exit ? nullptr : &e.contact.points;
  Collider* a = e.contact.a.Get();
  Collider* b = e.contact.b.Get();
  // If either collider no longer exists, neither side hears the event.
  if (!a || !b) return;
  if (ContactTracker::CanReceive(a)) Deliver(e.kind, *a, *b, points, false);
  // Side a's handlers cannot free b (removal waits for the frame's end) but may switch it off.
  a = e.contact.a.Get();
  b = e.contact.b.Get();
  if (a && b && ContactTracker::CanReceive(b)) Deliver(e.kind, *b, *a, points, true);
}

}  // namespace

bool ContactTracker::CanReceive(const Collider* c) {
  return c && c->isActiveAndEnabled() && !c->IsPendingDestroy() && !c->gameObject().IsPendingDestroy();
}

void ContactTracker::Update(ContactMap triggers, ContactMap collisions) {
  std::vector<PendingEvent> events;
  // If the pairs were {1-2, 1-3} and are now {1-3, 1-4}, this queues an exit for 1-2, an enter for
  // 1-4 and, when stay is given, a stay for 1-3. Exits carry the old contact, the others the new
  // one.
  auto diff = [&events](const ContactMap& before, const ContactMap& now, EventKind enter, EventKind exit,
                        const EventKind* stay) {
    for (const auto& [key, contact] : before)
      if (!now.count(key)) events.push_back({exit, contact});
    for (const auto& [key, contact] : now)
      if (!before.count(key)) events.push_back({enter, contact});
    if (stay)
      for (const auto& [key, contact] : now)
        if (before.count(key)) events.push_back({*stay, contact});
  };
  const EventKind stay = EventKind::TriggerStay;
  diff(triggers_, triggers, EventKind::TriggerEnter, EventKind::TriggerExit, &stay);
  diff(collisions_, collisions, EventKind::CollisionEnter, EventKind::CollisionExit, nullptr);
  // Replaced before delivery, so a handler that leads to EndContactsOf works on the new sets.
  triggers_ = std::move(triggers);
  collisions_ = std::move(collisions);
  for (const PendingEvent& e : events) DeliverBoth(e);
}

// Must run while `c` can still be reached through its handle, or its pairs are not found. `c`
// itself hears nothing. Since the pairs are erased here, the next Update does not send their exits
// again.
void ContactTracker::EndContactsOf(const Collider& c) {
  std::vector<PendingEvent> events;
  auto take = [&](ContactMap& map, EventKind exit) {
    for (auto it = map.begin(); it != map.end();) {
      const Collider* a = it->second.a.Get();
      const Collider* b = it->second.b.Get();
      if (a == &c || b == &c) {
        events.push_back({exit, it->second});
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  take(triggers_, EventKind::TriggerExit);
  take(collisions_, EventKind::CollisionExit);
  for (const PendingEvent& e : events) {
    Collider* a = e.contact.a.Get();
    Collider* b = e.contact.b.Get();
    if (!a || !b) continue;
    // `c` may be on either side of the pair, as the sides follow the switch-on ids.
    Collider* survivor = a == &c ? b : a;
    Collider* gone = a == &c ? a : b;
    if (CanReceive(survivor)) Deliver(e.kind, *survivor, *gone, nullptr, false);
  }
}

// Forgets the pairs without sending exits; those still overlapping at the next Update count as new
// and give enters.
void ContactTracker::Clear() {
  triggers_.clear();
  collisions_.clear();
}

}  // namespace engine
