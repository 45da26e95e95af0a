#pragma once

#include <cstdint>
#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/render/Frustum.h"

namespace korvel {

class Material;
class Mesh;

/// The vertex layout every draw uses: 36 bytes.
struct GpuVertex {
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv;
};

/// What one frame looks through.
struct FrameView {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 cameraRight{1.0f, 0.0f, 0.0f};
    Vector3 cameraUp{0.0f, 1.0f, 0.0f};
    Frustum frustum{};
    float curvature = 0.0f;
    float farClip = 1000.0f;
    int width = 1;
    int height = 1;
};

/// One draw call: a range of a mesh's indices (or of this frame's streamed effect geometry) with a material.
struct DrawItem {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;  ///< null: streamed geometry (particles, trails) already in world space
    Matrix4 model{1.0f};
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    float depth = 0.0f;  ///< distance from the camera, for back-to-front order
    /// Distance from the camera to the nearest point of the box around what is drawn, for front-to-back
    /// order: a pipe around the camera is nearest of all, however far its middle lies.
    float nearest = 0.0f;
    int queue = 2000;
    bool batched = false;
};

/// Everything one frame draws, filled by the render system and handed to the GPU back end.
struct DrawList {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<GpuVertex> streamVertices;
    std::vector<std::uint32_t> streamIndices;

    void Clear() {
        opaque.clear();
        transparent.clear();
        streamVertices.clear();
        streamIndices.clear();
    }
};

}  // namespace korvel
