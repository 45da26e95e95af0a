#pragma once

#include "content/world/PropLook.h"
#include "services/AudioGroup.h"

namespace dashvale::world {

/// The knock and the crash of each prop material, synthesised once per process (clips are assets). Routed
/// to the master group, like every sound that names no group of its own.
class PropSounds {
public:
    PropSounds() = delete;

    static AudioGroupPtr Impact(PropMaterial material);
    static AudioGroupPtr Break(PropMaterial material);
    /// Makes them all now (any thread), so the first prop that asks finds them made.
    static void Prepare();
};

}  // namespace dashvale::world
