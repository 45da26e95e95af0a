#pragma once

#include <cstdint>
#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"

namespace korvel {

class Texture2D;
class Transform;

/// Materials in this render queue belong to 3D models shown inside the UI: the main pass leaves them out and
/// only the UI's model views draw them.
inline constexpr int UI_MODEL_QUEUE = 4900;

/// A 3D inset of the overlay: the mesh renderers under `root`, seen through their own camera, drawn into a box
/// of the screen over what the overlay drew before it (and under what it draws after).
struct OverlayModel {
    const Transform* root = nullptr;
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 eye{0.0f};
    int x = 0, y = 0, width = 0, height = 0;  ///< pixels from the bottom-left corner
    /// When set, only this part of the box is drawn (a scroll view cuts off a model half out of it): pixels
    /// from the bottom-left corner, inside the box.
    bool clip = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
};

/// A 2D vertex of something drawn over the 3D scene. Positions are pixels from the bottom-left corner.
struct OverlayVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    Color32 color{};
};

/// A run of triangles with one texture (null draws untextured) and an optional scissor box in pixels.
struct OverlayBatch {
    const Texture2D* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clip = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    int model = -1;  ///< not -1: this batch is the 3D inset `models[model]` instead of triangles
};

/// The frame's overlay geometry, in drawing order.
struct OverlayList {
    std::vector<OverlayVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<OverlayBatch> batches;
    std::vector<OverlayModel> models;
    void Clear() {
        models.clear();
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

/// Something drawn over the 3D scene after it (the UI). The render system asks every registered overlay, lowest
/// order first, to append its geometry; each sees the screen size in pixels.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual int overlayOrder() const = 0;
    virtual void BuildOverlay(OverlayList& list, int screenWidth, int screenHeight) = 0;
};

}  // namespace korvel
