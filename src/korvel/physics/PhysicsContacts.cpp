// Contacts and trigger overlaps, read from Bullet's manifolds after the step and raised as hooks afterwards.

#include <typeinfo>

#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/physics/PhysicsWorldImpl.h"
#include "korvel/physics/Rigidbody.h"

namespace korvel {
namespace {

// Packs three user indices into one sortable number: index3 from bit 62, the first index from bit
// 32, index2 in the low half. With index3 = 1, index = 5 and index2 = 2 the key is
// 0x4000000500000002. The inner 32-bit casts stop a negative index from sign-extending over the
// higher fields. The fields stay apart only while the first index is below 2^30 and index3 is 0 to
// 3.
std::uint64_t KeyOf(const btCollisionObject& object) {
    return (static_cast<std::uint64_t>(object.getUserIndex3()) << 62) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(object.getUserIndex())) << 32) |
           static_cast<std::uint32_t>(object.getUserIndex2());
}

// The cast is unchecked, so T must fit the object the id was taken from. A null result stays null,
// and callers test for it.
template <class T>
T* Resolve(ObjectId id) {
    return static_cast<T*>(ObjectRegistry::Resolve(id));
}

/// Runs a hook on every live component of the shape's object and, when the body sits on another object,
/// of the body's object too.
template <class Hook>
void Notify(Collider& collider, Rigidbody* body, const char* name, Hook&& hook) {
    GameObject* objects[2] = {collider.gameObject(), nullptr};
    if (body && body->gameObject() != collider.gameObject()) objects[1] = body->gameObject();
    for (GameObject* object : objects) {
        if (!object) continue;
        // A hook may add or destroy components, which would upset a loop over the live list. Ids
        // are gathered first and resolved again just before each call, so a component destroyed by
        // an earlier hook is skipped and one added to this object meanwhile is left out.
        std::vector<ObjectId> ids;
        for (const auto& component : object->components()) ids.push_back(component->GetObjectId());
        for (ObjectId id : ids) {
            Component* component = Resolve<Component>(id);
            if (!component || !component->isActiveAndEnabled()) continue;
            // A std::exception ends only the hook that threw it; the remaining components still
            // get their call.
            try {
                hook(*component);
            } catch (const std::exception& e) {
                Log::Error(name, " of ", typeid(*component).name(), " failed: ", e.what());
            }
        }
    }
}

}  // namespace

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

// Compares the pairs found in this step's manifolds with contactPairs and triggerPairs, which hold
// those of the previous call, and queues the differences for DispatchEvents. Both sets are
// replaced at the end, so a lasting contact is reported once and must be absent from one call
// before it can start again.
void PhysicsWorld::Impl::CollectContacts() {
    contactEvents.clear();
    triggerEvents.clear();
    std::unordered_set<PairKey, PairKeyHash> touching;
    std::unordered_map<PairKey, std::size_t, PairKeyHash> startedThisStep;
    std::unordered_map<PairKey, TriggerEvent, PairKeyHash> overlapping;

    // By now the solver has changed the velocities of dynamic bodies, so theirs come from the
    // value saved before the step; other bodies give their current one. Body 0 means the shape has
    // no body and counts as at rest.
    const auto velocityOf = [this](const btCollisionObject& object) {
        const FilterInfo info = InfoOf(object);
        if (info.body == 0) return Vector3(0.0f);
        const BodyRecord& record = bodies[info.body];
        return record.dynamic ? record.preStepVelocity : FromBullet(record.body->getLinearVelocity());
    };

    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold.getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* first = manifold.getBody0();
        const btCollisionObject* second = manifold.getBody1();
        const bool trigger = InfoOf(*first).trigger || InfoOf(*second).trigger;

        // Bullet keeps points slightly apart too; a pair counts once its shapes overlap or push each other.
        int touchingPoint = -1;
        for (int i = 0; i < count && touchingPoint < 0; ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            // An impulse can be applied while a small gap remains, so it counts as touching too.
            // Triggers never push, which leaves distance as their only test.
            if (point.getDistance() <= 0.0f || (!trigger && point.getAppliedImpulse() > 0.0f)) touchingPoint = i;
        }
        if (touchingPoint < 0) continue;

        // Sides in key order, so a pair has one key whichever way round Bullet lists it.
        const bool swapped = KeyOf(*first) > KeyOf(*second);
        const btCollisionObject& a = swapped ? *second : *first;
        const btCollisionObject& b = swapped ? *first : *second;
        const PairKey key{KeyOf(a), KeyOf(b)};
        const btManifoldPoint& sample = manifold.getContactPoint(touchingPoint);
        // m_index0 belongs to Bullet's first object and m_index1 to its second, so the indices
        // must be swapped together with the sides.
        const PairSide sideA = SideOf(a, swapped ? sample.m_index1 : sample.m_index0);
        const PairSide sideB = SideOf(b, swapped ? sample.m_index0 : sample.m_index1);

        if (trigger) {
            // When several manifolds share a key, emplace keeps the first entry, so the pair still
            // yields one event.
            overlapping.emplace(key, TriggerEvent{sideA, sideB, true});
            continue;
        }
        touching.insert(key);
        if (contactPairs.contains(key)) continue;  // an old contact: only starts are reported

        // The first manifold of a new pair creates its event, and further ones add their impulse
        // and points to it. The map stores an index rather than a pointer because push_back may
        // move the events.
        auto [entry, isNew] = startedThisStep.emplace(key, contactEvents.size());
        if (isNew) {
            ContactEvent started;
            started.a = sideA;
            started.b = sideB;
            started.relativeVelocity = velocityOf(a) - velocityOf(b);
            contactEvents.push_back(std::move(started));
        }
        ContactEvent& event = contactEvents[entry->second];
        // Bullet's normal points from its second object to its first; ours from b to a.
        const float towardsA = swapped ? -1.0f : 1.0f;
        // Once the pair counts, all points of the manifold are passed on, including those still
        // slightly apart, so a separation can be positive.
        for (int i = 0; i < count; ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            const Vector3 normal = FromBullet(point.m_normalWorldOnB) * towardsA;
            event.impulse += normal * point.getAppliedImpulse();
            event.points.push_back(ContactEvent::Point{
                (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f, normal,
                point.getDistance()});
        }
    }
    contactPairs.swap(touching);

    // A pair that has ended has no touching manifold left to read, so its exit event reuses the
    // sides stored when it was recorded. Exits are queued ahead of enters.
    for (const auto& [key, event] : triggerPairs) {
        if (!overlapping.contains(key)) triggerEvents.push_back(TriggerEvent{event.a, event.b, false});
    }
    for (const auto& [key, event] : overlapping) {
        if (!triggerPairs.contains(key)) triggerEvents.push_back(event);
    }
    triggerPairs.swap(overlapping);
}

