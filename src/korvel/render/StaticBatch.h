#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/render/Bounds.h"
#include "korvel/render/Material.h"
#include "korvel/render/Mesh.h"

namespace korvel {

class MeshRenderer;
class Transform;

/// One merged buffer of static geometry with one material. Members are laid out one after another in the
/// index buffer, in the order they were merged (the scene's order, so neighbours in the scene are
/// neighbours here and culling leaves long unbroken runs to draw).
///
/// The members' places in the buffer are known as soon as the batch is made; the merged vertices are copied
/// the first time the buffer is asked for. Where nothing draws (a run without graphics) nobody asks, and the
/// copy, the largest part of building a level, is never made.
class StaticBatch {
public:
    struct Member {
        MeshRenderer* renderer = nullptr;  ///< cleared by the renderer's destructor
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Bounds bounds;  ///< in the root's space
    };
    /// One member's geometry as it goes into the buffer: its mesh, placed in the root's space.
    struct Source {
        MeshPtr mesh;
        Matrix4 toRoot{1.0f};
    };

    /// `sources` line up with `parts`: the same members in the same order.
    StaticBatch(MaterialPtr batchMaterial, Transform* rootTransform, std::vector<Member> parts,
                std::vector<Source> sources);

    /// Points every member's renderer at its batch.
    static void Bind(const std::shared_ptr<StaticBatch>& batch);

    void Detach(int slot) {
        if (slot >= 0 && static_cast<std::size_t>(slot) < members.size()) members[static_cast<std::size_t>(slot)].renderer = nullptr;
    }

    /// The merged buffer, copied together on the first call.
    const MeshPtr& mesh();
    bool isMerged() const { return mesh_ != nullptr; }

    const MaterialPtr material;
    Ref<Transform> root;
    std::vector<Member> members;

private:
    MeshPtr mesh_;
    std::vector<Source> sources_;  ///< released once merged
};

}  // namespace korvel
