#include "content/camera/CameraSetup.h"

#include "korvel/audio/AudioListener.h"
#include "korvel/core/GameObject.h"
#include "korvel/render/Camera.h"
#include "korvel/render/ParticleSystem.h"
#include "vehicles/GameCamera.h"

namespace dashvale::content {

GameCamera& SetUpGameCamera(korvel::GameObject& object) {
    object.tag = "MainCamera";
    if (!object.GetComponent<korvel::Camera>()) object.AddComponent<korvel::Camera>();
    // The game is heard from where it is seen: every positional sound's rolloff and panning start here.
    if (!object.GetComponent<korvel::AudioListener>()) object.AddComponent<korvel::AudioListener>();
    auto* camera = object.AddComponent<GameCamera>();
    AddCameraFramings(*camera);
    camera->speedParticles = &BuildSpeedStreaks(object);
    return *camera;
}

}  // namespace dashvale::content
