/*
 * Fits a racer template with its body, contact volume, sound emitters, particle systems and trail,
 * and builds the separate wreck and poof templates. The look of each particle effect is a Spray
 * constant that AddSpray turns into a system, both for EquipRacer and for BuildBurstEffect. A
 * racer's systems do not play on awake and are handed to PawnEffects through its fields, whereas
 * the burst effects start by themselves. EquipRacer adds new components each time it runs, so call
 * it once per racer.
 */
#include "content/vehicles/RacerKit.h"

#include <string>

#include "accessibility/AccessibleLook.h"
#include "content/vehicles/ModelKit.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/physics/SphereCollider.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/render/TrailRenderer.h"
#include "services/GameEffect.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnEffects.h"

namespace dashvale::content {
namespace {

using korvel::Color;
using korvel::MinMaxCurve;
using korvel::ParticleSystem;
using korvel::Vector3;

constexpr float CONTACT_RADIUS = 1.5f;  ///< units, the trigger volume that meets pickups and liquids
constexpr float TRAIL_TIME = 0.6f;      ///< s, the full speed trail
constexpr float RIVAL_DRIVE_LOOP_VOLUME = 0.5f;  ///< 0..1, another racer's engine and surface loops

/// How one particle effect of a racer looks.
struct Spray {
    const char* name;
    Color from, to;
    MinMaxCurve size, speed, lifetime;
    float rate;  ///< particles/s while playing; 0 for a one-off burst
    // Each spray below sets either rate or burst and leaves the other at 0.
    int burst;
    // Multiplies gravity. SKID's -0.05 is negative, so its smoke drifts slowly upwards instead of
    // falling.
    float gravity;
    float coneAngle;  ///< degrees; 0 = in every direction
};

ParticleSystem* AddSpray(korvel::Engine& engine, korvel::Transform* parent, const Spray& spray,
                         const Vector3& offset = Vector3(0.0f)) {
    korvel::GameObject* object = engine.CreateGameObject(spray.name, parent);
    object->transform()->SetLocalPosition(offset);
    auto* system = object->AddComponent<ParticleSystem>();
    system->main.playOnAwake = false;
    // The rate picks the mode: above 0 the system loops with a 1 s cycle, at 0 it runs once for
    // 0.3 s and relies on the burst. WATER therefore keeps emitting 30 particles a second until
    // stopped, while DUST throws 14 at each play.
    system->main.loop = spray.rate > 0.0f;
    system->main.duration = spray.rate > 0.0f ? 1.0f : 0.3f;
    system->main.startColor = korvel::MinMaxGradient(spray.from, spray.to);
    system->main.startSize = spray.size;
    system->main.startSpeed = spray.speed;
    system->main.startLifetime = spray.lifetime;
    system->main.gravityModifier = spray.gravity;
    // In world space the particles stay where they were emitted, so a moving racer leaves its
    // smoke behind instead of dragging it along.
    system->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    system->emission.rateOverTime = spray.rate;
    if (spray.burst > 0) system->emission.bursts.push_back({0.0f, spray.burst, 1, 0.01f});
    // An angle of 0 stands for every direction, hence the sphere: WRECK bursts all round, while
    // SPARKS with 50 gets a cone.
    system->shape.shapeType = spray.coneAngle > 0.0f ? ParticleSystem::ShapeType::Cone : ParticleSystem::ShapeType::Sphere;
    system->shape.angle = spray.coneAngle;
    system->shape.radius = 0.4f;
    system->colorOverLifetime.enabled = true;
    // Alpha runs from 1 at birth to 0 at the end of life, so particles fade out instead of popping
    // away; white leaves their start colour as it is.
    system->colorOverLifetime.color = korvel::Gradient({{Color::white(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    return system;
}

// Each emitter gets a child object of its own, which keeps the racer's sources apart with separate
// loop, blend and volume settings.
korvel::AudioSource* AddEmitter(korvel::Engine& engine, korvel::Transform* parent, const char* name, bool loop,
                                float spatialBlend) {
    auto* source = engine.CreateGameObject(name, parent)->AddComponent<korvel::AudioSource>();
    source->loop = loop;
    source->spatialBlend = spatialBlend;
    source->minDistance = 8.0f;
    source->maxDistance = 120.0f;
    return source;
}

void AddTrail(korvel::Engine& engine, korvel::Transform* parent, PawnEffects& effects) {
    korvel::GameObject* object = engine.CreateGameObject("Trail", parent);
    object->transform()->SetLocalPosition(Vector3(0.0f, 0.5f, -0.8f));
    auto* trail = object->AddComponent<korvel::TrailRenderer>();
    trail->time = TRAIL_TIME;
    trail->widthMultiplier = 0.9f;
    // The trail tapers along its length, from 0.9 * 1 = 0.9 wide to 0.9 * 0.1 = 0.09.
    trail->widthCurve = korvel::AnimationCurve({{0.0f, 1.0f}, {1.0f, 0.1f}});
    effects.defaultGradient = korvel::Gradient({{Color::FromHex(0xFFF2A8), 0.0f}, {Color::FromHex(0xFF6BD5), 1.0f}},
                                               {{0.9f, 0.0f}, {0.0f, 1.0f}});
    // The effects component keeps its own copy of the gradient, so the default can be restored
    // after the trail has been recoloured.
    trail->colorGradient = effects.defaultGradient;
    effects.trailRenderer = trail;
}

const Spray DUST{"LandingDust", Color::FromHex(0xEDE4D3), Color::FromHex(0xBFB29A), {0.6f, 1.2f}, {2.0f, 5.0f},
                 {0.4f, 0.8f}, 0.0f, 14, 0.2f, 0.0f};
const Spray WATER{"WaterSplash", Color::FromHex(0xBDEBFF), Color::FromHex(0x4FB3FF), {0.3f, 0.6f}, {3.0f, 6.0f},
                  {0.3f, 0.6f}, 30.0f, 0, 1.0f, 35.0f};
const Spray SPARKS{"CollisionSparks", Color::FromHex(0xFFF3A0), Color::FromHex(0xFF9A3C), {0.12f, 0.25f}, {6.0f, 12.0f},
                   {0.2f, 0.4f}, 0.0f, 16, 1.0f, 50.0f};
const Spray SKID{"SkidSmoke", Color::FromHex(0xF2F2F2), Color::FromHex(0xA8A8B8), {0.5f, 1.0f}, {0.5f, 1.5f},
                 {0.5f, 0.9f}, 24.0f, 0, -0.05f, 30.0f};
const Spray SPEED{"SpeedStreaks", Color::white(), Color::FromHex(0xBDEBFF), {0.08f, 0.15f}, {1.0f, 2.0f},
                  {0.2f, 0.3f}, 20.0f, 0, 0.0f, 10.0f};
const Spray WRECK{"Explosion", Color::FromHex(0xFFE066), Color::FromHex(0xFF4D5E), {1.0f, 2.2f}, {6.0f, 14.0f},
                  {0.4f, 0.9f}, 0.0f, 40, 0.3f, 0.0f};
const Spray POOF{"Poof", Color::white(), Color::white(), {0.5f, 1.0f}, {2.0f, 4.0f}, {0.3f, 0.6f}, 0.0f, 18, 0.0f, 0.0f};

// Builds a one-spray template that goes off as soon as an instance wakes: playOnAwake is set after
// AddSpray, which turns it off. The lifetime has to outlast the slowest particle, or the burst
// would be cut short. WRECK's particles last up to 0.9 s of its 1.5 s, and POOF's up to 0.6 s of 1
// s.
GameEffect* BuildBurstEffect(korvel::Engine& engine, const Spray& spray, float lifetime) {
    korvel::GameObject* root = engine.CreateTemplate(spray.name);
    auto* effect = root->AddComponent<GameEffect>();
    effect->lifetime = lifetime;
    ParticleSystem* system = AddSpray(engine, root->transform(), spray);
    system->main.playOnAwake = true;
    effect->particleSystems.push_back(system);
    return effect;
}

}  // namespace

void EquipRacer(korvel::Engine& engine, Pawn& racer) {
    korvel::GameObject* root = racer.gameObject();
    root->layer = RACER_LAYER;
    auto* body = root->AddComponent<korvel::Rigidbody>();
    // Kinematic and without gravity, the body is not moved by forces or falling until these
    // settings are switched.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    racer.body = body;
    auto* volume = root->AddComponent<korvel::SphereCollider>();
    volume->SetRadius(CONTACT_RADIUS);
    volume->SetCenter(Vector3(0.0f, 0.8f, 0.0f));
    // A trigger reports overlaps without pushing anything. With its centre 0.8 up and a radius of
    // 1.5, it reaches from 0.7 below the racer's origin to 2.3 above it.
    volume->SetTrigger(true);
    racer.collider = volume;

    korvel::GameObject* holder = engine.CreateGameObject("Effects", root->transform());
    auto* effects = holder->AddComponent<PawnEffects>();
    racer.effects = effects;
    korvel::Transform* node = holder->transform();
    effects->engineAudioSource = AddEmitter(engine, node, "Engine", true, 1.0f);
    effects->groundTextureAudioSource = AddEmitter(engine, node, "GroundTexture", true, 1.0f);
    // The player's speed blend drives its own drive loops from here up to full; every other racer's play at
    // this level, so the player's engine stays on top of the field around it.
    effects->engineAudioSource->volume = RIVAL_DRIVE_LOOP_VOLUME;
    effects->groundTextureAudioSource->volume = RIVAL_DRIVE_LOOP_VOLUME;
    effects->midAirAudioSource = AddEmitter(engine, node, "MidAir", true, 1.0f);
    effects->skiddingAudioSource = AddEmitter(engine, node, "Skidding", true, 1.0f);
    // The skid loop starts silent and is heard only once something raises this volume.
    effects->skiddingAudioSource->volume = 0.0f;
    // Pickup and Special use a spatial blend of 0, so they sound the same wherever the racer is;
    // the other five emitters use 1 and are placed in the world.
    effects->pickupAudioSource = AddEmitter(engine, node, "Pickup", false, 0.0f);
    effects->specialAudioSource = AddEmitter(engine, node, "Special", false, 0.0f);
    effects->collisionAudioSource = AddEmitter(engine, node, "Collision", false, 1.0f);
    effects->waterParticles = AddSpray(engine, node, WATER);
    effects->landing = AddSpray(engine, node, DUST);
    effects->collisionSparks = AddSpray(engine, node, SPARKS);
    // One spray goes to each side at the back. The order is fixed: index 0 is the one at negative
    // x.
    for (float side : {-0.6f, 0.6f}) {
        effects->skidParticles.emplace_back(AddSpray(engine, node, SKID, Vector3(side, 0.1f, -0.8f)));
    }
    // A third system with the same look, centred and slightly further back, has its own field so
    // that it can be played apart from the pair.
    effects->skidEffect = AddSpray(engine, node, SKID, Vector3(0.0f, 0.1f, -0.9f));
    effects->speedParticles = AddSpray(engine, node, SPEED, Vector3(0.0f, 1.0f, 2.0f));
    // Of the racer's sprays only this one is tagged as a motion effect, which lets the
    // accessibility code tell it from the rest.
    effects->speedParticles->gameObject()->AddComponent<AccessibleLook>()->kind = AccessibleLook::Kind::MotionEffect;
    AddTrail(engine, node, *effects);
}

GameEffect* BuildWreckEffect(korvel::Engine& engine) { return BuildBurstEffect(engine, WRECK, 1.5f); }

GameEffect* BuildPoofEffect(korvel::Engine& engine) { return BuildBurstEffect(engine, POOF, 1.0f); }

}  // namespace dashvale::content
