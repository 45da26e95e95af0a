/*
 * Stores a material's look in two places: typed fields for the common properties and per-id tables
 * for the rest. Access by name first resolves the name to an id, then follows the same path as
 * access by id, so both see one value. The transparency and cut-out tests read through GetFloat,
 * so a property that was never set counts at its default.
 */
#include "korvel/render/Material.h"

#include <atomic>

#include "korvel/render/Shader.h"

namespace korvel {
namespace {

/// What the built-in shader reads when a material has not set the property.
float ShaderDefault(int id) {
    return id == ShaderIds::Visibility || id == ShaderIds::DistanceVisibility || id == ShaderIds::CutOff ? 1.0f : 0.0f;
}

bool IsShaderFloat(int id) {
    return id == ShaderIds::Grayscale || id == ShaderIds::Visibility || id == ShaderIds::DistanceVisibility ||
           id == ShaderIds::Flash || id == ShaderIds::CutOff;
}

}  // namespace

// The atomic counter hands out distinct ids even when materials are created on several threads,
// starting from 1.
std::uint64_t Material::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The id is left out of this list on purpose: its member initialiser then runs and gives the copy
// a fresh one. The texture is a shared pointer, so both materials hold the same texture.
Material::Material(const Material& other)
    : name(other.name),
      color(other.color),
      mainTexture(other.mainTexture),
      mainTextureScale(other.mainTextureScale),
      mainTextureOffset(other.mainTextureOffset),
      emissionColor(other.emissionColor),
      renderQueue(other.renderQueue),
      shading(other.shading),
      blend(other.blend),
      doubleSided(other.doubleSided),
      fog(other.fog),
      floats_(other.floats_),
      colors_(other.colors_) {}

std::shared_ptr<Material> Material::CreateLit(Color c, std::string materialName) {
    auto material = std::make_shared<Material>(std::move(materialName));
    material->color = c;
    return material;
}

std::shared_ptr<Material> Material::CreateUnlit(Color c, std::string materialName) {
    auto material = CreateLit(c, std::move(materialName));
    material->shading = Shading::Unlit;
    return material;
}

// Builds on CreateUnlit with white, so the texture and vertex colours come through untinted. The
// late queue and the missing back-face culling suit blended quads that may be seen from either
// side.
std::shared_ptr<Material> Material::CreateEffect(BlendMode mode, TexturePtr texture, std::string materialName) {
    auto material = CreateUnlit(Color::white(), std::move(materialName));
    material->blend = mode;
    material->mainTexture = std::move(texture);
    material->renderQueue = TRANSPARENT_QUEUE;
    material->doubleSided = true;
    return material;
}

void Material::SetFloat(int id, float value) { floats_[id] = value; }
void Material::SetFloat(std::string_view propertyName, float value) { SetFloat(Shader::PropertyToID(propertyName), value); }

// Looks up with find, since operator[] would insert a 0 and hide the default from later reads.
float Material::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? ShaderDefault(id) : it->second;
}
float Material::GetFloat(std::string_view propertyName) const { return GetFloat(Shader::PropertyToID(propertyName)); }

void Material::SetColor(int id, const Color& value) {
    // These two ids go to the typed fields and never into the table, so code that reads the fields
    // directly sees the change.
    if (id == ShaderIds::Color) {
        color = value;
    } else if (id == ShaderIds::EmissionColor) {
        emissionColor = value;
    } else {
        colors_[id] = value;
    }
}
void Material::SetColor(std::string_view propertyName, const Color& value) {
    SetColor(Shader::PropertyToID(propertyName), value);
}

Color Material::GetColor(int id) const {
    if (id == ShaderIds::Color) return color;
    if (id == ShaderIds::EmissionColor) return emissionColor;
    auto it = colors_.find(id);
    // An unset colour reads as black, not white.
    return it == colors_.end() ? Color::black() : it->second;
}
Color Material::GetColor(std::string_view propertyName) const { return GetColor(Shader::PropertyToID(propertyName)); }

void Material::SetTexture(std::string_view propertyName, TexturePtr texture) {
    // The built-in shader samples one texture; other names are accepted and ignored, as a shader without
    // that property would.
    if (Shader::PropertyToID(propertyName) == ShaderIds::MainTex) mainTexture = std::move(texture);
}

TexturePtr Material::GetTexture(std::string_view propertyName) const {
    return Shader::PropertyToID(propertyName) == ShaderIds::MainTex ? mainTexture : nullptr;
}

// The tables are searched last, for properties the built-in shader doesn't know but someone has
// set.
bool Material::HasProperty(int id) const {
    return id == ShaderIds::Color || id == ShaderIds::MainTex || id == ShaderIds::EmissionColor || IsShaderFloat(id) ||
           floats_.count(id) > 0 || colors_.count(id) > 0;
}
bool Material::HasProperty(std::string_view propertyName) const {
    return HasProperty(Shader::PropertyToID(propertyName));
}

bool Material::isTransparent() const {
    // Either fade alone is enough: visibility 0.5 with distance visibility 1 gives 0.5, which is
    // transparent. The 0.999 limit keeps rounding near full visibility from moving a solid surface
    // to the blended pass.
    return renderQueue > LAST_OPAQUE_QUEUE || blend != BlendMode::Opaque ||
           GetFloat(ShaderIds::Visibility) * GetFloat(ShaderIds::DistanceVisibility) < 0.999f;
}

bool Material::isCutOut() const { return GetFloat(ShaderIds::CutOff) < 1.0f; }

}  // namespace korvel
