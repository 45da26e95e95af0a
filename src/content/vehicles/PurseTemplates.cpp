/*
 * Builds the coin and gem purse templates from a common sack. Purse creates the root, sets the
 * inventory fields and adds the sack under a child node called "Model"; each public builder then
 * finds that node by name and adds its own emblem. The name must therefore stay the same in all
 * three places.
 */
#include "content/vehicles/PurseTemplates.h"

#include "content/vehicles/ModelKit.h"
#include "items/CurrencyInventoryItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/ui/UiSprites.h"

namespace dashvale::content {
namespace {

using korvel::Color;
using korvel::MeshKit;
using korvel::Vector3;

/// The sack in `cloth`, tied with a gold cord; the emblem goes on its front.
CurrencyInventoryItem* Purse(const ModelKit& kit, const char* name, CurrencyType currency, Color cloth) {
    korvel::GameObject* root = kit.engine().CreateTemplate(name);
    auto* purse = root->AddComponent<CurrencyInventoryItem>();
    purse->currencyType = currency;
    // These values stay as set here, because PawnLooks applies the shop data to vehicles and
    // riders only.
    purse->unlockCondition = InventoryItem::UnlockConditionType::Free;
    purse->price = 0;
    purse->previewImage = korvel::UiSprites::Builtin().Get(currency == CurrencyType::Gems ? "gem" : "coin");
    korvel::Transform* model = kit.Node(root->transform(), "Model", Vector3(0.0f));
    // The scale squashes the 0.55 sphere to 0.55 * 0.9 = 0.495 in height and 0.55 * 0.85 = 0.4675
    // in depth. It is set on the sack's own transform, so the other parts of the model keep their
    // size.
    kit.Part(model, "Sack", MeshKit::Sphere(0.55f, 14, 9, {cloth, true}), Vector3(0.0f, 0.5f, 0.0f))
        ->transform()
        ->SetLocalScale(Vector3(1.0f, 0.9f, 0.85f));
    kit.Part(model, "Neck", MeshKit::Cone(0.3f, 0.35f, 10, {cloth, true}), Vector3(0.0f, 1.12f, 0.0f),
             Vector3(180.0f, 0.0f, 0.0f));
    kit.Part(model, "Frill", MeshKit::Cone(0.28f, 0.22f, 10, {cloth, true}), Vector3(0.0f, 1.1f, 0.0f));
    kit.Part(model, "Cord", MeshKit::TorusSegment(0.17f, 0.045f, 0.0f, 360.0f, 14, 5, {palette::Gold}),
             Vector3(0.0f, 0.96f, 0.0f));
    return purse;
}

}  // namespace

CurrencyInventoryItem* BuildCoinPurse(const ModelKit& kit) {
    CurrencyInventoryItem* purse = Purse(kit, "CoinPurse", CurrencyType::Coins, Color::FromHex(0xB9733A));
    korvel::Transform* model = purse->transform()->Find("Model");
    // A quarter turn stands the disc up to face forward. Its z of 0.47 matches the sack's scaled
    // front at 0.4675, so resizing the sack means moving the emblem too.
    kit.Part(model, "Coin", MeshKit::Cylinder(0.24f, 0.07f, 16, {palette::Gold}), Vector3(0.0f, 0.5f, 0.47f),
             Vector3(90.0f, 0.0f, 0.0f));
    kit.Part(model, "Spill", MeshKit::Cylinder(0.16f, 0.05f, 12, {palette::Gold}), Vector3(0.42f, 0.03f, 0.3f));
    return purse;
}

CurrencyInventoryItem* BuildGemPurse(const ModelKit& kit) {
    CurrencyInventoryItem* purse = Purse(kit, "GemPurse", CurrencyType::Gems, palette::Purple);
    korvel::Transform* model = purse->transform()->Find("Model");
    // The upside-down cone forms the gem's pointed lower half. The cylinder above it shares the
    // 0.22 size and five sides, so the two outlines meet.
    kit.Part(model, "Gem", MeshKit::Cone(0.22f, 0.3f, 5, {palette::Sky}), Vector3(0.0f, 0.42f, 0.5f),
             Vector3(180.0f, 0.0f, 0.0f));
    kit.Part(model, "Crown", MeshKit::Cylinder(0.22f, 0.08f, 5, {palette::Sky}), Vector3(0.0f, 0.6f, 0.5f));
    return purse;
}

}  // namespace dashvale::content
