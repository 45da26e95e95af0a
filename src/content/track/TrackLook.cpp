/*
 * Creates the track's shared materials on first use and attaches meshes to objects as static
 * children. Each material is a function-local static that lives until the program ends, so a
 * change made through one returned pointer shows on every object that uses that material. AddMesh
 * passes the given material on without copying it.
 */
#include "content/track/TrackLook.h"

#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/TextureKit.h"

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

const korvel::MaterialPtr& TrackLook::GlowWithChevrons() {
    static const korvel::MaterialPtr material = [] {
        // A copy, so that the texture set below stays off the plain glow while the emission colour
        // is kept. Later changes to the scalar settings of Glow() do not reach this copy.
        auto chevrons = std::make_shared<korvel::Material>(*Glow());
        chevrons->name = "TrackGlowChevrons";
        // Dark on the lane's own bright stripes: the shape says "faster" to any eye, the colour still helps.
        chevrons->mainTexture =
            korvel::TextureKit::Arrows(korvel::Color::white(), korvel::Color::FromHex(0x1D2540), 1, 64);
        // Texture coordinates count world units: one chevron across a lane, one every few units along it.
        chevrons->mainTextureScale = korvel::Vector2(1.0f / 13.2f, 1.0f / 9.0f);
        return chevrons;
    }();
    return material;
}

const korvel::MaterialPtr& TrackLook::HazardStripes() {
    static const korvel::MaterialPtr material = [] {
        constexpr int SIZE = 64;
        constexpr int STRIPE = 16;  ///< pixels per stripe, measured across the diagonal's steps
        auto stripes = std::make_shared<korvel::Texture2D>(SIZE, SIZE);
        stripes->name = "HazardStripes";
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // Pixels whose x + y is 0 to 15 are dark, 16 to 31 light, and so on. The pattern
                // repeats every 32 pixels and SIZE is a multiple of that, so the stripes run on
                // across the edges of a repeated texture.
                const bool dark = ((x + y) / STRIPE) % 2 == 0;
                stripes->SetPixel(x, y, dark ? korvel::Color::FromHex(0x141414) : korvel::Color::FromHex(0xF2F2F2));
            }
        }
        korvel::MaterialPtr hazard = korvel::Material::CreateUnlit(korvel::Color::white(), "TrackHazardStripes");
        hazard->mainTexture = std::move(stripes);
        hazard->mainTextureScale = korvel::Vector2(1.0f / 5.0f, 1.0f / 5.0f);
        hazard->doubleSided = true;
        return hazard;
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

// Alpha is left as it is: (0.8, 0.6, 0.4, 1) with a factor of 0.5 becomes (0.4, 0.3, 0.2, 1). The
// products are not limited here, so a factor above 1 can push a channel past 1.
korvel::Color TrackLook::Shade(const korvel::Color& color, float factor) {
    return korvel::Color(color.r * factor, color.g * factor, color.b * factor, color.a);
}

}  // namespace dashvale::track