// Raises all trigger hooks before the collision hooks, and for each pair tells side a before side
// b.
void PhysicsWorld::Impl::DispatchEvents() {
    // Hooks may add and remove shapes; the events are taken out first so that nothing they do reaches them.
    std::vector<TriggerEvent> triggers;
    triggers.swap(triggerEvents);
    std::vector<ContactEvent> contacts;
    contacts.swap(contactEvents);

    for (const TriggerEvent& event : triggers) {
        Collider* a = Resolve<Collider>(event.a.collider);
        Collider* b = Resolve<Collider>(event.b.collider);
        if (!a || !b) continue;  // a shape destroyed since has no one left to tell about it
        Rigidbody* bodyA = Resolve<Rigidbody>(event.a.rigidbody);
        Rigidbody* bodyB = Resolve<Rigidbody>(event.b.rigidbody);
        if (event.enter) {
            Notify(*a, bodyA, "OnTriggerEnter", [b](Component& c) { c.OnTriggerEnter(*b); });
            Notify(*b, bodyB, "OnTriggerEnter", [a](Component& c) { c.OnTriggerEnter(*a); });
        } else {
            Notify(*a, bodyA, "OnTriggerExit", [b](Component& c) { c.OnTriggerExit(*b); });
            Notify(*b, bodyB, "OnTriggerExit", [a](Component& c) { c.OnTriggerExit(*a); });
        }
    }

    for (const ContactEvent& event : contacts) {
        Collider* a = Resolve<Collider>(event.a.collider);
        Collider* b = Resolve<Collider>(event.b.collider);
        if (!a || !b) continue;
        Rigidbody* bodyA = Resolve<Rigidbody>(event.a.rigidbody);
        Rigidbody* bodyB = Resolve<Rigidbody>(event.b.rigidbody);
        // The event is stored as a sees it, so b gets the vectors negated: if a falls at (0, -5,
        // 0) onto a resting b, a is given -5 on Y and b is given +5.
        Collision seenByA{b, bodyB, event.relativeVelocity, event.impulse, {}};
        Collision seenByB{a, bodyA, -event.relativeVelocity, -event.impulse, {}};
        for (const ContactEvent::Point& point : event.points) {
            seenByA.contacts.push_back(ContactPoint{point.point, point.normal, point.separation, a, b});
            seenByB.contacts.push_back(ContactPoint{point.point, -point.normal, point.separation, b, a});
        }
        Notify(*a, bodyA, "OnCollisionEnter", [&seenByA](Component& c) { c.OnCollisionEnter(seenByA); });
        Notify(*b, bodyB, "OnCollisionEnter", [&seenByB](Component& c) { c.OnCollisionEnter(seenByB); });
    }
}

}  // namespace korvel
