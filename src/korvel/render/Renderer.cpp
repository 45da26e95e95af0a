#include "korvel/render/Renderer.h"

#include "korvel/render/RenderSystem.h"

namespace korvel {

// A copy shares the original's current material, but its first `material()` call makes a copy of its own.
Renderer::Renderer(const Renderer& other) : Component(other), sharedMaterial(other.sharedMaterial) {}

MaterialPtr Renderer::material() {
    if (!ownMaterial_ || sharedMaterial != ownMaterial_) {
        ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        sharedMaterial = ownMaterial_;
    }
    return ownMaterial_;
}

void Renderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Of(engine())) system->Add(this);
}

void Renderer::OnDisable() {
    if (system_) system_->Remove(this);
    visible_ = false;
}

}  // namespace korvel
