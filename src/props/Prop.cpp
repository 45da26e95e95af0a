/*
 * Takes a prop from its look to its end. SetupSkin creates the skin that SetupPalette colours, so
 * it has to come first. After a throw, a collision acts at once on the racer or prop that was hit
 * and starts a delayed break of the thrown prop itself. All breaking ends in Break, which takes
 * effect once.
 */
#include "props/Prop.h"

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/math/Random.h"
#include "korvel/physics/Collision.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/render/MeshRenderer.h"
#include "props/PropSkin.h"
#include "save/Var.h"
#include "vehicles/GameCamera.h"
#include "vehicles/Pawn.h"
#include "world/Environment.h"
#include "world/World.h"

namespace dashvale {

void Prop::OnEnable() {
    if (body) body->Sleep();
}

void Prop::Start() {
    if (!body) return;
    if (customMass) body->SetCenterOfMass(centerOfMass);
    body->SetMaxAngularVelocity(MAX_ANGULAR_SPEED);
}

void Prop::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(body);
    visit(skin);
}

void Prop::SetupSkin() {
    // This comes before the early returns, so the prop's own renderer goes off even when no skin
    // is found for the type.
    if (auto* ownRenderer = GetComponent<korvel::Renderer>()) ownRenderer->SetEnabled(false);
    if (skin) return;
    // Without a world (a content shown on its own) the catalogue's default skins still apply.
    static const Environment::PropGraphics noEnvironmentSkins;
    const World* world = The::world.Get();
    const Environment::PropGraphics& graphics =
        world && world->currentEnvironment ? world->currentEnvironment->props : noEnvironmentSkins;
    const korvel::Ref<PropSkin> skinTemplate = graphics.GetByType(type);
    if (!skinTemplate) return;
    PropSkin* instance =
        engine().Instantiate(skinTemplate.Get(), transform()->position(), transform()->rotation(), transform());
    // A local scale of 1 makes the skin follow the prop's own scale, whatever scale the template
    // had.
    instance->transform()->SetLocalScale(korvel::Vector3(1.0f));
    skin = instance;
    if (randomYRotation) {
        const float angle = korvel::Random::Range(0.0f, 360.0f);
        instance->transform()->SetLocalRotation(korvel::math::Euler(0.0f, angle, 0.0f));
    }
}

void Prop::SetupPalette(const korvel::MaterialPtr& mat) {
    if (!skin) return;
    for (korvel::MeshRenderer* renderer : skin->GetComponentsInChildren<korvel::MeshRenderer>(true)) {
        if (!renderer->gameObject()->CompareTag(SHADOW_TAG)) renderer->sharedMaterial = mat;
    }
}

void Prop::OnCollisionEnter(const korvel::Collision& collision) {
    // Out of range the whole collision is ignored: no impact, no kill and no break, not just the
    // effects.
    if (!Var::WithinEffectsRange(transform()->position())) return;
    if (korvel::math::Magnitude(collision.impulse) > CONTACT_IMPACT_THRESHOLD && skin) skin->Impact();
    if (!grabbed || !throwed) return;
    if (collision.rigidbody) {
        if (Pawn* pawn = collision.rigidbody->GetComponent<Pawn>()) {
            // A thrown prop never hurts the player, and is not used up by hitting it either.
            if (pawn->GetObjectId() == The::player.id) return;
            KillPawn(*pawn);
        } else if (Prop* other = collision.rigidbody->GetComponent<Prop>()) {
            // The prop that was hit gets half of this one's velocity as its force: 10 units/s
            // passes on 5.
            other->Break((body ? body->velocity() : korvel::Vector3(0.0f)) * 0.5f);
        }
    }
    // Further hits during the delay do not restart it, so the time counts from the first one.
    if (!breakSequence_.IsRunning()) breakSequence_ = StartCoroutine(BreakSequence());
}

korvel::Routine Prop::BreakSequence() {
    co_await korvel::WaitForSeconds{THROWN_BREAK_DELAY};
    // The velocity is read after the delay, then halved and reversed: moving forwards at 8 units/s
    // sends the debris back with 4.
    Break((body ? body->velocity() : korvel::Vector3(0.0f)) * -0.5f);
}

void Prop::Break(const korvel::Vector3& force, korvel::Ref<Pawn> pawn) {
    // `broken` is set before anything else happens, so a second Break does nothing.
    if (!breakable || broken) return;
    broken = true;
    if (skin) skin->Break(force);
    // Only a break credited to the player shakes the camera; the delayed break names no racer and
    // so never does.
    if (shakeCameraOnBreak && pawn && pawn.id == The::player.id) ShakeCamera();
    // A break from elsewhere may come while the delay is still running, so the pending one is
    // cancelled.
    if (breakSequence_.IsRunning()) StopCoroutine(breakSequence_);
    gameObject()->SetActive(false);
}

void Prop::KillPawn(Pawn& pawn) {
    pawn.Death(body ? body->velocity() : korvel::Vector3(0.0f), Pawn::DeathType::Explosion);
}

void Prop::ShakeCamera() {
    if (GameCamera* camera = The::camera.Get()) camera->Shake(BREAK_SHAKE_DURATION, BREAK_SHAKE_POSITION_POWER, BREAK_SHAKE_ROTATION_POWER);
}

}  // namespace dashvale
