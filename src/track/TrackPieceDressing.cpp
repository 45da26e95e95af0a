// What a piece gets besides its content: side decorations and a hidden opponent.
#include <algorithm>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "racers/Opponent.h"
#include "track/PathNode.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceSkin.h"
#include "world/EnvironmentProp.h"
#include "world/World.h"

namespace dashvale {

namespace {

/// The piece's centre line as its path nodes draw it, walked by distance. Decorations are laid beside it
/// rather than beside the world's z axis: turns swing the pipe sideways and spirals loop, and a decoration
/// placed off the world axis would end up inside the pipe.
class CentreLine {
public:
    explicit CentreLine(const std::vector<korvel::Ref<PathNode>>& nodes) {
        for (const auto& node : nodes) {
            if (!node) continue;
            const korvel::Vector3 at = node->transform()->position();
            length_ += points_.empty() ? 0.0f : korvel::math::Distance(points_.back(), at);
            points_.push_back(at);
            distances_.push_back(length_);
        }
    }

    float length() const { return length_; }

    /// The point `distance` along; past either end the first or last stretch goes on straight.
    korvel::Vector3 PointAt(float distance) const {
        const std::size_t segment = SegmentAt(distance);
        const float span = distances_[segment + 1] - distances_[segment];
        const float t = span > 0.0f ? (distance - distances_[segment]) / span : 0.0f;
        return points_[segment] + (points_[segment + 1] - points_[segment]) * t;
    }

    /// The level direction to the right of the line at `distance`; world x where the line runs straight down.
    korvel::Vector3 RightAt(float distance) const {
        const std::size_t segment = SegmentAt(distance);
        korvel::Vector3 ahead = points_[segment + 1] - points_[segment];
        ahead.y = 0.0f;
        if (korvel::math::Magnitude(ahead) < 1e-4f) return korvel::Vector3(1.0f, 0.0f, 0.0f);
        ahead = korvel::math::Normalized(ahead);
        return korvel::Vector3(ahead.z, 0.0f, -ahead.x);
    }

    bool usable() const { return points_.size() >= 2 && length_ > 0.0f; }

private:
    std::size_t SegmentAt(float distance) const {
        std::size_t segment = 0;
        while (segment + 2 < points_.size() && distances_[segment + 1] <= distance) ++segment;
        return segment;
    }

    std::vector<korvel::Vector3> points_;
    std::vector<float> distances_;
    float length_ = 0.0f;
};

}  // namespace

void TrackPiece::CreateEnvironmentProps(bool leftSideProps) {
    const World* world = The::world.Get();
    const Environment::EnvironmentVariation* variation = world ? world->currentVariation.get() : nullptr;
    TrackPieceSkin* skin = trackPieceSkin.Get();
    if (!variation || !skin || !skin->environmentHolder) return;
    const int n = variation->environmentPropsPerSegment;
    if (variation->environmentProps.empty() || n <= 0) return;
    const CentreLine line(pathNodes);
    if (!line.usable()) return;

    // Spaced by the length the pipe runs, so a spiral's loop is dressed all round and not only its start.
    const float step = line.length() / static_cast<float>(n);
    const korvel::Vector3 offset = variation->offsetFromStartPoint;
    const float side = leftSideProps ? -1.0f : 1.0f;
    std::vector<korvel::Ref<EnvironmentProp>> choices = variation->environmentProps;
    float cursor = -step;
    for (int i = 0; i < n; ++i) {
        const int pick = korvel::Random::Range(0, static_cast<int>(choices.size()));
        if (const EnvironmentProp* decoration = choices[static_cast<std::size_t>(pick)].Get()) {
            const float along = cursor + offset.z + step;
            const korvel::Vector3 at = line.PointAt(along) + line.RightAt(along) * (side * offset.x) +
                                       korvel::Vector3(0.0f, offset.y, 0.0f);
            EnvironmentProp* placed = engine().Instantiate(decoration, skin->environmentHolder.Get());
            placed->transform()->SetPosition(at);
            if (!placed->constantRotation) {
                placed->transform()->SetRotation(korvel::math::Euler(0.0f, 90.0f * static_cast<float>(i), 0.0f));
            }
            cursor += offset.z + step;
        }
        choices.erase(choices.begin() + pick);
        if (choices.empty()) choices = variation->environmentProps;
    }
}

void Track::ClearDecorationsOffTheTrack() {
    // A decoration stands beside its own piece; where a spiral loops over its neighbours, or a neighbour
    // runs beneath a spiral's loop, another piece can pass much closer and the pipe would run through it.
    constexpr float NEARER_THAN_OWN = 0.8f;
    struct Node {
        korvel::Vector3 at;
        const TrackPiece* owner;
    };
    std::vector<Node> nodes;
    for (const auto& piece : allTrackPieces) {
        if (!piece) continue;
        for (const auto& node : piece->pathNodes) {
            if (node) nodes.push_back({node->transform()->position(), piece.Get()});
        }
    }
    for (const auto& piece : allTrackPieces) {
        const TrackPieceSkin* skin = piece ? piece->trackPieceSkin.Get() : nullptr;
        if (!skin || !skin->environmentHolder) continue;
        for (EnvironmentProp* decoration : skin->environmentHolder->GetComponentsInChildren<EnvironmentProp>(true)) {
            const korvel::Vector3 at = decoration->transform()->position();
            float own = korvel::math::Infinity;
            float other = korvel::math::Infinity;
            for (const Node& node : nodes) {
                float& nearest = node.owner == piece.Get() ? own : other;
                nearest = std::min(nearest, korvel::math::Distance(node.at, at));
            }
            if (other < own * NEARER_THAN_OWN) {
                decoration->gameObject()->SetActive(false);
                engine().Destroy(decoration->gameObject());
            }
        }
    }
}

Opponent* TrackPiece::AddHiddenOpponent() {
    if (spawnPoints.empty()) return hiddenOpponent.Get();
    const std::size_t pick = spawnPoints.size() == 1
                                 ? 0
                                 : static_cast<std::size_t>(korvel::Random::Range(0, static_cast<int>(spawnPoints.size())));
    const korvel::Transform* point = spawnPoints[pick].Get();
    const ResourceManager* resources = The::resources.Get();
    Track* track = GetComponentInParent<Track>();
    if (!point || !resources || !resources->templates.opponent || !track) return hiddenOpponent.Get();
    Pawn* spawned = track->SpawnPawn(resources->templates.opponent.Get(), point->position(), point->rotation());
    auto* opponent = dynamic_cast<Opponent*>(spawned);
    if (!opponent) return hiddenOpponent.Get();
    hiddenOpponent = opponent;
    track->PlaceOnTrack(*opponent, *this);
    // It waits out of sight until the player comes within reach.
    opponent->gameObject()->SetActive(false);
    opponent->SetZDamping(false);
    return opponent;
}

}  // namespace dashvale
