#include "content/track/TrackLook.h"

#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshRenderer.h"

namespace dashvale::track {

const korvel::MaterialPtr& TrackLook::Plain() {
    static const korvel::MaterialPtr material = korvel::Material::CreateLit(korvel::Color::white(), "TrackPlain");
    return material;
}

const korvel::MaterialPtr& TrackLook::Glow() {
    static const korvel::MaterialPtr material = [] {
        korvel::MaterialPtr glow = korvel::Material::CreateLit(korvel::Color::white(), "TrackGlow");
        glow->emissionColor = korvel::Color(0.35f, 0.3f, 0.2f, 1.0f);
        return glow;
    }();
    return material;
}

korvel::GameObject* TrackLook::AddMesh(korvel::GameObject& parent, const char* name, const korvel::MeshPtr& mesh,
                                       const korvel::MaterialPtr& material) {
    korvel::GameObject* object = parent.engine().CreateGameObject(name, parent.transform());
    auto* renderer = object->AddComponent<korvel::MeshRenderer>();
    renderer->sharedMesh = mesh;
    renderer->sharedMaterial = material;
    renderer->isStatic = true;
    return object;
}

korvel::Color TrackLook::Shade(const korvel::Color& color, float factor) {
    return korvel::Color(color.r * factor, color.g * factor, color.b * factor, color.a);
}

}  // namespace dashvale::track
