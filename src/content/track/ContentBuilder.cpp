/*
 * Fluent calls assemble one content template: a root object carrying a TrackPieceContent, with
 * obstacles, ramps and pickup markers hung below it. Markers go through Place, which turns
 * distance, arc coordinate and lift into a local pose on the path of the shape given to the
 * constructor. Each call changes the template at once and returns the builder, so calls can be
 * chained and Build only hands over the component. Settings such as the lane patterns overwrite
 * earlier values, while shapes and placed objects add up.
 */
#include "content/track/ContentBuilder.h"

#include <string>

#include "content/world/PropShapes.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/BoxCollider.h"
#include "korvel/physics/MeshCollider.h"
#include "korvel/physics/PhysicsMesh.h"
#include "korvel/render/MeshKit.h"
#include "props/ObjectRandomizer.h"
#include "track/JumpRamp.h"
#include "track/Surface.h"

namespace dashvale::track {

// The given shape does double duty: it is the first one allowed, and its path is the one later
// positions are measured on.
ContentBuilder::ContentBuilder(korvel::Engine& engine, std::string name, ContentType type, Shape shape)
    : engine_(engine), root_(engine.CreateTemplate(std::move(name))), path_(PiecePath::For(shape)) {
    content_ = root_->AddComponent<TrackPieceContent>();
    content_->type = type;
    content_->allowedShapes = {shape};
}

// Only the permission grows. Positions stay computed on the constructor's shape, so an added shape
// has to suit those same poses. Nothing filters duplicates: naming a shape twice lists it twice.
ContentBuilder& ContentBuilder::AlsoOn(Shape shape) {
    content_->allowedShapes.push_back(shape);
    return *this;
}

// Lanes start out Normal and the loop stops at the shorter of pattern and lanes, so a wrong length
// is logged but cannot overrun: "SH" gives a speed lane, a hole and then normal lanes. Letters
// other than capital S and H also mean Normal, without a log.
TrackPieceContent::Lanes ContentBuilder::Lanes(std::string_view pattern) {
    using Segment = TrackPieceContent::TrackPieceSegmentType;
    TrackPieceContent::Lanes lanes(TrackPieceContent::LANE_COUNT, Segment::Normal);
    if (pattern.size() != lanes.size()) korvel::Log::Error("A lane pattern needs five letters: ", std::string(pattern));
    for (std::size_t i = 0; i < lanes.size() && i < pattern.size(); ++i) {
        lanes[i] = pattern[i] == 'S' ? Segment::SpeedLane : pattern[i] == 'H' ? Segment::Hole : Segment::Normal;
    }
    return lanes;
}

ContentBuilder& ContentBuilder::Floor(std::string_view pattern) {
    content_->floorSegmentTypes = Lanes(pattern);
    return *this;
}

ContentBuilder& ContentBuilder::Roof(std::string_view pattern) {
    content_->roofSegmentTypes = Lanes(pattern);
    return *this;
}

// Sets only the length stored in the content; the path, and with it length(), remains that of the
// constructor's shape.
ContentBuilder& ContentBuilder::Spanning(int pieces) {
    content_->trackLength = pieces;
    return *this;
}

ContentBuilder& ContentBuilder::Fixed() {
    content_->canBeFlipped = false;
    return *this;
}

// One counter serves all kinds, so names under a root stay distinct: a coin followed by a key in a
// fresh builder become Coin0 and Key1.
korvel::GameObject* ContentBuilder::Place(const char* name, float along, float across, float lift) {
    korvel::GameObject* object = engine_.CreateGameObject(name + std::to_string(markers_++), root_->transform());
    object->transform()->SetLocalPosition(path_.OnPipe(along, across, lift));
    object->transform()->SetLocalRotation(path_.UprightOnPipe(along, across));
    return object;
}

namespace {

/// A solid prop's collider fills the box its skin is drawn in, on the props' layer, so racers hit what they see.
void AddBlockCollider(korvel::GameObject& object, Prop::PropType type) {
    const world::PropShape* shape = world::PropShapes::Find(type);
    // A type with no known shape keeps its layer and gets no collider; the caller still adds its
    // other components.
    if (!shape) return;
    object.layer = Prop::LAYER;
    auto* collider = object.AddComponent<korvel::BoxCollider>();
    collider->SetSize(shape->size);
    // The box stands on the object's origin, hence the lift by half its height: a size.y of 3 puts
    // the centre at 1.5 and the box spans 0 to 3.
    collider->SetCenter(korvel::Vector3(0.0f, shape->size.y * 0.5f, 0.0f));
}

/// A ramp's collider is its slope, so a racer rides up it and leaves from the top edge.
void AddRampCollider(korvel::GameObject& object, Prop::PropType type) {
    const world::PropShape* shape = world::PropShapes::Find(type);
    if (!shape) return;
    const korvel::MeshPtr slope = korvel::MeshKit::Ramp(shape->size.x, shape->size.z, 0.0f, shape->size.y);
    object.layer = Prop::LAYER;
    auto* collider = object.AddComponent<korvel::MeshCollider>();
    collider->SetConvex(true);
    collider->SetSharedMesh(korvel::PhysicsMesh::Create(slope->vertices(), slope->triangles()));
}

/// A heavy obstacle: smashing it is felt through the camera; light cones and poles just fly off.
Prop* AddProp(korvel::GameObject& object, Prop::PropType type) {
    auto* prop = object.AddComponent<Prop>();
    prop->type = type;
    prop->shakeCameraOnBreak =
        type == Prop::PropType::Box || type == Prop::PropType::Barrel || type == Prop::PropType::RoadBlocker;
    return prop;
}

}  // namespace

ContentBuilder& ContentBuilder::Obstacle(Prop::PropType type, float along, float across, float avoidance) {
    korvel::GameObject* object = Place("Obstacle", along, across, 0.0f);
    AddProp(*object, type);
    AddBlockCollider(*object, type);
    // The qualified name is needed because inside this class plain Obstacle means the method.
    auto* surface = object->AddComponent<dashvale::Obstacle>();
    surface->avoidanceRadius = avoidance;
    // At across = 13.1 this gives x = -1. Exactly 0 counts with the negative side and gives +1,
    // and the bounce below splits the same way.
    surface->preferredAvoidanceDirection = korvel::Vector3(across > 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f);
    // A glancing hit pushes the racer back towards the middle of the pipe.
    surface->addedBounceVelocity = korvel::Vector3(across > 0.0f ? -4.0f : 4.0f, 0.0f, -6.0f);
    return *this;
}

// The prop type goes on the JumpRamp and no Prop component is added, unlike for an obstacle. The
// jump point is a child of the ramp, so its offset and its pitch are relative to the ramp's own
// pose on the pipe.
ContentBuilder& ContentBuilder::Ramp(Prop::PropType type, float along, float across, float takeOffDegrees) {
    korvel::GameObject* object = Place("Ramp", along, across, 0.0f);
    auto* ramp = object->AddComponent<JumpRamp>();
    ramp->type = type;
    AddRampCollider(*object, type);
    auto* surface = object->AddComponent<Surface>();
    surface->isJumpRamp = true;
    surface->useAsFloor = true;
    korvel::GameObject* point = engine_.CreateGameObject("JumpPoint", object->transform());
    point->transform()->SetLocalPosition(korvel::Vector3(0.0f, 3.0f, 4.5f));
    point->transform()->SetLocalRotation(korvel::math::Euler(-takeOffDegrees, 0.0f, 0.0f));
    ramp->jumpPoint = point->transform();
    return *this;
}

ContentBuilder& ContentBuilder::CoinLine(float fromAlong, float fromAcross, float toAlong, float toAcross, int count,
                                         float lift) {
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts coins on both end points: five coins from 10 to 50 stand at
        // 10, 20, 30, 40 and 50. A single coin would divide by zero, so it takes t = 0, the
        // starting point.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        Place("Coin", korvel::math::Lerp(fromAlong, toAlong, t), korvel::math::Lerp(fromAcross, toAcross, t), lift)
            ->AddComponent<CurrencyObjectSpawner>();
    }
    return *this;
}

