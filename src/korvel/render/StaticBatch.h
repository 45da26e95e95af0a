#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvel/core/Ref.h"
#include "korvel/render/Bounds.h"
#include "korvel/render/Material.h"
#include "korvel/render/Mesh.h"

namespace korvel {

class MeshRenderer;
class Transform;

/// One merged buffer of static geometry with one material. Members are laid out one after another in the
/// index buffer, in the order they were merged (the scene's order, so neighbours in the scene are
/// neighbours here and culling leaves long unbroken runs to draw).
class StaticBatch {
public:
    struct Member {
        MeshRenderer* renderer = nullptr;  ///< cleared by the renderer's destructor
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Bounds bounds;  ///< in the root's space
    };

    StaticBatch(MaterialPtr batchMaterial, MeshPtr mergedMesh, Transform* rootTransform, std::vector<Member> parts)
        : material(std::move(batchMaterial)), mesh(std::move(mergedMesh)), root(rootTransform), members(std::move(parts)) {}

    /// Points every member's renderer at its batch.
    static void Bind(const std::shared_ptr<StaticBatch>& batch);

    void Detach(int slot) {
        if (slot >= 0 && static_cast<std::size_t>(slot) < members.size()) members[static_cast<std::size_t>(slot)].renderer = nullptr;
    }

    const MaterialPtr material;
    const MeshPtr mesh;
    Ref<Transform> root;
    std::vector<Member> members;
};

}  // namespace korvel
