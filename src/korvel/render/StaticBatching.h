#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace korvel {

class GameObject;
class MeshRenderer;
class StaticBatch;

/// Merges static geometry for drawing: the meshes of many renderers that share a material are copied, already
/// transformed, into a few merged buffers, drawn with as few calls as the active members allow. The members
/// keep their components; culling still works per member (an inactive or disabled one is left out of the
/// merged draw), and a member whose material is swapped is drawn on its own until it gets the batch's
/// material back.
///
/// A buffer's copy is made the first time it is drawn or asked for (`StaticBatch::mesh`), so where nothing
/// draws (a headless run) it is never made, and a caller holding the buffers can make the copies a few at a
/// time before they are first seen.
class StaticBatching {
public:
    /// Buffers stay moderate so one upload never stalls a frame and 32-bit indices never come near their limit.
    static constexpr std::uint32_t MAX_VERTICES_PER_BUFFER = 1u << 18;

    StaticBatching() = delete;

    /// Every active mesh renderer under `root` (root included) marked `isStatic` and not yet batched.
    /// Returns the number of merged buffers made.
    static int Combine(GameObject* root);
    /// The given renderers (static or not), merged in `root`'s space, so the buffers follow the root.
    static int Combine(const std::vector<MeshRenderer*>& renderers, GameObject* root);
    /// As `Combine(root)`, in buffers of at most `verticesPerBuffer` vertices (one member alone may hold more),
    /// which are handed back.
    static std::vector<std::shared_ptr<StaticBatch>> CombineInBuffers(GameObject* root,
                                                                      std::uint32_t verticesPerBuffer);
};

}  // namespace korvel