ContentBuilder& ContentBuilder::CoinArc(float fromAlong, float toAlong, float across, float height, int count) {
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // The factor 4 makes the term reach exactly `height` at t = 0.5 and vanish at both ends.
        // With height 6 the lift is 1.5 at the ends, 6 at t = 0.25 and 7.5 in the middle; an even
        // count has no coin at the very top.
        const float lift = 1.5f + 4.0f * height * t * (1.0f - t);
        Place("Coin", korvel::math::Lerp(fromAlong, toAlong, t), across, lift)->AddComponent<CurrencyObjectSpawner>();
    }
    return *this;
}

ContentBuilder& ContentBuilder::Key(float along, float across, float lift) {
    Place("Key", along, across, lift)->AddComponent<KeyObjectSpawner>();
    return *this;
}

ContentBuilder& ContentBuilder::PowerUp(float along, float across, PowerUpObjectSpawner::SpawnPowerupType kind) {
    Place("PowerUp", along, across, 2.0f)->AddComponent<PowerUpObjectSpawner>()->powerup = kind;
    return *this;
}

ContentBuilder& ContentBuilder::OneOf(const std::vector<Prop::PropType>& types, float along, float across) {
    korvel::GameObject* holder = Place("Choice", 0.0f, 0.0f, 0.0f);
    // Place has posed the holder on the pipe. Resetting it to the root's origin without rotation
    // makes its space match the root's, so a variant's pose means the same under either parent.
    holder->transform()->SetLocalPosition(korvel::Vector3(0.0f));
    holder->transform()->SetLocalRotation(korvel::math::Identity());
    auto* randomizer = holder->AddComponent<ObjectRandomizer>();
    randomizer->randomizeOn = ObjectRandomizer::RandomizeOnType::Manually;
    for (Prop::PropType type : types) {
        korvel::GameObject* variant = Place("Variant", along, across, 0.0f);
        variant->transform()->SetParent(holder->transform(), true);
        AddProp(*variant, type);
        AddBlockCollider(*variant, type);
        // No values are set here, so variants keep the component's own defaults for avoidance and
        // bounce.
        variant->AddComponent<dashvale::Obstacle>();
        randomizer->objects.push_back(variant);
    }
    return *this;
}

// Nothing is finalised here, and a repeated call returns the same component.
TrackPieceContent* ContentBuilder::Build() { return content_; }

}  // namespace dashvale::track
