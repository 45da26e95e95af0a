#include <cmath>
#include <limits>
#include <optional>

#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/Rigidbody.h"
#include "props/Prop.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"
#include "services/Audio.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/RiderAnimator.h"

namespace dashvale {
namespace {

constexpr float WIND_UP_TIME = 0.1f;   ///< s from the grab to the kill
constexpr float HOLD_TIME = 0.8f;      ///< s the victim dangles from the rider's hands
constexpr float RETURN_TIME = 0.4f;    ///< s for the rider to turn back after the throw
constexpr float TURN_RATE = 15.0f;     ///< 1/s: the rider turns towards the next victim
constexpr float GRAB_KILL_SHARE = 0.3f;  ///< of the player's speed handed to the victim's ragdoll
constexpr float THROW_LIFT = 15.0f;       ///< units/s up
constexpr float THROW_EXTRA_SPEED = 50.0f;  ///< units/s on top of the player's own
constexpr float THROW_MAX_SPIN = 15.0f;  ///< rad/s
constexpr int THROW_SPIN_MIN = 10;       ///< rad/s, a whole number from here ...
constexpr int THROW_SPIN_END = 15;       ///< ... up to, not including, this
constexpr float HOLD_REACH = 2.0f;       ///< the victim sits this many hand spans beyond the left hand
constexpr float PROP_HOLD_REACH = 2.2f;  ///< a prop a little further out ...
constexpr float PROP_HOLD_LIFT = 1.75f;  ///< ... and above the hands, units
const korvel::Vector3 PROP_THROW{0.0f, 10.0f, 30.0f};  ///< units/s, up and forward of the throw's heading
constexpr float PROP_TUMBLE = 2.0f;      ///< rad/s of random tumble ...
const korvel::Vector3 PROP_TOPSPIN{10.0f, 0.0f, 0.0f};  ///< ... over a forward roll, rad/s
constexpr float MIN_LEAD = 0.2f;         ///< track units a throw target must be ahead

CharSkin* FirstRider(const Pawn& pawn) { return pawn.charSkins.empty() ? nullptr : pawn.charSkins.front().Get(); }

void SetRiderCollides(CharSkin& rider, bool collides) {
    if (korvel::Collider* shape = rider.shapeCollider.Get()) shape->SetEnabled(collides);
    if (korvel::Rigidbody* riderBody = rider.body.Get()) riderBody->SetKinematic(!collides);
}

/// A random direction from the shared generator: a point inside the unit sphere, made a unit.
korvel::Vector3 RandomDirection() { return korvel::math::Normalized(korvel::Random::insideUnitSphere()); }

/// The pose in which a held thing lies across the grabbing rider's hands: along the line from the right
/// hand to the left, tipped over.
korvel::Quaternion HeldRotation(const korvel::Vector3& left, const korvel::Vector3& right) {
    return korvel::math::LookRotation(korvel::math::Normalized(left - right)) * korvel::math::Euler(90.0f, 0.0f, 0.0f);
}

}  // namespace

// Touching a racer is a grab: the rider snatches its riders, holds them up while turning to the next one
// ahead and hurls them on. The window stays open one frame past the finish so a grab at the line still counts.
bool Player::CanStartGrabThrow() const {
    if (grabThrowing) return false;
    const GameLogic* gameLogic = The::gameLogic.Get();
    return !raceFinished || (gameLogic && gameLogic->finishThrowTime);
}

void Player::GrabThrowObject(Pawn& throwObject) {
    if (!CanStartGrabThrow()) return;
    grabThrowing = true;
    grabThrowSequence = StartCoroutine(GrabThrowSequence(&throwObject, nullptr));
    if (!grabThrowSequence.IsRunning()) grabThrowing = false;
}

void Player::GrabThrowObject(Prop& throwObject) {
    if (!CanStartGrabThrow()) return;
    grabThrowing = true;
    grabThrowSequence = StartCoroutine(GrabThrowSequence(nullptr, &throwObject));
    if (!grabThrowSequence.IsRunning()) grabThrowing = false;
}

Opponent* Player::GetNearestThrowTarget() const {
    const RaceLogic* race = The::raceLogic.Get();
    if (!race) return nullptr;
    Opponent* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const korvel::Vector3 here = transform()->position();
    for (const korvel::Ref<Opponent>& ref : race->opponents) {
        Opponent* opponent = ref.Get();
        if (!opponent || !opponent->gameObject()->activeInHierarchy() || opponent->dead) continue;
        if (opponent->position.z <= position.z + MIN_LEAD) continue;
        const float distance = korvel::math::Distance(here, opponent->transform()->position());
        if (distance < best) {
            best = distance;
            nearest = opponent;
        }
    }
    return nearest;
}

korvel::Routine Player::GrabThrowSequence(korvel::Ref<Pawn> grabbed, korvel::Ref<Prop> prop) {
    if (Pawn* victim = grabbed.Get()) {
        victim->beingGrabbed = true;
        if (raceFinished || (victim->raceFinished && racePosition > 1)) grabbedOnFinish = true;
    } else if (Prop* held = prop.Get()) {
        held->transform()->SetParent(nullptr, true);
        held->grabbed = true;
    }
    const CharSkin* grabber = FirstRider(*this);
    const PawnSkeleton* skeleton = grabber ? grabber->skeleton.Get() : nullptr;
    if (RiderAnimator* animator = skeleton ? skeleton->animator.Get() : nullptr) {
        animator->SetTrigger(GRAB_THROW_TRIGGER);
    }
    for (float t = 0.0f; t < 1.0f;) {
        t += korvel::Time::deltaTime / WIND_UP_TIME;
        co_await korvel::NextFrame{};
    }
    if (grabbed) {
        co_await ThrowPawn(grabbed);
    } else {
        co_await ThrowProp(prop);
    }
    co_await korvel::WaitForSeconds{0.15f};
    co_await korvel::NextFrame{};
    for (float t = 0.0f; t < 0.2f;) {
        t += korvel::Time::deltaTime;
        co_await korvel::NextFrame{};
    }
    grabThrowing = false;
}

korvel::Routine Player::ThrowPawn(korvel::Ref<Pawn> grabbed) {
    if (Pawn* victim = grabbed.Get()) victim->Death(worldSpaceVelocity * GRAB_KILL_SHARE, DeathType::BruhGrab);
    // A racer that cannot die keeps its riders in their seats: there is nothing to hold up or hurl.
    if (const Pawn* victim = grabbed.Get(); victim && !victim->dead) grabbed = nullptr;
    if (const Pawn* victim = grabbed.Get()) {
        for (const korvel::Ref<CharSkin>& rider : victim->charSkins) {
            if (CharSkin* each = rider.Get()) SetRiderCollides(*each, false);
        }
    }
    for (float t = 0.0f; t < 1.0f;) {
        t += korvel::Time::deltaTime / HOLD_TIME;
        const Pawn* victim = grabbed.Get();
        CharSkin* held = victim ? FirstRider(*victim) : nullptr;
        if (const std::optional<Hands> hands = GrabbingHands(); hands && held) {
            held->transform()->SetPositionAndRotation(hands->left + HOLD_REACH * (hands->right - hands->left),
                                                      HeldRotation(hands->left, hands->right));
        }
        TurnTowardsThrowTarget();
        co_await korvel::NextFrame{};
    }
    if (grabbedOnFinish) {
        // Thrown past the line, the victim gives its place up to the player even after the finish.
        SetRacePosition(racePosition - 1, true);
        if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->racePositionOnFinishForced = true;
        grabbedOnFinish = false;
    }
    if (const ResourceManager* resources = The::resources.Get()) {
        Audio::PlayClip(resources->sounds.throwObject, 1.0f, 1.0f);
    }
    const float throwSpeed = korvel::math::Magnitude(velocity) + THROW_EXTRA_SPEED;
    const korvel::Vector3 throwVelocity = transform()->rotation() * korvel::Vector3(0.0f, THROW_LIFT, throwSpeed);
    if (const Pawn* victim = grabbed.Get()) {
        for (const korvel::Ref<CharSkin>& rider : victim->charSkins) {
            CharSkin* each = rider.Get();
            if (!each) continue;
            SetRiderCollides(*each, true);
            korvel::Transform* node = each->transform();
            node->SetPosition(node->position() + korvel::math::Normalized(throwVelocity));
            if (korvel::Rigidbody* riderBody = each->body.Get()) {
                riderBody->SetVelocity(throwVelocity);
                riderBody->SetMaxAngularVelocity(THROW_MAX_SPIN);
                const korvel::Vector3 axis = RandomDirection();
                const int spin = korvel::Random::Range(THROW_SPIN_MIN, THROW_SPIN_END);
                riderBody->SetAngularVelocity(axis * static_cast<float>(spin));
            }
        }
    }
    co_await korvel::WaitForSeconds{0.2f};
    co_await korvel::NextFrame{};
    for (float t = 0.0f; t < 1.0f;) {
        t += korvel::Time::deltaTime / RETURN_TIME;
        if (CharSkin* own = FirstRider(*this)) {
            korvel::Transform* node = own->transform();
            node->SetLocalRotation(
                korvel::math::Lerp(node->localRotation(), korvel::math::Identity(), smoothCurve.Evaluate(t)));
        }
        co_await korvel::NextFrame{};
    }
}

korvel::Routine Player::ThrowProp(korvel::Ref<Prop> prop) {
    std::optional<korvel::Quaternion> aim;
    for (float t = 0.0f; t < 1.0f;) {
        t += korvel::Time::deltaTime / HOLD_TIME;
        Prop* held = prop.Get();
        if (const std::optional<Hands> hands = GrabbingHands(); hands && held) {
            held->transform()->SetPositionAndRotation(
                hands->left + PROP_HOLD_REACH * (hands->right - hands->left) + korvel::Vector3(0.0f, PROP_HOLD_LIFT, 0.0f),
                HeldRotation(hands->left, hands->right));
        }
        aim = TurnTowardsThrowTarget();
        co_await korvel::NextFrame{};
    }
    if (const ResourceManager* resources = The::resources.Get()) {
        Audio::PlayClip(resources->sounds.throwObject, 1.0f, 1.0f);
    }
    Prop* held = prop.Get();
    if (!held) co_return;
    held->throwed = true;
    korvel::Rigidbody* propBody = held->body.Get();
    if (!propBody) co_return;
    // Held up by hand, a prop that rode along on rails is let go to fly.
    propBody->SetKinematic(false);
    const korvel::Quaternion heading = aim ? *aim : korvel::math::Euler(0.0f, direction, 0.0f);
    propBody->SetVelocity(velocity + heading * PROP_THROW);
    propBody->SetAngularVelocity(RandomDirection() * PROP_TUMBLE + PROP_TOPSPIN);
}

std::optional<Player::Hands> Player::GrabbingHands() const {
    const CharSkin* own = FirstRider(*this);
    const PawnSkeleton* skeleton = own ? own->skeleton.Get() : nullptr;
    if (RiderAnimator* animator = skeleton ? skeleton->animator.Get() : nullptr) animator->Pose();
    const korvel::Transform* handL = skeleton ? skeleton->bones.handL.Get() : nullptr;
    const korvel::Transform* handR = skeleton ? skeleton->bones.handR.Get() : nullptr;
    if (!handL || !handR) return std::nullopt;
    return Hands{handL->position(), handR->position()};
}

std::optional<korvel::Quaternion> Player::TurnTowardsThrowTarget() {
    const Opponent* target = GetNearestThrowTarget();
    if (!target) return std::nullopt;
    const korvel::Quaternion look = korvel::math::LookRotation(target->transform()->position() - transform()->position());
    CharSkin* own = FirstRider(*this);
    const korvel::Transform* frame = pathSpace.Get();
    if (own && frame) {
        const float yaw = korvel::math::ToEuler(look).y;
        const float trackYaw = korvel::math::ToEuler(frame->rotation()).y;
        korvel::Transform* node = own->transform();
        node->SetLocalRotation(korvel::math::Lerp(node->localRotation(), korvel::math::Euler(0.0f, yaw - trackYaw, 0.0f),
                                                  TURN_RATE * korvel::Time::deltaTime));
    }
    return look;
}

}  // namespace dashvale
