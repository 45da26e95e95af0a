#pragma once

#include "korvel/core/Component.h"
#include "korvel/render/Color.h"

namespace korvel {

class RenderSystem;

/// The directional light: it shines along its object's forward axis. The render system uses the first active
/// one; with none, a warm light from high up behind the left shoulder of someone looking
/// along +z (the way the track runs).
class Light final : public Component {
public:
    Light() = default;
    Light(const Light& other);

    Color color = Color(1.0f, 0.94f, 0.84f);
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;
};

}  // namespace korvel
