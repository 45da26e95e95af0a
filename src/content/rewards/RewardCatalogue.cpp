/*
 * Builds the reward effects as particle templates and points a scene's resources at them. For
 * keeps one built catalogue and hands it out while its confetti is alive in the requested engine.
 * Build takes the purses from PawnLooks, gives them pictures from RewardSprites and assembles the
 * two effects. AddTo then copies the effect references into a ResourceManager and looks up the
 * chest prizes among the riders already there, so the riders must be filled in first.
 */
#include "content/rewards/RewardCatalogue.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalogue/ResourceManager.h"
#include "content/rewards/RewardSprites.h"
#include "content/vehicles/ModelKit.h"
#include "content/vehicles/PawnLooks.h"
#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Material.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/Texture2D.h"
#include "korvel/render/ParticleSystem.h"
#include "services/GameEffect.h"
#include "vehicles/CharSkin.h"

namespace dashvale::content {
namespace {

using korvel::Color;
using korvel::MeshKit;
using korvel::ParticleSystem;
using korvel::Vector3;

/// A white picture for particles, `size` pixels square, from a coverage function over -1..1 (1 inside).
korvel::TexturePtr ParticleTexture(const char* name, int size, float (*coverage)(float x, float y)) {
    auto texture = std::make_shared<korvel::Texture2D>(size, size, Color::clear());
    texture->name = name;
    texture->mipmaps = false;
    texture->wrapMode = korvel::Texture2D::WrapMode::Clamp;
    auto& pixels = texture->mutablePixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, which keeps the picture symmetric: at size 32 the first
            // column lies at -0.96875 and the last at 0.96875.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            // The shape lives in alpha alone and the colour stays white, so each particle's start
            // colour decides the tint.
            pixels[static_cast<std::size_t>(y * size + x)] = korvel::Color32::From(Color(1.0f, 1.0f, 1.0f, coverage(u, v)));
        }
    }
    texture->Apply();
    return texture;
}

/// A paper slip: a rectangle twice as tall as wide with soft edges.
float Slip(float x, float y) {
    // Reaches 1 exactly on the border of the rectangle, at 0.45 across or 0.9 up, and is smaller
    // inside.
    const float edge = std::max(std::abs(x) / 0.45f, std::abs(y) / 0.9f);
    // Full coverage begins where edge falls to 0.875, so the softness takes the outer eighth; an
    // edge of 0.95 gives 0.4.
    return std::clamp((1.0f - edge) * 8.0f, 0.0f, 1.0f);
}

/// A four-pointed glint with a soft core.
float Glint(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    // Each arm falls off nine times faster across than along. At (0, 0.5) the vertical arm gives
    // 0.5, while at (0.2, 0.2) both arms are already zero.
    const float arms = std::max(std::clamp(1.0f - std::abs(x) * 9.0f - std::abs(y), 0.0f, 1.0f),
                                std::clamp(1.0f - std::abs(y) * 9.0f - std::abs(x), 0.0f, 1.0f));
    // The core ends at a radius of about 0.45, and squaring it below softens its rim. At the
    // centre arms and core add up to 2, hence the final clamp.
    const float core = std::clamp(1.0f - r * 2.2f, 0.0f, 1.0f);
    return std::clamp(arms + core * core, 0.0f, 1.0f);
}

