#pragma once

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"

namespace korvel {

/// The ears of the scene, normally on the camera. With several, the one enabled last listens.
class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

/// Where the listener stands and faces, for the sources' panning and rolloff.
struct ListenerPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace korvel
