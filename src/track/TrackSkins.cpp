/*
 * Dresses a track piece in the skin that the current catalogue has for its shape. The old skin
 * goes first, then a template is looked up, with the defaults as second choice, and the new
 * instance is hung under the piece and recoloured. A piece can end up with no skin when there is
 * no catalogue or neither lookup gives a template.
 */
#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Renderer.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceSkin.h"
#include "world/World.h"

namespace dashvale {

namespace {

// An empty holder or material leaves the renderers as the template had them, so callers can pass
// optional parts unchecked.
void ApplyMaterial(const korvel::Ref<korvel::Transform>& holder, const korvel::MaterialPtr& material) {
    if (!holder || !material) return;
    World::ChangeMaterialInRendererList(holder->gameObject()->GetComponentsInChildren<korvel::Renderer>(true),
                                        material);
}

}  // namespace

void Track::SetTrackPieceSkin(TrackPiece& trackPiece) {
    if (TrackPieceSkin* old = trackPiece.trackPieceSkin.Get()) engine().Destroy(old->gameObject());
    // Cleared before the early returns below, so the piece doesn't keep pointing at the skin just
    // destroyed.
    trackPiece.trackPieceSkin = nullptr;
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return;
    const Environment::TrackGeometrySkin* geometry = resources->GetTrackGeometrySkin(trackPiece.shape);
    const TrackPieceSkin* skinTemplate = geometry ? geometry->trackPieceSkin.Get() : nullptr;
    // Covers both a shape without an entry and an entry whose skin is empty.
    if (!skinTemplate) {
        const Environment::TrackGeometrySkin* fallback = resources->GetDefaultsTrackGeometrySkin(trackPiece.shape);
        skinTemplate = fallback ? fallback->trackPieceSkin.Get() : nullptr;
    }
    if (!skinTemplate) return;
    TrackPieceSkin* skin = engine().Instantiate(skinTemplate, trackPiece.transform());
    trackPiece.trackPieceSkin = skin;
    // The material comes from the first lookup, even when the skin itself came from the defaults.
    if (geometry) ApplyMaterial(skin->geometryHolder, geometry->trackMaterial);
    const World* world = The::world.Get();
    if (world && world->currentVariation) ApplyMaterial(skin->environmentHolder, world->currentVariation->palette);
}

}  // namespace dashvale