/// One colour pair of paper slips, raining down from a box over the finish and fluttering out to the sides.
ParticleSystem* AddSlips(korvel::Engine& engine, korvel::Transform* parent, Color from, Color to,
                         const korvel::MaterialPtr& paper) {
    korvel::GameObject* object = engine.CreateGameObject("Confetti", parent);
    object->transform()->SetLocalRotation(korvel::math::Euler(-90.0f, 0.0f, 0.0f));
    auto* system = object->AddComponent<ParticleSystem>();
    system->main.playOnAwake = true;
    system->main.loop = true;
    system->main.duration = 1.0f;
    system->main.startColor = korvel::MinMaxGradient(from, to);
    system->main.startSize = korvel::MinMaxCurve(0.12f, 0.22f);
    system->main.startSpeed = korvel::MinMaxCurve(8.0f, 16.0f);
    system->main.startLifetime = korvel::MinMaxCurve(2.5f, 4.0f);
    system->main.startRotation = korvel::MinMaxCurve(0.0f, 360.0f);
    system->main.gravityModifier = 0.25f;
    system->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // The steady rate alone keeps at most 40 * 4 = 160 slips alive, so the cap leaves room for a
    // burst of 80 on top. Raise it along with the rate or the lifetime.
    system->main.maxParticles = 300;
    system->emission.rateOverTime = 40.0f;
    system->emission.bursts.push_back({0.0f, 80, 1, 0.01f});
    system->shape.shapeType = ParticleSystem::ShapeType::Cone;
    system->shape.angle = 35.0f;
    system->shape.radius = 6.0f;
    system->colorOverLifetime.enabled = true;
    // White leaves the start colour as it is. Alpha holds until 80% of the life and then fades, so
    // a slip living 4 s fades over its last 0.8 s.
    system->colorOverLifetime.color = korvel::Gradient({{Color::white(), 0.0f}}, {{1.0f, 0.0f}, {1.0f, 0.8f}, {0.0f, 1.0f}});
    system->renderer.material = paper;
    return system;
}

// Builds one looping system per colour pair under a single template root, all sharing one paper
// material. The six colours equal ConfettiShower's defaults, so change both places to keep the two
// confettis alike.
GameEffect* BuildConfetti(korvel::Engine& engine) {
    const korvel::MaterialPtr paper =
        korvel::Material::CreateEffect(korvel::Material::BlendMode::Alpha, ParticleTexture("Confetti-Slip", 32, Slip), "Confetti");
    korvel::GameObject* root = engine.CreateTemplate("ConfettiLoop");
    auto* effect = root->AddComponent<GameEffect>();
    // It rains until the chest game stops it or the scene reloads.
    effect->garbageCollectType = GameEffect::GarbageCollectType::Manually;
    const Color pairs[][2] = {{Color::FromHex(0xFF5C7A), Color::FromHex(0xFFC62E)},
                              {Color::FromHex(0x47D16B), Color::FromHex(0x4FA8FF)},
                              {Color::FromHex(0xB36BFF), Color::FromHex(0xFF9A3C)}};
    // The effect lists every system it owns; a new child system has to be added here too.
    for (const auto& pair : pairs) effect->particleSystems.emplace_back(AddSlips(engine, root->transform(), pair[0], pair[1], paper));
    return effect;
}

