#include "content/camera/CameraSetup.h"

#include "accessibility/AccessibleLook.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/render/ParticleSystem.h"

namespace dashvale::content {

korvel::ParticleSystem& BuildSpeedStreaks(korvel::GameObject& parent) {
    korvel::GameObject* object = parent.engine().CreateGameObject("SpeedParticles", parent.transform());
    auto* streaks = object->AddComponent<korvel::ParticleSystem>();
    // The emitter rides the pipe's middle at the player's place, so streaks born ahead rush back past the
    // camera on both walls and the ceiling; the camera drives size, colour, rate and trails with speed.
    streaks->main.loop = true;
    streaks->main.playOnAwake = false;
    streaks->main.startLifetime = korvel::MinMaxCurve(0.35f, 0.6f);
    streaks->main.startSpeed = korvel::MinMaxCurve(-110.0f, -80.0f);
    streaks->main.startSize = korvel::MinMaxCurve(0.15f, 0.3f);
    streaks->main.simulationSpace = korvel::ParticleSystem::SimulationSpace::Local;
    streaks->main.maxParticles = 200;
    streaks->emission.rateOverTime = 5.0f;
    streaks->shape.shapeType = korvel::ParticleSystem::ShapeType::Box;
    streaks->shape.boxSize = korvel::Vector3(30.0f, 30.0f, 40.0f);
    streaks->trails.enabled = true;
    streaks->trails.lifetime = 0.0f;
    streaks->renderer.renderMode = korvel::ParticleSystem::RenderMode::Stretch;
    streaks->renderer.lengthScale = 20.0f;
    object->AddComponent<AccessibleLook>()->kind = AccessibleLook::Kind::MotionEffect;
    return *streaks;
}

}  // namespace dashvale::content
