/*
 * Dresses an ownable item's model in team colours, prepares it for display in the UI and answers
 * the shop's questions about it. SetupForUI gathers the renderers and their materials, and
 * SetVisibility later fades exactly those materials, so setup has to come first.
 */
#include "items/InventoryItem.h"

#include <algorithm>

#include "korvel/core/GameObject.h"
#include "korvel/render/Renderer.h"
#include "korvel/render/Shader.h"
#include "save/Var.h"
#include "vehicles/TeamSkin.h"

namespace dashvale {

const int InventoryItem::VISIBILITY_FLOAT = korvel::Shader::PropertyToID("_Visibility");
const int InventoryItem::DISTANCE_VISIBILITY_FLOAT = korvel::Shader::PropertyToID("_DistanceVisibility");

void InventoryItem::SetTeamSkin(const TeamSkin* newSkin) {
    // A team without a material is treated like no team, so no part is left with a null material.
    if (!newSkin || !newSkin->material) return;
    for (korvel::Ref<korvel::Renderer>& part : teamColorRenderers) {
        if (korvel::Renderer* renderer = part.Get()) renderer->sharedMaterial = newSkin->material;
    }
}

void InventoryItem::SetupForUI(int renderQueue) {
    // Rebuilt on each call, so preparing the model again does not list its renderers twice.
    renderers.clear();
    for (korvel::Renderer* renderer : gameObject()->GetComponentsInChildren<korvel::Renderer>(true)) {
        renderers.emplace_back(renderer);
        // A shadow stays in the renderer list, but its object is switched off and its material is
        // never collected.
        if (renderer->gameObject()->CompareTag("Shadow")) {
            renderer->gameObject()->SetActive(false);
            continue;
        }
        // The model's own copies, so the racers on the track keep their look.
        korvel::MaterialPtr material = renderer->sharedMaterial ? renderer->material() : nullptr;
        // Renderers without a material are skipped, and one already in the list is not added
        // again.
        if (!material || std::find(meshMaterials.begin(), meshMaterials.end(), material) != meshMaterials.end()) continue;
        meshMaterials.push_back(material);
        material->renderQueue = renderQueue;
    }
}

void InventoryItem::SetVisibility(float alpha) {
    // Before SetupForUI has run the list is empty and this does nothing.
    for (const korvel::MaterialPtr& material : meshMaterials) material->SetFloat(VISIBILITY_FLOAT, alpha);
}

// Provisional (shop): until the inventory's own versions land.
bool InventoryItem::IsUnlocked() const {
    // Items sold for currency or given free always answer false here.
    if (unlockCondition != UnlockConditionType::Ad) return false;
    const Var::GameSaveData& save = Var::gameSaveData;
    // For this type the price is a level: with a price of 12, level 11 answers false and level 12
    // true.
    if (unlockType == UnlockType::AfterLevel) return save.levelPack.overallLevel >= price;
    // These items are looked up in the save by object name, so renaming the object would lose the
    // unlock.
    if (unlockType == UnlockType::AfterXpLevel) {
        return std::find(save.unlockedAdSkins.begin(), save.unlockedAdSkins.end(), gameObject()->name) !=
               save.unlockedAdSkins.end();
    }
    return false;
}

std::string_view InventoryItem::GetCollectionName(CollectionType collection) {
    switch (collection) {
        case CollectionType::Classic: return "Classic";
        case CollectionType::Wacky: return "Wacky";
        case CollectionType::Special: return "Special";
        case CollectionType::Skateboards: return "Skateboards";
        case CollectionType::Beach: return "Beach";
        case CollectionType::Secret: return "Secret";
        case CollectionType::Glidenauts: return "Glidenauts";
    }
    // Reached only by a value outside the enum, such as one cast from a bad number.
    return "Unknown";
}
// End of provisional.

void InventoryItem::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(teamColorRenderers);
    visit(renderers);
}

}  // namespace dashvale