GameEffect* BuildSkinChange(korvel::Engine& engine) {
    korvel::GameObject* root = engine.CreateTemplate("SkinChange");
    auto* effect = root->AddComponent<GameEffect>();
    // Outlasts the particles: they burst at the start and the longest lives 0.9 s, so nothing is
    // cut off when the effect destroys itself.
    effect->lifetime = 2.0f;
    effect->destroyOnEnd = true;
    const struct {
        const char* name;
        float size, speed, lifetime;
        int count;
    } bursts[] = {{"Glints", 0.9f, 7.0f, 0.9f, 40}, {"Sparks", 0.25f, 11.0f, 0.7f, 50}};
    const korvel::MaterialPtr glint =
        korvel::Material::CreateEffect(korvel::Material::BlendMode::Additive, ParticleTexture("SkinChange-Glint", 64, Glint), "Glint");
    for (const auto& burst : bursts) {
        korvel::GameObject* object = engine.CreateGameObject(burst.name, root->transform());
        object->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
        auto* system = object->AddComponent<ParticleSystem>();
        system->main.playOnAwake = true;
        system->main.loop = false;
        system->main.duration = 0.3f;
        system->main.startColor = korvel::MinMaxGradient(Color::white(), Color::FromHex(0xFFF3A0));
        // The table holds upper limits. Glints come out between 0.54 and 0.9 in size, with speeds
        // from 3.5 to 7.
        system->main.startSize = korvel::MinMaxCurve(burst.size * 0.6f, burst.size);
        system->main.startSpeed = korvel::MinMaxCurve(burst.speed * 0.5f, burst.speed);
        system->main.startLifetime = korvel::MinMaxCurve(burst.lifetime * 0.6f, burst.lifetime);
        system->main.gravityModifier = -0.1f;
        system->main.simulationSpace = ParticleSystem::SimulationSpace::World;
        // With no steady rate, the burst below is the only source of particles.
        system->emission.rateOverTime = 0.0f;
        system->emission.bursts.push_back({0.0f, burst.count, 1, 0.01f});
        system->shape.shapeType = ParticleSystem::ShapeType::Sphere;
        system->shape.radius = 1.2f;
        system->colorOverLifetime.enabled = true;
        system->colorOverLifetime.color = korvel::Gradient({{Color::white(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
        system->renderer.material = glint;
        effect->particleSystems.emplace_back(system);
    }
    return effect;
}

RewardCatalogue Build(korvel::Engine& engine) {
    RewardCatalogue catalogue;
    const RewardSprites& sprites = RewardSprites::Shared();
    // The purses are the racers' catalogue's; the prize screens give them their pictures.
    const PawnLooks& looks = PawnLooks::For(engine);
    catalogue.coinPurse = looks.coinPurse;
    catalogue.gemPurse = looks.gemPurse;
    // The purse is shared with PawnLooks, so its picture changes for every holder of that item. A
    // missing purse stays null in the catalogue.
    if (catalogue.coinPurse) catalogue.coinPurse->previewImage = sprites.Get("coin_bag");
    if (catalogue.gemPurse) catalogue.gemPurse->previewImage = sprites.Get("gem_bag");
    catalogue.confetti = BuildConfetti(engine);
    catalogue.skinChange = BuildSkinChange(engine);
    return catalogue;
}

}  // namespace

// Each name serves twice: it must equal the rider's game object name, and "portrait_" plus the
// name is the key of its picture in RewardSprites. A new prize therefore needs both a rider and a
// portrait.
std::vector<std::string> RewardCatalogue::ChestPrizeNames() { return {"Ninja", "Bear", "Robot"}; }

// The returned reference names a single static slot. Asking for another engine replaces its
// contents, so callers should not keep the reference across engines.
const RewardCatalogue& RewardCatalogue::For(korvel::Engine& engine) {
    static std::optional<RewardCatalogue> cached;
    // Templates die with their engine: a catalogue whose confetti is gone (or lives in another engine) is rebuilt.
    const GameEffect* confetti = cached ? cached->confetti.Get() : nullptr;
    // The confetti stands for the whole catalogue here, as Build creates both effects in the same
    // engine.
    if (!confetti || &confetti->engine() != &engine) cached = Build(engine);
    return *cached;
}

void RewardCatalogue::AddTo(ResourceManager& resources) const {
    resources.effects.confettiLoop = confetti;
    resources.effects.skinChange = skinChange;
    // Clearing first lets AddTo run again on the same resources without doubling the prizes.
    resources.chestGamePrizes.clear();
    const RewardSprites& sprites = RewardSprites::Shared();
    for (const std::string& name : ChestPrizeNames()) {
        // Takes the first rider with the name, passing over null entries and riders without a game
        // object.
        const auto found = std::find_if(resources.allCharSkins.begin(), resources.allCharSkins.end(),
                                        [&](const std::shared_ptr<CharSkin>& rider) {
                                            return rider && rider->gameObject() && rider->gameObject()->name == name;
                                        });
        if (found == resources.allCharSkins.end()) {
            // A missing rider is logged and skipped, so the prize list can end up shorter than the
            // list of names.
            korvel::Log::Error("The chest game's prize ", name, " is not among the riders");
            continue;
        }
        // A rider that already has a picture keeps it.
        if (!(*found)->previewImage) (*found)->previewImage = sprites.Get("portrait_" + name);
        resources.chestGamePrizes.push_back(*found);
    }
}

}  // namespace dashvale::content
