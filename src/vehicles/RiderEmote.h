#pragma once

#include <string_view>

#include "korvel/math/Math.h"

namespace dashvale {

/// A rider's celebration after a won race, chosen by the animator's "EmoteId": a procedural dance of the
/// chest, the head and both arms. Each emote is a few swings at the riding cycle's phase, so every rider of
/// a pawn dances in step with its seat.
class RiderEmote {
public:
    static constexpr int COUNT = 7;  ///< ids 0 .. COUNT - 1; others wrap around

    /// Where the bones go at one moment, relative to their rest pose. Arms turn about the shoulder: roll out
    /// to the side (degrees, the left arm mirrored), pitch forward.
    struct Pose {
        korvel::Vector3 chestShift{0.0f};
        korvel::Vector3 chestEuler{0.0f};
        korvel::Vector3 headEuler{0.0f};
        float armRaiseLeft = 0.0f;
        float armRaiseRight = 0.0f;
        float armForwardLeft = 0.0f;
        float armForwardRight = 0.0f;
    };

    static std::string_view Name(int emoteId);
    /// The emote's pose `phase` radians into the riding cycle.
    static Pose At(int emoteId, float phase);
};

}  // namespace dashvale
