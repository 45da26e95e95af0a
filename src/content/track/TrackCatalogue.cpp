/*
 * Keeps one built set of track templates, contents and content sets for the current engine and
 * hands it out. The entry points all go through Built, which creates the set on first use and
 * replaces it when the engine has changed, so they can be called in either order. The remote
 * content resolver belongs to the same set, and the initializer only borrows a pointer to it.
 */
#include "content/track/TrackCatalogue.h"

#include <memory>

#include "catalogue/RemoteContentResolver.h"
#include "catalogue/ResourceManager.h"
#include "config/DashvaleInitializer.h"
#include "content/items/ItemTemplates.h"
#include "content/track/ContentLibrary.h"
#include "content/track/ContentSets.h"
#include "content/track/PickupTemplates.h"
#include "content/track/PieceTemplates.h"
#include "korvel/core/Engine.h"

namespace dashvale::track {

namespace {

struct BuiltCatalogue {
    korvel::Engine* engine = nullptr;
    PieceTemplates pieces;
    ContentLibrary contents;
    ContentSets sets;
    PickupTemplates pickups;
    std::unique_ptr<RemoteContentResolver> resolver;

    /// Templates live as long as their engine; a reference into them reads null once it is gone.
    bool BelongsTo(const korvel::Engine& other) const {
        // A new engine may be allocated at the address of a destroyed one, so the address alone
        // cannot tell them apart; the first piece reading null does.
        return engine == &other && !pieces.pieces.empty() && pieces.pieces.front();
    }
};

BuiltCatalogue& Built(korvel::Engine& engine) {
    static std::unique_ptr<BuiltCatalogue> built;
    if (!built || !built->BelongsTo(engine)) {
        // The old resolver is destroyed when the set is replaced below, so the borrowed pointer is
        // cleared first. A resolver installed by someone else is left alone.
        if (built && DashvaleInitializer::remoteContentCatalogue == built->resolver.get()) {
            DashvaleInitializer::remoteContentCatalogue = nullptr;
        }
        built = std::make_unique<BuiltCatalogue>();
        built->engine = &engine;
        built->pieces = PieceTemplates::Build(engine);
        built->contents = ContentLibrary::Build(engine);
        // The sets are made from the contents and the resolver from the sets, so these steps must
        // keep their order.
        built->sets = ContentSets::Build(built->contents);
        built->pickups = PickupTemplates::Build(engine);
        built->resolver =
            std::make_unique<RemoteContentResolver>(built->sets.allContent, built->sets.finishLineContentSets);
    }
    return *built;
}

}  // namespace

void AddTrackCatalogue(korvel::Engine& engine, ResourceManager& resources) {
    const BuiltCatalogue& built = Built(engine);
    resources.defaultTrackPieces = built.pieces.pieces;
    resources.defaultGeometrySkins = built.pieces.skins;
    resources.allContent = built.sets.allContent;
    resources.trackPieceContentSets = built.sets.trackPieceContentSets;
    resources.finishLineContentSets = built.sets.finishLineContentSets;
    resources.bonusLevelContentSets = built.sets.bonusLevelContentSets;
    resources.levels.tutorialLevels = built.sets.tutorialLevels;
    // What the contents' spawners place: coins, keys and power-ups.
    content::items::AddItemCatalogue(engine, resources);
    resources.templates.player = built.pickups.player;
    resources.templates.opponent = built.pickups.opponent;
}

// The reference points into the cached set and dangles once a call with another engine replaces
// it.
const std::vector<LevelPtr>& BuiltInTutorialLevels(korvel::Engine& engine) { return Built(engine).sets.tutorialLevels; }

void InstallRemoteContent(korvel::Engine& engine) {
    DashvaleInitializer::remoteContentCatalogue = Built(engine).resolver.get();
}

}  // namespace dashvale::track
