#pragma once

#include <cstdint>

namespace korvel {

/// A component's entry in the physics world: a slot with a generation, so an entry that has been freed and
/// reused never answers to its old owner. Slot 0 is never handed out, so a default handle means "none".
struct PhysicsHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return slot != 0; }
    friend bool operator==(PhysicsHandle, PhysicsHandle) = default;
};

}  // namespace korvel
