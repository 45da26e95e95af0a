// How a content lands on a piece: placement, mirroring, lane pattern, randomizers and spawners.
#include <algorithm>

#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "props/ObjectRandomizer.h"
#include "props/ObjectSpawner.h"
#include "track/FinishTrackPiece.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceContent.h"
#include "track/TrackPieceSkin.h"
#include "world/World.h"

namespace dashvale {

namespace {

using Segment = TrackPieceContent::TrackPieceSegmentType;
using Shape = TrackPiece::TrackShapeType;

// A lane the skin has no object for is passed over, so a content may list more lanes than the skin
// shows.
void SetLane(const std::vector<korvel::Ref<korvel::Transform>>& lanes, std::size_t i, bool active) {
    if (i < lanes.size() && lanes[i]) lanes[i]->gameObject()->SetActive(active);
}

/// Shows lane i as plain, speed lane or hole; `skinTypes`, when given, records the state for the physics.
void ApplyLanes(const TrackPieceContent::Lanes& types, const std::vector<korvel::Ref<korvel::Transform>>& plain,
                const std::vector<korvel::Ref<korvel::Transform>>& speed, TrackPieceContent::Lanes* skinTypes) {
    for (std::size_t i = 0; i < types.size(); ++i) {
        // A hole matches neither comparison, so both objects of that lane go dark. Normal,
        // SpeedLane, Hole gives on, off, off for the plain lanes and off, on, off for the speed
        // lanes.
        SetLane(plain, i, types[i] == Segment::Normal);
        SetLane(speed, i, types[i] == Segment::SpeedLane);
        if (skinTypes && i < skinTypes->size()) (*skinTypes)[i] = types[i];
    }
}

// A list too short to have a middle lane counts as floor: with two entries the size test answers
// before index 2 is read.
bool MiddleLaneIsFloor(const TrackPieceContent::Lanes& floor) {
    return floor.size() <= TrackPieceContent::MIDDLE_LANE || floor[TrackPieceContent::MIDDLE_LANE] != Segment::Hole;
}

}  // namespace

// Works on an instance of the template, so reversing and scaling leave the authored content as it
// was. Without a content the piece keeps its lanes, its respawn flag and its decoration holder
// unchanged.
void TrackPiece::CreateContent(const TrackPieceContent* content) {
    if (!content) return;
    // The random number is drawn only for contents that can be flipped, so the others do not
    // advance the random sequence.
    flipped = content->canBeFlipped && korvel::Random::value() > 0.5f;
    korvel::Transform* spawnPoint = obstacleSpawnPoint ? obstacleSpawnPoint.Get() : transform();
    TrackPieceContent* instance =
        engine().Instantiate(content, spawnPoint->position(), spawnPoint->rotation(), transform());
    trackPieceContent = instance;
    const bool finish = dynamic_cast<FinishTrackPiece*>(this) != nullptr;
    if (flipped) {
        if (!finish) {
            // Mirroring the objects swaps left and right, so the lane lists must be turned round
            // too. Hole, Normal, Normal, Normal, SpeedLane becomes SpeedLane, Normal, Normal,
            // Normal, Hole; the middle lane stays where it is.
            std::reverse(instance->floorSegmentTypes.begin(), instance->floorSegmentTypes.end());
            std::reverse(instance->roofSegmentTypes.begin(), instance->roofSegmentTypes.end());
        }
        // A spiral is mirrored as a whole piece, and the content, instantiated under it, goes
        // along; on other shapes only the content is mirrored.
        korvel::Transform* mirrored = shape == Shape::Spiral ? transform() : instance->transform();
        mirrored->SetLocalScale(korvel::Vector3(-1.0f, 1.0f, 1.0f));
    }
    // A turn's content always follows the turn, whatever the coin said.
    if (shape == Shape::TurnRight) instance->transform()->SetLocalScale(korvel::Vector3(1.0f, 1.0f, 1.0f));
    // A right turn takes the content as authored and a left turn takes it mirrored; both replace
    // the scale set by the flip.
    if (shape == Shape::TurnLeft) instance->transform()->SetLocalScale(korvel::Vector3(-1.0f, 1.0f, 1.0f));

    TrackPieceSkin* skin = trackPieceSkin.Get();
    // Finish pieces and spirals keep the lanes their skin came with, and canRespawnOn keeps its
    // earlier value.
    if (skin && !finish && shape != Shape::Spiral) {
        ApplyLanes(instance->floorSegmentTypes, skin->normalFloorLanes, skin->speedBoostFloorLanes,
                   &skin->floorSegmentTypes);
        ApplyLanes(instance->roofSegmentTypes, skin->normalRoofLanes, skin->speedBoostRoofLanes,
                   &skin->roofSegmentTypes);
        canRespawnOn = MiddleLaneIsFloor(instance->floorSegmentTypes);
    }

    for (ObjectRandomizer* randomizer : instance->GetComponentsInChildren<ObjectRandomizer>(true)) {
        randomizer->Randomize();
    }
    // Searched after the randomizers have run, so the spawners are those of the content as
    // randomized.
    const std::vector<ObjectSpawner*> spawners = instance->GetComponentsInChildren<ObjectSpawner>(true);
    // The holder exists only when something will spawn, so spawnedContentTransform stays empty for
    // contents without spawners. It is created with the piece's transform, not the content's.
    if (!spawners.empty()) {
        korvel::GameObject* holder = engine().CreateGameObject("SpawnedContent", transform());
        spawnedContentTransform = holder->transform();
        for (ObjectSpawner* spawner : spawners) spawner->Spawn(holder->transform());
    }

    if (skin && skin->environmentHolder) {
        korvel::GameObject* decoration = skin->environmentHolder->gameObject();
        decoration->name = instance->gameObject()->name;
        const World* world = The::world.Get();
        if (world && world->environmentObjectHolder) {
            // From here on the decoration no longer hangs under the piece, which is why
            // TrackPiece::SetActive switches it separately.
            skin->environmentHolder->SetParent(world->environmentObjectHolder.Get());
        }
    }
}

void TrackPiece::SpawnAdditionalPieceRoofs(const TrackPieceContent* content) {
    if (!content || dynamic_cast<FinishTrackPiece*>(this) || shape == Shape::Spiral) return;
    TrackPieceSkin* skin = trackPieceSkin.Get();
    if (!skin) return;
    // A copy carries on the lanes of the piece it extends as that piece shows them, mirrored with it, and
    // records them for the wheels too: a hole that is drawn must also be a hole to drive over.
    const TrackPiece* main = parentTrackPiece.Get();
    const TrackPieceContent* placed = main ? main->trackPieceContent.Get() : nullptr;
    // The argument is only a fallback for when the main piece has no placed content; its lanes are
    // then used in the template's order, without mirroring.
    const TrackPieceContent& lanes = placed ? *placed : *content;
    ApplyLanes(lanes.floorSegmentTypes, skin->normalFloorLanes, skin->speedBoostFloorLanes, &skin->floorSegmentTypes);
    ApplyLanes(lanes.roofSegmentTypes, skin->normalRoofLanes, skin->speedBoostRoofLanes, &skin->roofSegmentTypes);
    canRespawnOn = MiddleLaneIsFloor(lanes.floorSegmentTypes);
}

}  // namespace dashvale
