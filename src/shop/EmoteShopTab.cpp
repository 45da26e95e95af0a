/*
 * Shows a set of riders performing an emote and fades them with the shop screen. Enabling the tab
 * collects the riders under the holder, dresses them and starts their animation. `LateUpdate` then
 * passes the screen's opacity to each collected rider that still exists.
 */
#include "shop/EmoteShopTab.h"

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/CanvasGroup.h"
#include "shop/ShopItem.h"
#include "shop/ShopScreen.h"
#include "vehicles/CharSkin.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/RiderAnimator.h"
#include "vehicles/TeamSkin.h"

namespace dashvale {

void EmoteShopTab::OnEnable() {
    models.clear();
    korvel::Transform* holder = meshSpaceHolder.Get();
    if (!holder) return;
    std::size_t i = 0;
    for (CharSkin* rider : holder->gameObject()->GetComponentsInChildren<CharSkin>(true)) {
        rider->Setup(nullptr);
        // Riders and team skins pair up by order. With three riders and two skins, the third gets
        // no team skin here.
        if (i < teamSkins.size()) rider->SetTeamSkin(teamSkins[i].get());
        rider->SetupForUI(ShopItem::UI_RENDER_QUEUE);
        const PawnSkeleton* rig = rider->skeleton.Get();
        if (RiderAnimator* animator = rig ? rig->animator.Get() : nullptr) {
            // Set ahead of the trigger, so the emote number is in place when the animation starts.
            animator->SetInteger(Pawn::EMOTE_ID_INTEGER, SHOWCASE_EMOTE);
            animator->SetTrigger(Pawn::WIN_TRIGGER);
        }
        models.emplace_back(rider);
        ++i;
    }
}

void EmoteShopTab::LateUpdate() {
    const ShopScreen* screen = Screen();
    const korvel::CanvasGroup* group = screen ? screen->canvasGroup.Get() : nullptr;
    // Without a screen or canvas group the riders are drawn fully visible.
    const float alpha = group ? group->alpha : 1.0f;
    for (const korvel::Ref<CharSkin>& ref : models) {
        if (CharSkin* rider = ref.Get()) rider->SetVisibility(alpha);
    }
}

void EmoteShopTab::VisitReferences(korvel::ReferenceVisitor& visit) {
    ShopTab::VisitReferences(visit);
    visit(meshSpaceHolder);
    visit(models);
}

}  // namespace dashvale
