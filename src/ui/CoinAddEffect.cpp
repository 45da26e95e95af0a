/*
 * Keeps a floating label over the player each frame and ends it once its disappear clip has
 * finished. Update moves it first, then either kills it or lets GameEffect run its own update.
 */
#include "ui/CoinAddEffect.h"

#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiAnimator.h"
#include "racers/Player.h"
#include "ui/WorldToCanvasRect.h"

namespace dashvale {

void CoinAddEffect::Update() {
    RefreshPosition();
    // A newer "+N" sent this one away; it is gone once its disappear clip has played out.
    if (korvel::UiAnimator* animator = anim.Get(); animator && animator->IsInState("Disappear") && !animator->isPlaying()) {
        Kill();
        // The base update is skipped, as the effect has just been returned or destroyed.
        return;
    }
    GameEffect::Update();
}

void CoinAddEffect::RefreshPosition() {
    WorldToCanvasRect* follower = worldToCanvasRect.Get();
    const Player* player = The::player.Get();
    // Without a player or a follower the label keeps its last position.
    if (follower && player) follower->SetWorldPosition(player->transform()->position() + worldOffset);
}

void CoinAddEffect::Kill() {
    time = 0.0f;
    switch (creationType) {
        case CreationType::ObjectPooling: GameEffect::Kill(); return;
        case CreationType::Manual: engine().Destroy(gameObject()); return;
    }
    // Reached only by a value outside the enum; the effect is then left alive.
    korvel::Log::Error("CoinAddEffect: creation type ", static_cast<int>(creationType), " is out of range");
}

void CoinAddEffect::VisitReferences(korvel::ReferenceVisitor& visit) {
    GameEffect::VisitReferences(visit);
    visit(anim);
    visit(worldToCanvasRect);
    visit(text);
    visit(icon);
    visit(canvasGroup);
}

}  // namespace dashvale
