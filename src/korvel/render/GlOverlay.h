#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace korvel {

class Texture2D;
struct OverlayList;

/// Draws the overlay list straight to the screen with alpha blending and no depth, with its own tiny program
/// so the 3D back end's state caching is never disturbed.
class GlOverlay {
public:
    explicit GlOverlay(bool gles);
    ~GlOverlay();
    GlOverlay(const GlOverlay&) = delete;
    GlOverlay& operator=(const GlOverlay&) = delete;

    bool ready() const { return program_ != 0; }
    /// Hands the frame's vertices to the GPU; then `Draw` the batches in ranges around 3D insets.
    void Upload(const OverlayList& list);
    void Draw(const OverlayList& list, int width, int height, std::size_t firstBatch, std::size_t endBatch);

private:
    struct GpuTexture {
        unsigned id = 0;
        std::uint32_t version = 0;
    };
    unsigned TextureFor(const Texture2D* texture);

    unsigned program_ = 0;
    int screenUniform_ = -1;
    int textureUniform_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned white_ = 0;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
};

}  // namespace korvel
