/*
 * Gathers the renderers below a root once, together with the rider they belong to, and later
 * answers from that list whether the rider was on screen. Parts added after Watch count only once
 * it runs again.
 */
#include "vehicles/RiderSight.h"

#include "korvel/core/GameObject.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/Renderer.h"
#include "vehicles/CharSkin.h"
#include "vehicles/Pawn.h"

namespace dashvale {

void RiderSight::Watch(const korvel::GameObject& root) {
    renderers_.clear();
    for (korvel::Renderer* renderer : root.GetComponentsInChildren<korvel::Renderer>(true)) renderers_.emplace_back(renderer);
    rider_ = root.GetComponentInParent<CharSkin>();
}

CharSkin* RiderSight::rider() const { return rider_.Get(); }

bool RiderSight::Seen() const {
    const CharSkin* skin = rider_.Get();
    // Before Watch has run, or when it found no rider, this also answers true.
    if (!skin || !skin->pawnOwner) return true;
    // Without a window nothing is ever drawn: no need to ask every part.
    const korvel::RenderSystem* drawing = korvel::RenderSystem::Of(skin->engine());
    if (!drawing || !drawing->hasGraphics()) return false;
    for (const korvel::Ref<korvel::Renderer>& part : renderers_) {
        if (const korvel::Renderer* renderer = part.Get(); renderer && renderer->isVisible()) return true;
    }
    return false;
}

}  // namespace dashvale
