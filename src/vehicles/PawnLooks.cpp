/*
 * Dresses a pawn and moves its riders between their seats and free physics bodies. A vehicle goes
 * on first, because its seats are what riders are put into; replacing the vehicle therefore clears
 * the riders too. The riders in charSkins, the current vehicleSkin and the charsAttached flag are
 * the state these methods share. Animator calls reach the riders through one lookup that skips
 * incomplete ones, and a change of riders ends by setting up their animators and fixing them to
 * their seats.
 */
#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/Rigidbody.h"
#include "services/GameEffect.h"
#include "services/GameEffectPooledObject.h"
#include "services/ObjectPooling.h"
#include "vehicles/CharSkin.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnEffects.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/RiderAnimator.h"
#include "vehicles/TeamSkin.h"
#include "vehicles/Wheel.h"

namespace dashvale {

void Pawn::UpdateWheels(float dt) {
    PawnSkin* skin = vehicleSkin.Get();
    if (!skin) return;
    for (korvel::Ref<Wheel>& wheel : skin->wheels) {
        Wheel* each = wheel.Get();
        if (!each) continue;
        if (each->Seen()) {
            each->UpdateGraphics(dt);
        } else {
            each->UpdateUnseen(dt);
        }
    }
}

void Pawn::SetSkin(const PawnSkin* newSkin) {
    // When dressing fails, the old vehicle and its riders stay as they were. When it succeeds the
    // riders are gone, so the first catalogue entry is seated as a default.
    if (!DressVehicle(newSkin)) return;
    const ResourceManager* resources = The::resources.Get();
    if (resources && !resources->allCharSkins.empty()) SetSkin(resources->allCharSkins.front().get());
}

bool Pawn::DressVehicle(const PawnSkin* newSkin) {
    // A pawn without a vehicle still drives; it is only invisible.
    if (!newSkin) {
        korvel::Log::Error("No vehicle skin for ", gameObject()->name);
        return false;
    }
    // A template built without a holder still gets dressed; cheap mode hides the holder it is given here.
    if (!graphicsHolder) graphicsHolder = engine().CreateGameObject("GraphicsHolder", transform())->transform();
    korvel::Transform* holder = graphicsHolder.Get();
    if (PawnSkin* old = vehicleSkin.Get()) engine().Destroy(old->gameObject());
    vehicleSkin = nullptr;
    // Detached riders no longer hang under the vehicle, so destroying it would not take them
    // along.
    DestroyCharSkins();
    PawnSkin* skin = engine().Instantiate(newSkin, holder->position(), holder->rotation(), holder);
    vehicleSkin = skin;
    skin->Setup(this, teamSkin);
    if (PawnEffects* own = effects.Get()) own->SetVehicleLoops(skin->engineLoop, skin->skidLoop);
    return true;
}

void Pawn::SetSkin(const CharSkin* newSkin) {
    const PawnSkin* skin = vehicleSkin.Get();
    // Both early returns come before DestroyCharSkins, so a refused call keeps the present riders.
    if (!skin || skin->charSkinHolders.empty()) return;
    if (!newSkin) {
        korvel::Log::Error("No rider skin for ", gameObject()->name);
        return;
    }
    DestroyCharSkins();
    // Set before AttachCharSkins runs, which would otherwise treat new riders as returning ones
    // and spawn a burst for each.
    charsAttached = true;
    for (CharSkin* rider : skin->SeatCharSkins(newSkin, this, teamSkin)) charSkins.emplace_back(rider);
    RefreshCharSkinAnimators();
    AttachCharSkins();
}

void Pawn::SetTeamSkin(const TeamSkin* newSkin) {
    teamSkin = newSkin;
    for (korvel::Ref<CharSkin>& rider : charSkins) {
        if (CharSkin* each = rider.Get()) each->SetTeamSkin(newSkin);
    }
}

void Pawn::DestroyCharSkins() {
    for (korvel::Ref<CharSkin>& rider : charSkins) {
        if (CharSkin* each = rider.Get()) engine().Destroy(each->gameObject());
    }
    charSkins.clear();
}

RiderAnimator* Pawn::RiderAnimatorOf(const korvel::Ref<CharSkin>& rider) {
    const CharSkin* each = rider.Get();
    const PawnSkeleton* skeleton = each ? each->skeleton.Get() : nullptr;
    return skeleton ? skeleton->animator.Get() : nullptr;
}

std::vector<RiderAnimator*> Pawn::RiderAnimators() const {
    // Riders without a skeleton or animator are left out, so callers can use each pointer
    // untested, but an index here need not match one in charSkins.
    std::vector<RiderAnimator*> animators;
    for (const korvel::Ref<CharSkin>& rider : charSkins) {
        if (RiderAnimator* animator = RiderAnimatorOf(rider)) animators.push_back(animator);
    }
    return animators;
}

void Pawn::SetRidersTrigger(int id) const {
    for (RiderAnimator* animator : RiderAnimators()) animator->SetTrigger(id);
}

void Pawn::SetRidersBool(int id, bool value) const {
    for (RiderAnimator* animator : RiderAnimators()) animator->SetBool(id, value);
}

void Pawn::RefreshCharSkinAnimators() {
    const PawnSkin* skin = vehicleSkin.Get();
    if (!skin) return;
    // Rider i takes the cycle offset of seat i, so charSkins must keep the order of
    // charSkinHolders. A rider beyond the last seat gets 0.
    for (std::size_t i = 0; i < charSkins.size(); ++i) {
        RiderAnimator* animator = RiderAnimatorOf(charSkins[i]);
        if (!animator) continue;
        animator->SetInteger(POSTURE_ID, static_cast<int>(skin->characterPosition));
        const float offset = i < skin->charSkinHolders.size() ? skin->charSkinHolders[i].animationOffset : 0.0f;
        animator->SetFloat(CYCLE_OFFSET_FLOAT, offset);
        animator->SetBool(FLIPPING_BOOL, false);
        animator->SetBool(FLAILING_BOOL, false);
    }
    // A pawn enabled again after the finish picks its end pose back up.
    if (!raceFinished) return;
    if (racePosition == 1) {
        Win();
    } else {
        Lose();
    }
}

void Pawn::DetatchCharSkins() {
    charsAttached = false;
    for (korvel::Ref<CharSkin>& ref : charSkins) {
        CharSkin* rider = ref.Get();
        if (!rider) continue;
        korvel::Transform* node = rider->transform();
        node->SetParent(nullptr, true);
        // Seated riders have a local scale of one; without a parent they need their own size back.
        node->SetLocalScale(rider->originalScale);
        // AttachCharSkins undoes these switches one for one, so a setting added here needs its
        // opposite there.
        if (korvel::Collider* shape = rider->shapeCollider.Get()) shape->SetEnabled(true);
        if (korvel::Rigidbody* ragdoll = rider->body.Get()) {
            ragdoll->SetKinematic(false);
            ragdoll->SetUseGravity(true);
            ragdoll->SetInterpolate(true);
        }
    }
}

void Pawn::AttachCharSkins() {
    if (charSkins.empty()) return;
    // Runs when riders come back from being detached. It must precede the loop below, which moves
    // them: the effect belongs where each body lies now, at its centre of mass, or at the
    // transform if it has no body.
    if (!charsAttached) {
        charsAttached = true;
        const ResourceManager* resources = The::resources.Get();
        const GameEffect* poof = resources ? resources->effects.pawnExplosion.Get() : nullptr;
        ObjectPooling* pool = ObjectPooling::Instance.Get();
        for (korvel::Ref<CharSkin>& ref : charSkins) {
            const CharSkin* rider = ref.Get();
            if (!rider || !poof || !pool) continue;
            const korvel::Rigidbody* ragdoll = rider->body.Get();
            const korvel::Vector3 at = ragdoll ? ragdoll->worldCenterOfMass() : rider->transform()->position();
            GameEffectPooledObject* made = pool->GetEffectObject(poof, at);
            GameEffect* effect = made ? made->tempEffect.Get() : nullptr;
            if (effect && teamSkin) effect->SetParticleColor(teamSkin->color);
        }
    }
    for (korvel::Ref<CharSkin>& ref : charSkins) {
        CharSkin* rider = ref.Get();
        if (!rider) continue;
        // Collider and body are taken out of the simulation before the rider is seated, so physics
        // does not pull it away from the zeroed local pose.
        if (korvel::Collider* shape = rider->shapeCollider.Get()) shape->SetEnabled(false);
        if (korvel::Rigidbody* ragdoll = rider->body.Get()) {
            ragdoll->SetKinematic(true);
            ragdoll->SetUseGravity(false);
            ragdoll->SetInterpolate(false);
        }
        korvel::Transform* node = rider->transform();
        if (korvel::Transform* seat = rider->parentHolder.Get()) node->SetParent(seat, false);
        node->SetLocalPosition(korvel::Vector3(0.0f));
        node->SetLocalRotation(korvel::math::Identity());
        node->SetLocalScale(korvel::Vector3(1.0f));
    }
    SetRidersBool(FLAILING_BOOL, false);
}

std::string Pawn::GenerateRandomPawnName() {
    const ResourceManager* resources = The::resources.Get();
    if (!resources || resources->userNames.empty()) return "Big Chungus";
    const int count = static_cast<int>(resources->userNames.size());
    // The index needs Range to exclude its upper bound: with 3 names it may be 0, 1 or 2.
    std::string name = resources->userNames[static_cast<std::size_t>(korvel::Random::Range(0, count))];
    // If value() is spread evenly from 0 to 1, about three names in ten gain a number.
    if (korvel::Random::value() > 0.7f) name += std::to_string(korvel::Random::Range(16, 666));
    return name;
}

}  // namespace dashvale
