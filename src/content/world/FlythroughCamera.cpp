/*
 * Flies a camera down the track and ends the run at the finish. Each LateUpdate advances the
 * distance, culls the track around it, places the camera above the centre line and aims it further
 * ahead. It then takes its far clip from the global fog end and publishes its own yaw and roll to
 * the shaders.
 */
#include "content/world/FlythroughCamera.h"

#include <algorithm>

#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Camera.h"
#include "korvel/render/Shader.h"
#include "track/Track.h"
#include "world/TrackCulling.h"
#include "world/World.h"

namespace dashvale::world {

void FlythroughCamera::LateUpdate() {
    const World* world = The::world.Get();
    Track* track = world ? world->track.Get() : nullptr;
    // Waits without advancing until a world with a track of some length exists, so the glide does
    // not lose its start.
    if (!track || track->length <= 0.0f) return;
    if (!announced_) {
        korvel::Log::Info("Fly-through along ", track->length, " units of track");
        announced_ = true;
    }
    distance += speed * korvel::Time::deltaTime;
    // The distance itself may run past the finish; only the clamped copy is used to sample the
    // track.
    const float at = std::min(distance, track->length);
    TrackCulling::Cull(*track, at);
    const auto [point, rotation] = track->GetPointAtPosition(at);
    const korvel::Vector3 up = rotation * korvel::Vector3(0.0f, 1.0f, 0.0f);
    const korvel::Vector3 eye = point + up * height;
    const auto [ahead, aheadRotation] = track->GetPointAtPosition(std::min(at + lookAhead, track->length));
    const korvel::Vector3 forward = rotation * korvel::Vector3(0.0f, 0.0f, 1.0f);
    // Past the end there is nothing ahead to look at: keep looking the way the track ran.
    const korvel::Vector3 look = at + lookAhead <= track->length
                                     ? ahead + (aheadRotation * korvel::Vector3(0.0f, 1.0f, 0.0f)) * height * 0.6f
                                     : eye + forward * lookAhead;
    transform()->SetPositionAndRotation(eye, korvel::math::LookRotation(look - eye, up));
    // The world ends its fog at the far clip; this camera is not the game's, so it follows that itself.
    if (auto* camera = GetComponent<korvel::Camera>()) {
        camera->farClipPlane = std::max(korvel::Shader::GetGlobalFloat(korvel::ShaderIds::FogEnd), 50.0f);
    }
    // Read back after the move, so the shaders get this frame's angles.
    const korvel::Vector3 euler = transform()->eulerAngles();
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::CameraRoll, euler.z);
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::CameraYaw, euler.y);
    if (distance < track->length) return;
    held_ += korvel::Time::deltaTime;
    if (held_ >= holdAtFinish) {
        korvel::Log::Info("Fly-through reached the finish");
        engine().RequestQuit();
    }
}

}  // namespace dashvale::world
