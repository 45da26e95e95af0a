// The second half of the build: numbering and measuring the path nodes, placing the field, and collecting
// what the race looks up later.
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/Coin.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "props/Prop.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"
#include "track/PathNode.h"
#include "track/StartTrackPiece.h"
#include "track/Surface.h"
#include "track/Track.h"
#include "ui/GameUI.h"
#include "ui/HudUI.h"
#include "vehicles/GameCamera.h"
#include "world/EnvironmentProp.h"

namespace dashvale {

namespace {

template <class T>
std::vector<korvel::Ref<T>> RefsOf(const std::vector<T*>& found) {
    return {found.begin(), found.end()};
}

/// What the race looks up among the thousands of objects of a built track, gathered in one walk in the order
/// separate searches of the tree would find them. Which lists a component belongs in is worked out by casts once
/// per type of component, not once per component: almost none of them belongs in any.
class TrackObjects {
public:
    std::vector<EnvironmentProp*> environmentProps;
    std::vector<Obstacle*> obstacles;
    std::vector<Coin*> coins;

    // Depth first: an object's own components, then its children in order. All levels of the
    // recursion share components_, so the loop over it must be finished before the first child is
    // entered, because that call refills the list.
    void Gather(const korvel::GameObject& object) {
        components_.clear();
        object.GetComponents(components_);
        for (korvel::Component* component : components_) {
            const Kinds kinds = KindsOf(*component);
            if (kinds.environmentProp) environmentProps.push_back(dynamic_cast<EnvironmentProp*>(component));
            if (kinds.obstacle) obstacles.push_back(dynamic_cast<Obstacle*>(component));
            if (kinds.coin) coins.push_back(dynamic_cast<Coin*>(component));
        }
        const korvel::Transform* node = object.transform();
        for (int i = 0; i < node->childCount(); ++i) Gather(*node->GetChild(i)->gameObject());
    }

private:
    // The flags do not exclude each other: a type that answers to two casts goes into two lists.
    struct Kinds {
        bool environmentProp = false;
        bool obstacle = false;
        bool coin = false;
    };

    // What a cast yields here depends only on the component's actual type, which typeid gives for
    // the object behind the reference. The first component of a type pays for three casts, and
    // later ones find the stored result by a short scan.
    Kinds KindsOf(korvel::Component& component) {
        // Keyed by the type's record itself: a type that had two records would only be worked out twice.
        const std::type_info* type = &typeid(component);
        for (const auto& [known, kinds] : kinds_) {
            if (known == type) return kinds;
        }
        const Kinds kinds{dynamic_cast<EnvironmentProp*>(&component) != nullptr,
                          dynamic_cast<Obstacle*>(&component) != nullptr, dynamic_cast<Coin*>(&component) != nullptr};
        kinds_.emplace_back(type, kinds);
        return kinds;
    }

