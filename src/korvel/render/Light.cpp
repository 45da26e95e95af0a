/*
 * Registers the light with its engine's render system while enabled; a copy takes colour and
 * intensity but not the registration.
 */
#include "korvel/render/Light.h"

#include "korvel/render/RenderSystem.h"

namespace korvel {

Light::Light(const Light& other) : Component(other), color(other.color), intensity(other.intensity) {}

void Light::OnEnable() {
    if (RenderSystem* system = RenderSystem::Of(engine())) system->Add(this);
}

void Light::OnDisable() {
    if (system_) system_->Remove(this);
}

}  // namespace korvel
