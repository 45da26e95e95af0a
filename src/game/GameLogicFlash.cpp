#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/render/Renderer.h"

namespace dashvale {
namespace {

/// The catalogue's hit-flash material; a plain white one stands in when the catalogue has none.
korvel::MaterialPtr WhiteFlash() {
    const ResourceManager* resources = The::resources.Get();
    if (resources && resources->materials.whiteFlash) return resources->materials.whiteFlash;
    static const korvel::MaterialPtr fallback = korvel::Material::CreateUnlit(korvel::Color::white(), "WhiteFlash");
    return fallback;
}

}  // namespace

void GameLogic::FlashRenderers(std::span<korvel::Renderer* const> renderers) {
    if (renderers.empty()) return;
    std::vector<korvel::Ref<korvel::Renderer>> flashed(renderers.begin(), renderers.end());
    StartCoroutine(FlashRenderersSequence(std::move(flashed)));
}

korvel::Routine GameLogic::FlashRenderersSequence(std::vector<korvel::Ref<korvel::Renderer>> renderers) {
    std::vector<korvel::MaterialPtr> ownMaterials;
    ownMaterials.reserve(renderers.size());
    const korvel::MaterialPtr white = WhiteFlash();
    for (const korvel::Ref<korvel::Renderer>& renderer : renderers) {
        ownMaterials.push_back(renderer ? renderer->sharedMaterial : nullptr);
        if (renderer) renderer->sharedMaterial = white;
    }
    for (int frame = 0; frame < FLASH_FRAMES; ++frame) co_await korvel::WaitForEndOfFrame{};
    // A renderer destroyed meanwhile reads null and is skipped; the others line up by index.
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (korvel::Renderer* renderer = renderers[i].Get()) renderer->sharedMaterial = ownMaterials[i];
    }
}

}  // namespace dashvale