    std::vector<std::pair<const std::type_info*, Kinds>> kinds_;
    std::vector<korvel::Component*> components_;  ///< one object's, reused from object to object
};

}  // namespace

// The order matters. Measuring comes first because placing a racer on the track needs the piece
// ranges, and the player's race position is set only after the whole field has registered with the
// race. With eight pawns registered the player starts in position 8; without race logic it is 1.
void Track::SpawnRacers() {
    const NorvanGameConfig& config = GameConfigSource::Current();
    // A range is drawn only when the maximum exceeds the minimum; equal or swapped settings fall
    // back to the minimum.
    const int tail = config.opponentSpawnMaxPadding > config.opponentSpawnMinPadding
                         ? korvel::Random::Range(config.opponentSpawnMinPadding, config.opponentSpawnMaxPadding)
                         : config.opponentSpawnMinPadding;
    MeasurePathNodes();
    SpawnPlayer();
    if (canSpawnOpponents_) {
        SpawnHiddenOpponents(tail);
        SpawnStartGrid();
    }
    if (Player* player = The::player.Get()) {
        const RaceLogic* race = The::raceLogic.Get();
        player->SetRacePosition(race ? static_cast<int>(race->pawns.size()) : 1, false);
    }
    const GameUI* gameUI = The::gameUI.Get();
    if (HudUI* hud = gameUI ? gameUI->hud.Get() : nullptr) {
        hud->Setup();
        hud->Refresh();
    }
}

// Three passes that build on each other: number the nodes in track order, chain them with running
// distances, then read each piece's range from its nodes. Empty references are left out of the
// list, so indexes have no gaps.
void Track::MeasurePathNodes() {
    pathNodes.clear();
    for (const auto& pieceRef : allTrackPieces) {
        const TrackPiece* piece = pieceRef.Get();
        if (!piece) continue;
        for (const auto& node : piece->pathNodes) {
            if (!node) continue;
            node->index = static_cast<int>(pathNodes.size());
            pathNodes.push_back(node);
        }
    }
    for (std::size_t i = 0; i < pathNodes.size(); ++i) {
        PathNode* node = pathNodes[i].Get();
        if (i == 0) {
            node->position = 0.0f;
            continue;
        }
        PathNode* before = pathNodes[i - 1].Get();
        // Straight distances between neighbours add up, so nodes 10 and then 5 units apart get
        // positions 0, 10 and 15. Positions never decrease along the list, which the binary search
        // in GetPointAtPosition depends on.
        node->position = before->position +
                         korvel::math::Distance(before->transform()->position(), node->transform()->position());
        node->previousNode = before;
        before->nextNode = node;
    }
    for (const auto& pieceRef : allTrackPieces) {
        TrackPiece* piece = pieceRef.Get();
        if (!piece || !piece->FirstPathNode()) continue;
        piece->startTrackPosition = piece->FirstPathNode()->position;
        const TrackPiece* next = piece->nextTrackPiece.Get();
        // Ending at the next piece's first node closes the gap between the two pieces. With nodes
        // at 0 and 10 and the next piece starting at 12, the range is 0 to 12, and 12 itself
        // belongs to the next piece because ends are exclusive. A piece with no usable next one
        // ends at its own last node.
        const PathNode* end = next && next->FirstPathNode() ? next->FirstPathNode() : piece->LastPathNode();
        piece->endTrackPosition = end->position;
    }
    length = pathNodes.empty() ? 0.0f : pathNodes.back()->position;
    measuredPositions_.clear();
    // Kept parallel to pathNodes, one position for each node, so an index found in one list is
    // valid in the other.
    for (const auto& node : pathNodes) measuredPositions_.push_back(node->position);
    // Must come after the ranges are written, since the index copies them when it measures.
    pieceIndex_.Measure(allTrackPieces);
}

// Without a player template or a first grid slot nothing is spawned and The::player keeps its
// value.
void Track::SpawnPlayer() {
    const ResourceManager* resources = The::resources.Get();
    const StartTrackPiece* start = startPiece.Get();
    if (!resources || !resources->templates.player || start->spawnPoints.empty() || !start->spawnPoints[0]) return;
    const korvel::Transform* slot = start->spawnPoints[0].Get();
    Pawn* pawn = SpawnPawn(resources->templates.player.Get(), slot->position(), start->transform()->rotation());
    auto* player = dynamic_cast<Player*>(pawn);
    if (!player) return;
    The::player = player;
    if (TrackPiece* first = FirstPiece()) player->AutoSetPositionInTrack(*first, player->transform()->position());
    // Set after the automatic placement so that it has the last word: the sideways position is the
    // slot's own offset in the start piece's space, so a slot 2 units along its local x axis gives
    // 2.
    player->position.x = start->transform()->InverseTransformPoint(slot->position()).x;
    if (GameCamera* camera = The::camera.Get()) camera->SnapTargetPosition(player->transform()->position());
}

// Walks the pieces with a countdown and spawns when it falls below 1. With a gap of 3 the counter
// reaches 0 at piece 3, is reset and lowered to 2 for piece 4, and so the next ones come at 6 and
// 9. A gap of 0 tries every piece.
void Track::SpawnHiddenOpponents(int tail) {
    const GameLogic* gameLogic = The::gameLogic.Get();
    if (gameLogic && gameLogic->tutorial) return;
    RaceLogic* race = The::raceLogic.Get();
    // Both numbers come from tuning: a negative tail would walk past the end of the track, and a negative gap
    // would count down past the smallest int.
    const int gap = std::max(GameConfigSource::Current().opponentSpawnGap, 0);
    const int pieces = static_cast<int>(allTrackPieces.size());
    // The last pieces stay free of hidden opponents: 40 pieces with a tail of 6 leave indexes 0 to
    // 33. A tail longer than the track leaves none.
    const int last = pieces - std::clamp(tail, 0, pieces);
    int counter = gap;
    for (int j = 0; j < last; ++j) {
        TrackPiece* piece = allTrackPieces[static_cast<std::size_t>(j)].Get();
        if (counter < 1 && piece) {
            // When a piece yields no opponent the counter is not reset, so the very next piece is
            // tried instead of waiting out another gap.
            if (Opponent* opponent = piece->AddHiddenOpponent()) {
                if (race) race->hiddenOpponents.push_back(opponent);
                counter = gap;
            }
        }
        --counter;
    }
}

void Track::SpawnStartGrid() {
    const ResourceManager* resources = The::resources.Get();
    const StartTrackPiece* start = startPiece.Get();
    if (!resources || !resources->templates.opponent) return;
    // Starts at 1 because slot 0 is the player's.
    for (std::size_t i = 1; i < start->spawnPoints.size(); ++i) {
        const korvel::Transform* slot = start->spawnPoints[i].Get();
        if (!slot) continue;
        Pawn* pawn = SpawnPawn(resources->templates.opponent.Get(), slot->position(), start->transform()->rotation());
        TrackPiece* first = FirstPiece();
        if (!pawn || !first) continue;
        pawn->previousTrackPiece = first;
        pawn->currentTrackPiece = first;
        PlaceOnTrack(*pawn, *first);
        // The opposite of a hidden opponent, for which AddHiddenOpponent turns this off.
        if (auto* opponent = dynamic_cast<Opponent*>(pawn)) opponent->SetZDamping(true);
    }
}

TrackPiece* Track::FirstPiece() const { return allTrackPieces.empty() ? nullptr : allTrackPieces.front().Get(); }

// The random sideways position replaces the one found from the pawn's place in the world, so grid
// opponents do not keep their slot's offset. Progress is refreshed last, once the position is
// final.
void Track::PlaceOnTrack(Pawn& pawn, TrackPiece& piece) {
    pawn.AutoSetPositionInTrack(piece, pawn.transform()->position());
    pawn.position.x = korvel::Random::Range(-OPPONENT_LATERAL_SPREAD, OPPONENT_LATERAL_SPREAD);
    pawn.RefreshRaceProgress();
}

// The one place where racers enter the race's lists: every pawn goes into pawns, and opponents
// into opponents as well. Without race logic the pawn is still spawned but not registered. The
// result is null only for a null template.
Pawn* Track::SpawnPawn(const Pawn* pawn, const korvel::Vector3& pos, const korvel::Quaternion& rot) {
    if (!pawn) return nullptr;
    Pawn* spawned = engine().Instantiate(pawn, pos + korvel::Vector3(0.0f, SPAWN_LIFT, 0.0f), rot, transform());
    spawned->velocity = korvel::Vector3(0.0f, SPAWN_RISE_SPEED, 0.0f);
    if (RaceLogic* race = The::raceLogic.Get()) {
        race->pawns.push_back(spawned);
        if (auto* opponent = dynamic_cast<Opponent*>(spawned)) race->opponents.push_back(opponent);
    }
    // Outside the race block, so an opponent gets its name even when there is no race logic; a
    // player is left unnamed here.
    if (dynamic_cast<Opponent*>(spawned)) spawned->SetPawnName(Pawn::GenerateRandomPawnName());
    return spawned;
}

void Track::CollectTrackObjects() {
    // Taken before the skins are set up, so anything the skins add can appear in the three lists
    // gathered below but not in props.
    const std::vector<Prop*> found = GetComponentsInChildren<Prop>(true);
    props = RefsOf(found);
    for (Prop* prop : found) prop->SetupSkin();
    // After the skins, which are searched too.
    TrackObjects gathered;
    gathered.Gather(*gameObject());
    enironmentProps = RefsOf(gathered.environmentProps);
    obstacles = RefsOf(gathered.obstacles);
    coins = RefsOf(gathered.coins);
}

// Blends between the two nodes around the position. With nodes at 0, 10 and 15, position 12 starts
// the walk at the node at 10 and gives t = 2 / 5 = 0.4. Position 10 exactly starts from the node
// at 0 with t = 1, which is the pose of the node at 10.
std::pair<korvel::Vector3, korvel::Quaternion> Track::GetPointAtPosition(float position) const {
    // The last node before `position` in track order. Nodes from the first measured at or past it on are all
    // at or past it, so the walk back starts there; the camera asks twice a step.
    std::size_t end = pathNodes.size();
    // The shortcut needs the two lists to match in length. NaN is kept out because each comparison
    // with it is false: the search would return index 0 and so the start of the track, while the
    // full walk begins at the last node.
    if (measuredPositions_.size() == pathNodes.size() && !std::isnan(position)) {
        end = static_cast<std::size_t>(
            std::lower_bound(measuredPositions_.begin(), measuredPositions_.end(), position) -
            measuredPositions_.begin());
    }
    // Testing before the decrement lets the unsigned index visit 0 and then stop; an end of 0
    // skips the loop.
    for (std::size_t i = end; i-- > 0;) {
        const PathNode* node = pathNodes[i].Get();
        // The node's current position is checked again, since the search used the copy taken when
        // the track was measured.
        if (!node || node->position >= position) continue;
        const PathNode* next = node->nextNode.Get();
        const korvel::Transform* here = node->transform();
        // Covers the end of the track and two nodes at the same distance, where the division below
        // would be by zero.
        if (!next || next->position <= node->position) return {here->position(), here->rotation()};
        const float t = (position - node->position) / (next->position - node->position);
        return {korvel::math::Lerp(here->position(), next->transform()->position(), t),
                korvel::math::Slerp(here->rotation(), next->transform()->rotation(), t)};
    }
    // At or before the first node there is nothing to interpolate from: the start of the track.
    if (const PathNode* first = pathNodes.empty() ? nullptr : pathNodes.front().Get()) {
        return {first->transform()->position(), first->transform()->rotation()};
    }
    // With no first node to go by, the answer is the world origin without rotation.
    return {korvel::Vector3(0.0f), korvel::math::Identity()};
}

}  // namespace dashvale
