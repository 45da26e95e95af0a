#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/render/GlProgram.h"

namespace korvel {

class Material;
class Mesh;
class Texture2D;
struct DrawItem;
struct DrawList;
struct FrameView;

/// The frame's light, sky and fog, as the render system worked them out.
struct FrameLighting {
    Vector3 toLight{0.0f, 1.0f, 0.0f};
    Color lightColor = Color::white();
    Color ambientSky = Color::gray();
    Color ambientGround = Color::gray();
    float wrap = 0.35f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    const Texture2D* sky = nullptr;
    Color background = Color::black();
    Vector2 skyUp{0.0f, 1.0f};  ///< screen-space direction of the world's up
    float skySlide = 0.0f;      ///< horizontal offset of the sky texture
    float cameraRoll = 0.0f;
    float cameraYaw = 0.0f;
};

/// Everything that talks to OpenGL (ES 3.0, or 3.3 core on desktops). Meshes and textures are uploaded on
/// first use and again only when their version changes; GPU copies nothing has drawn for a while are freed,
/// so the game never has to tell the back end that a mesh is gone.
class GlBackend {
public:
    explicit GlBackend(bool gles);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    bool ready() const { return surfaces_[0].id != 0 && sky_.id != 0; }
    void Draw(const FrameView& view, const FrameLighting& lighting, const DrawList& list);
    /// Draws `list` into the screen box at (x, y) of `view`'s size over what is there: depth cleared, no sky.
    /// With `scissor` (x, y, width, height in pixels) only that part of the box changes.
    void DrawInset(const FrameView& view, const FrameLighting& lighting, const DrawList& list, int x, int y,
                   const int* scissor = nullptr);
    /// The frame's size in pixels, which `ReadPixels` reads back: `Draw` notes it, and a frame that draws no
    /// world (there is no camera) notes it alone.
    void SetFrameSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) const;
    void Finish() const;

private:
    /// What picks a surface program; the bits combine.
    enum Variant : unsigned {
        Lit = 1, TwoSided = 2, FogSky = 4, FogBlack = 8, Tinted = 16, CutOut = 32, Plain = 64, VariantCount = 128
    };

    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::uint32_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        std::uint32_t version = 0;
        std::uint64_t lastUsed = 0;
    };

    static void CreateBuffers(GpuMesh& gpu);
    void SetFrameUniforms(const GlProgram& program);
    /// Starts a drawing pass: surface programs take its view and lighting when they are next used.
    void BeginPass(const FrameView& view, const FrameLighting& lighting);
    unsigned VariantFor(const Material& material, bool bothSides) const;
    /// Makes the variant's program current (building it on first use); false if it cannot be built.
    bool UseSurfaceProgram(unsigned variant);
    void ApplyMaterial(const Material& material, bool transparent);
    void BindSky(const FrameLighting& lighting);
    void DrawItems(const std::vector<DrawItem>& items, bool transparent);
    const GpuMesh& MeshFor(const Mesh& mesh);
    unsigned TextureFor(const Texture2D* texture);
    void UploadStream(const DrawList& list);
    void CollectGarbage();

    bool gles_;
    std::array<GlProgram, VariantCount> surfaces_{};  ///< built on first use
    std::array<bool, VariantCount> failed_{};         ///< did not build: not tried again
    GlProgram sky_;
    const GlProgram* current_ = nullptr;  ///< the surface program in use
    unsigned long long pass_ = 0;
    std::unique_ptr<FrameView> passView_;
    FrameLighting passLighting_;
    unsigned backgroundTexture_ = 0;  ///< one pixel of the background colour, the sky when there is none
    Color32 background_{255, 255, 255, 255};  ///< what it holds now
    unsigned emptyVao_ = 0;
    unsigned whiteTexture_ = 0;
    GpuMesh stream_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::uint64_t frame_ = 0;
    const Material* boundMaterial_ = nullptr;
    const Mesh* boundMesh_ = nullptr;
    bool boundStream_ = false;
    bool cullEnabled_ = true;
    bool mirroredFronts_ = false;  ///< fronts wound anticlockwise, for a model matrix that mirrors
    int width_ = 0;
    int height_ = 0;
};

}  // namespace korvel
