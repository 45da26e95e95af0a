/*
 * Builds the particle looks and the flying key that go with the pickups. Two builders make a
 * template of their own with a GameEffect on its root; the other two hang a looping particle
 * system under a parent the caller supplies and return it. Particle systems start in AddParticles,
 * which sets shared defaults, and callers then overwrite what differs, so the overrides have to
 * come after that call. MakeBurst turns such a system into a single puff for the collect effect.
 */
#include "content/items/ItemEffects.h"

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Color.h"
#include "korvel/render/Gradient.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiBuilder.h"
#include "korvel/ui/UiSprites.h"
#include "services/GameEffect.h"

namespace dashvale::content::items {
namespace {

using korvel::Color;
using korvel::MinMaxCurve;
using korvel::ParticleSystem;
using korvel::Vector2;
using korvel::Vector3;

// The glints live longest, up to 0.6 s from a burst at time 0, which leaves 0.2 s to spare. A
// particle life in BuildCoinCollect raised beyond 0.8 s needs this raised with it.
constexpr float kCoinCollectLifetime = 0.8f;  ///< s: the longest spark has died by then
constexpr float kFlyerSize = 120.0f;          ///< canvas units: the flying key a little larger than a slot

/// Particles that fade out over their life, emitted in every direction from a small sphere.
ParticleSystem* AddParticles(korvel::Engine& engine, korvel::Transform* parent, const char* name, Color from, Color to) {
    auto* system = engine.CreateGameObject(name, parent)->AddComponent<ParticleSystem>();
    system->main.startColor = korvel::MinMaxGradient(from, to);
    // World space leaves emitted particles behind when the emitter moves; the two looping looks
    // switch to local space afterwards.
    system->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    system->shape.shapeType = ParticleSystem::ShapeType::Sphere;
    system->shape.radius = 0.3f;
    system->colorOverLifetime.enabled = true;
    // Alpha holds at full for the first half of a life, then falls to zero: a spark that lives 0.5
    // s starts to fade at 0.25 s. The colour key stays white, leaving the tint to startColor.
    system->colorOverLifetime.color = korvel::Gradient({{Color::white(), 0.0f}}, {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
    system->sizeOverLifetime.enabled = true;
    system->sizeOverLifetime.size = korvel::AnimationCurve({{0.0f, 1.0f}, {1.0f, 0.3f}});
    return system;
}

/// A one-off burst, played when the effect is made.
void MakeBurst(ParticleSystem& system, int count, MinMaxCurve size, MinMaxCurve speed, MinMaxCurve lifetime) {
    system.main.loop = false;
    system.main.playOnAwake = true;
    system.main.duration = 0.2f;
    system.main.startSize = size;
    system.main.startSpeed = speed;
    system.main.startLifetime = lifetime;
    // With no steady rate, the burst at time 0 is the sole source of particles. It is appended, so
    // a second call on the same system would add another burst rather than replace the first.
    system.emission.rateOverTime = 0.0f;
    system.emission.bursts.push_back({0.0f, count, 1, 0.01f});
}

}  // namespace

GameEffect* ItemEffects::BuildCoinCollect(korvel::Engine& engine) {
    korvel::GameObject* root = engine.CreateTemplate("CoinCollect");
    auto* effect = root->AddComponent<GameEffect>();
    effect->lifetime = kCoinCollectLifetime;
    // Small and quick: a magnet takes a coin every few frames, and the flashes must not pile up into a glare.
    ParticleSystem* flash = AddParticles(engine, root->transform(), "Flash", Color::FromHex(0xFFF6C8, 0.55f),
                                         Color::FromHex(0xFFFFFF, 0.55f));
    MakeBurst(*flash, 1, {1.2f, 1.5f}, 0.0f, 0.12f);
    // Replaces the 0.3 scatter from AddParticles; with zero speed as well, the flash stays on the
    // effect's own origin.
    flash->shape.radius = 0.0f;
    ParticleSystem* sparks =
        AddParticles(engine, root->transform(), "Sparks", Color::FromHex(0xFFD23A), Color::FromHex(0xFFF3A8));
    // At 9 units/s for 0.5 s a spark flies 4.5 units at the most, before gravity is counted.
    MakeBurst(*sparks, 16, {0.18f, 0.4f}, {4.0f, 9.0f}, {0.25f, 0.5f});
    sparks->main.gravityModifier = 0.6f;
    sparks->renderer.renderMode = ParticleSystem::RenderMode::Stretch;
    sparks->renderer.velocityScale = 0.03f;
    ParticleSystem* glints = AddParticles(engine, root->transform(), "Glints", Color::white(), Color::FromHex(0xFFE98C));
    MakeBurst(*glints, 6, {0.3f, 0.55f}, {1.0f, 2.5f}, {0.35f, 0.6f});
    effect->particleSystems = {flash, sparks, glints};
    return effect;
}

korvel::ParticleSystem* ItemEffects::AddTwinkle(korvel::Engine& engine, korvel::Transform* parent, float radius) {
    ParticleSystem* twinkle = AddParticles(engine, parent, "Twinkle", Color::white(), Color::FromHex(0xFFE98C));
    twinkle->main.loop = true;
    twinkle->main.playOnAwake = true;
    twinkle->main.duration = 1.0f;
    twinkle->main.startSize = MinMaxCurve(0.15f, 0.35f);
    twinkle->main.startSpeed = MinMaxCurve(0.2f, 0.6f);
    twinkle->main.startLifetime = MinMaxCurve(0.5f, 0.9f);
    // Keeps the sparks with the pickup as it bobs and sways, instead of trailing behind it.
    twinkle->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    // Ten a second living up to 0.9 s makes about 9 alive at once, well under this cap.
    twinkle->main.maxParticles = 24;
    twinkle->emission.rateOverTime = 10.0f;
    twinkle->shape.radius = radius;
    return twinkle;
}

korvel::ParticleSystem* ItemEffects::AddMagnetField(korvel::Engine& engine, korvel::Transform* parent) {
    ParticleSystem* field = AddParticles(engine, parent, "Field", Color::FromHex(0x9FE6FF), Color::white());
    field->main.loop = true;
    field->main.playOnAwake = true;
    field->main.duration = 1.0f;
    field->main.startSize = MinMaxCurve(0.1f, 0.22f);
    // A spark from the rim covers at most 1.6 * 0.5 = 0.8 units, exactly the radius set below, so
    // it dies no later than the centre. More speed or life without more radius would carry sparks
    // out the other side.
    field->main.startSpeed = MinMaxCurve(-1.6f, -0.8f);  // inwards: towards the poles
    field->main.startLifetime = MinMaxCurve(0.35f, 0.5f);
    field->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    field->main.maxParticles = 30;
    field->emission.rateOverTime = 24.0f;
    field->shape.radius = 0.8f;
    return field;
}

GameEffect* ItemEffects::BuildKeyFlyer(korvel::Engine& engine) {
    korvel::GameObject* root = engine.CreateTemplate("KeyUI");
    auto* rect = root->AddComponent<korvel::RectTransform>();
    rect->SetSizeDelta(Vector2(kFlyerSize));
    const korvel::UiSprites& sprites = korvel::UiSprites::Builtin();
    // At 2.2 times the key's size the glow is 264 units wide, so it shows as a rim of light around
    // the key's 120.
    korvel::Image* glow = korvel::UiBuilder::CreateImage(root->transform(), "Glow", sprites.Get("glow"), Vector2(0.5f),
                                                         Vector2(kFlyerSize * 2.2f));
    glow->color = Color::FromHex(0xFFE066, 0.85f);
    glow->raycastTarget = false;
    korvel::Image* key = korvel::UiBuilder::CreateImage(root->transform(), "Key", sprites.Get("key"), Vector2(0.5f),
                                                        Vector2(kFlyerSize));
    key->raycastTarget = false;
    auto* effect = root->AddComponent<GameEffect>();
    // The counter takes it away when it lands.
    effect->garbageCollectType = GameEffect::GarbageCollectType::Manually;
    effect->destroyOnEnd = true;
    return effect;
}

}  // namespace dashvale::content::items
