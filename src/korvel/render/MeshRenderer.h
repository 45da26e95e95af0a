#pragma once

#include <memory>

#include "korvel/render/Mesh.h"
#include "korvel/render/Renderer.h"

namespace korvel {

class StaticBatch;

/// Draws a shared mesh with its object's transform.
///
/// Static batching (`StaticBatching::Combine`) copies the mesh, already transformed, into a merged buffer of
/// its material; the renderer then draws as part of that buffer for as long as it is active, enabled and
/// keeps that material. Moving a batched object does not move its drawing; swapping its material takes it
/// out of the merged draw (drawn alone with its own mesh) until the material is restored.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);  ///< a copy is never part of a batch
    ~MeshRenderer() override;

    MeshPtr sharedMesh;
    /// The object is marked static: `StaticBatching::Combine` on a root above it merges it.
    bool isStatic = false;

    bool isBatched() const { return batch_ != nullptr; }
    Bounds bounds() const override;

private:
    friend class StaticBatch;
    friend class RenderSystem;
    std::shared_ptr<StaticBatch> batch_;
    int batchSlot_ = -1;
};

}  // namespace korvel
