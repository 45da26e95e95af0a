#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/render/Texture2D.h"

namespace korvel {

/// How a surface is drawn with the built-in shader. Shared by every renderer that holds it: changing a shared
/// material changes them all (that is what palettes and the visibility fade rely on); a renderer that needs
/// its own asks for `Renderer::material()`.
///
/// Final colour, in order: base colour × texture × vertex colour, lit (unless `Unlit`) by the directional
/// light and the sky-tinted ambient, plus emission; then "_Grayscale" towards gray, "_Flash" towards white,
/// fog towards the sky; alpha × "_Visibility" × "_DistanceVisibility".
class Material {
public:
    enum class Shading { Lit, Unlit };
    enum class BlendMode { Opaque, Alpha, Additive };

    static constexpr int GEOMETRY_QUEUE = 2000;
    static constexpr int TRANSPARENT_QUEUE = 3000;
    static constexpr int OVERLAY_QUEUE = 4000;
    /// Queues above this are drawn in the transparent pass: blended, back to front, no depth writes.
    static constexpr int LAST_OPAQUE_QUEUE = 2500;

    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}
    Material(const Material& other);  ///< an independent copy (a new id)
    Material& operator=(const Material&) = delete;

    static std::shared_ptr<Material> CreateLit(Color color, std::string name = "Lit");
    static std::shared_ptr<Material> CreateUnlit(Color color, std::string name = "Unlit");
    /// Unlit, blended; for particles and trails (texture × vertex colour).
    static std::shared_ptr<Material> CreateEffect(BlendMode blend, TexturePtr texture, std::string name = "Effect");

    /// Generic property access by name or id. The typed fields below answer to "_Color", "_MainTex" and
    /// "_EmissionColor"; every other float lives in the property table, with the shader's defaults
    /// ("_Visibility", "_DistanceVisibility" and "_CutOff" 1, everything else 0) until set.
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    void SetColor(int id, const Color& value);
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, TexturePtr texture);
    TexturePtr GetTexture(std::string_view name) const;
    /// True for the properties the built-in shader reads and for every property set on this material.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    /// Drawn in the transparent pass: a queue above LAST_OPAQUE_QUEUE, a blend mode, or visibility below 1.
    bool isTransparent() const;
    /// "_CutOff" below 1: part of the surface is cut away, so it needs the (slower) shader that can discard.
    bool isCutOut() const;
    std::uint64_t id() const { return id_; }

    std::string name;
    Color color = Color::white();
    TexturePtr mainTexture;
    Vector2 mainTextureScale{1.0f, 1.0f};
    Vector2 mainTextureOffset{0.0f, 0.0f};
    Color emissionColor = Color::black();
    int renderQueue = GEOMETRY_QUEUE;
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    bool fog = true;  ///< false for things that must not fade (UI models, screen-space effects)

private:
    static std::uint64_t NextId();

    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Color> colors_;
    std::uint64_t id_ = NextId();
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace korvel
