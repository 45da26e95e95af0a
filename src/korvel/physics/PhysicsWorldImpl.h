#pragma once

// The physics world's insides, shared by its source files and the components' sources. Game code never
// includes this: it is where Bullet shows through.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "korvel/core/Object.h"
#include "korvel/physics/BulletMath.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/PhysicsHandle.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/physics/ShapeFrame.h"

namespace korvel {

class Transform;

struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Which table a Bullet object's user index points into (its user index 3).
enum class RecordKind : int { Body = 1, Shape = 2 };

/// One per live collider.
struct ShapeRecord {
    /// `Own`: a collision object of its own (static shapes, triggers, concave shapes riding with a body).
    /// `InBody`: a child of its body's compound shape.
    enum class Placement : std::uint8_t { None, Own, InBody };

    ObjectId collider;
    std::uint32_t generation = 0;
    bool used = false;
    ColliderShape shape;
    Placement placement = Placement::None;
    std::unique_ptr<btCollisionObject> object;  ///< `Own` only
    std::uint32_t body = 0;  ///< the body slot it is part of (`InBody`) or rides with (`Own`); 0 = none
    int layer = 0;
    bool trigger = false;
    Pose pose;             ///< `Own`: the world pose Bullet has; `InBody`: the pose in the body object's frame
    Vector3 scale{1.0f};   ///< the world scale the shape was built for
    std::uint64_t transformVersion = 0;  ///< `Own`: the collider transform's world version last synced
};

/// One per live rigid body.
struct BodyRecord {
    ObjectId rigidbody;
    std::uint32_t generation = 0;
    bool used = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::uint32_t> children;  ///< shape slots, in the compound's child order
    std::vector<std::uint32_t> riders;    ///< shape slots of `Own` shapes that move with the body
    Vector3 centerOfMass{0.0f};           ///< in the object's axes, world units
    LayerMask childLayers = 0;
    int layer = 0;
    bool dynamic = true;
    Pose written;             ///< the pose last written to the transform, to tell a teleport from our own write
    Pose previous, current;   ///< poses after the last two steps, for interpolation
    Vector3 preStepVelocity{0.0f};
};

/// Who may touch whom, decided once per pair when their boxes start to overlap.
struct FilterInfo {
    std::uint32_t body = 0;  ///< the body the object belongs to, 0 for a static shape
    bool dynamic = false;    ///< the object is a dynamic body itself
    bool trigger = false;
    int layer = 0;
};

struct PairKey {
    std::uint64_t a = 0, b = 0;
    friend bool operator==(const PairKey&, const PairKey&) = default;
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const { return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

/// One side of a touching pair: the shape that touches and the body it belongs to.
struct PairSide {
    ObjectId collider;
    ObjectId rigidbody;
};

struct ContactEvent {
    PairSide a, b;
    Vector3 relativeVelocity{0.0f};  ///< a's velocity relative to b's
    Vector3 impulse{0.0f};           ///< on a
    struct Point {
        Vector3 point, normal;  ///< normal from b towards a
        float separation;
    };
    std::vector<Point> points;
};

struct TriggerEvent {
    PairSide a, b;
    bool enter = true;
};

/// Bullet's default pools hold 4096 contact manifolds and pair algorithms (4.4 MB, made up front); a race keeps a
/// few hundred pairs touching at most, and Bullet takes memory from the heap once a pool is full.
inline btDefaultCollisionConstructionInfo PooledCollisionConstruction() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration{PooledCollisionConstruction()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<ShapeRecord> shapes;  // slot 0 stays unused: a zero handle means none
    std::vector<BodyRecord> bodies;
    std::vector<std::uint32_t> freeShapes, freeBodies;
    /// Slots of the shapes placed as objects of their own, in slot order: the step looks at each of them,
    /// and a level's table is mostly shapes inside bodies and slots left free by the levels before.
    std::vector<std::uint32_t> ownShapes;
    std::size_t liveShapes = 0, liveBodies = 0;

    std::unordered_set<PairKey, PairKeyHash> contactPairs;
    std::unordered_map<PairKey, TriggerEvent, PairKeyHash> triggerPairs;
    std::vector<ContactEvent> contactEvents;
    std::vector<TriggerEvent> triggerEvents;

    ShapeRecord* Shape(PhysicsHandle handle);
    BodyRecord* Body(PhysicsHandle handle);
    btRigidBody* BodyObject(PhysicsHandle handle) { BodyRecord* r = Body(handle); return r ? r->body.get() : nullptr; }
    static void Tag(btCollisionObject& object, RecordKind kind, std::uint32_t slot, std::uint32_t generation);
    FilterInfo InfoOf(const btCollisionObject& object) const;
    LayerMask QueryLayers(const btCollisionObject& object) const;
    PairSide SideOf(const btCollisionObject& object, int childIndex) const;

    // Placement (PhysicsWorldBodies.cpp).
    std::uint32_t NewShape();
    std::uint32_t NewBody();
    Rigidbody* LiveBodyFor(const Collider& collider) const;
    void Place(std::uint32_t shapeSlot, Collider& collider);
    void Unplace(std::uint32_t shapeSlot, bool rebuildBody = true);
    void RebuildBody(std::uint32_t bodySlot);
    /// A kinematic body without shapes of its own and with no solid shape riding with it pushes nothing and
    /// nothing meets it (a trigger riding with it is an object of its own): Bullet would only move an empty
    /// box through its broadphase every step, so the body stays out of Bullet's world until that changes.
    bool Idle(const BodyRecord& record) const;
    void ReAddRiders(std::uint32_t bodySlot);
    void ReAddObject(btCollisionObject& object);
    Pose ObjectPose(const Transform& transform) const;
    Pose OwnShapePose(const Collider& collider) const;
    /// The same, with the collider's frame already worked out.
    Pose OwnShapePose(const Collider& collider, const ShapeFrame& frame) const;

    // The step (PhysicsWorldStep.cpp).
    void Sync();
    void SyncBody(std::uint32_t slot);
    /// A shape of its own whose layer or transform changed since it was last synced.
    void SyncOwnShape(std::uint32_t slot, Collider& collider);
    void AfterStep(float dt);
    /// The layers of the objects in the broadphase's tree of moving objects (racers' spheres, bodies, shapes
    /// that moved lately), worked out when first asked after anything could have changed them: a query on
    /// none of these layers need not walk that tree.
    LayerMask MovingLayers();
    void ForgetMovingLayers() { movingLayersKnown = false; }
    LayerMask movingLayers = 0;
    bool movingLayersKnown = false;
    /// Builds the broadphase's tree of shapes that stay put again when it has grown a lot.
    void RebalanceStillTree();
    int stillTreeBuiltAt = 0;  ///< leaves in that tree at its last build, or the fewest since

    // Contacts (PhysicsContacts.cpp).
    void CollectContacts();
    void DispatchEvents();
};

}  // namespace korvel
