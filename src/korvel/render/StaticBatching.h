#pragma once

#include <vector>

namespace korvel {

class GameObject;
class MeshRenderer;

/// Merges static geometry for drawing: the meshes of many renderers that share a material are copied, already
/// transformed, into a few merged buffers, drawn with as few calls as the active members allow. The members
/// keep their components; culling still works per member (an inactive or disabled one is left out of the
/// merged draw), and a member whose material is swapped is drawn on its own until it gets the batch's
/// material back.
///
/// The copy into the merged buffers is made at once where frames are drawn or recorded; where they are not (a
/// headless run) it waits until something asks for a buffer, which nothing there does.
class StaticBatching {
public:
    StaticBatching() = delete;

    /// Every active mesh renderer under `root` (root included) marked `isStatic` and not yet batched.
    /// Returns the number of merged buffers made.
    static int Combine(GameObject* root);
    /// The given renderers (static or not), merged in `root`'s space, so the buffers follow the root.
    static int Combine(const std::vector<MeshRenderer*>& renderers, GameObject* root);
};

}  // namespace korvel
