#include "content/camera/CameraSetup.h"

#include "korvel/core/GameObject.h"
#include "korvel/render/Camera.h"
#include "korvel/render/ParticleSystem.h"
#include "vehicles/GameCamera.h"

namespace dashvale::content {

GameCamera& SetUpGameCamera(korvel::GameObject& object) {
    object.tag = "MainCamera";
    if (!object.GetComponent<korvel::Camera>()) object.AddComponent<korvel::Camera>();
    auto* camera = object.AddComponent<GameCamera>();
    AddCameraFramings(*camera);
    camera->speedParticles = &BuildSpeedStreaks(object);
    return *camera;
}

}  // namespace dashvale::content
