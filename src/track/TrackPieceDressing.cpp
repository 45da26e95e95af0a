// What a piece gets besides its content: side decorations and a hidden opponent.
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

void TrackPiece::CreateEnvironmentProps(bool leftSideProps) {
    const World* world = The::world.Get();
    const Environment::EnvironmentVariation* variation = world ? world->currentVariation.get() : nullptr;
    TrackPieceSkin* skin = trackPieceSkin.Get();
    const PathNode* first = FirstPathNode();
    const PathNode* last = LastPathNode();
    if (!variation || !skin || !skin->environmentHolder || !first || !last) return;
    const int n = variation->environmentPropsPerSegment;
    if (variation->environmentProps.empty() || n <= 0) return;

    const korvel::Vector3 forward(0.0f, 0.0f, 1.0f);
    const float step = korvel::math::Distance(first->transform()->position(), last->transform()->position()) /
                       static_cast<float>(n);
    const korvel::Vector3 offset = variation->offsetFromStartPoint;
    std::vector<korvel::Ref<EnvironmentProp>> choices = variation->environmentProps;
    korvel::Vector3 cursor = first->transform()->position() - forward * step;
    for (int i = 0; i < n; ++i) {
        const int pick = korvel::Random::Range(0, static_cast<int>(choices.size()));
        if (const EnvironmentProp* decoration = choices[static_cast<std::size_t>(pick)].Get()) {
            korvel::Vector3 at = cursor + offset + forward * step;
            if (leftSideProps) at.x = -at.x;
            EnvironmentProp* placed = engine().Instantiate(decoration, skin->environmentHolder.Get());
            placed->transform()->SetPosition(at);
            if (!placed->constantRotation) {
                placed->transform()->SetRotation(korvel::math::Euler(0.0f, 90.0f * static_cast<float>(i), 0.0f));
            }
            cursor += forward * (offset.z + step);
        }
        choices.erase(choices.begin() + pick);
        if (choices.empty()) choices = variation->environmentProps;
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
    return opponent;
}

}  // namespace dashvale
