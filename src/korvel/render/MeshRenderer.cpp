/*
 * Ties a renderer's lifetime and bounds to its mesh and to the static batch it may belong to.
 */
#include "korvel/render/MeshRenderer.h"

#include "korvel/core/Transform.h"
#include "korvel/render/StaticBatch.h"

namespace korvel {

// The batch slot belongs to one renderer; a copy holding it too would detach it a second time when
// destroyed.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Renderer(other), sharedMesh(other.sharedMesh), isStatic(other.isStatic) {}

MeshRenderer::~MeshRenderer() {
    if (batch_) batch_->Detach(batchSlot_);
}

Bounds MeshRenderer::bounds() const {
    const Matrix4& world = transform()->localToWorldMatrix();
    if (!sharedMesh) return Bounds{Vector3(world[3]), Vector3(0.0f)};
    return sharedMesh->bounds().Transformed(world);
}

void StaticBatch::Bind(const std::shared_ptr<StaticBatch>& batch) {
    for (std::size_t i = 0; i < batch->members.size(); ++i) {
        MeshRenderer* renderer = batch->members[i].renderer;
        // Each member shares ownership, keeping the batch alive until its last renderer lets go.
        renderer->batch_ = batch;
        renderer->batchSlot_ = static_cast<int>(i);
    }
}

}  // namespace korvel
