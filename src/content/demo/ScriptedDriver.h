#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace dashvale {
class JumpRamp;
class Pawn;
class Track;
}

namespace dashvale::demo {

/// A test driver for a racer: steers through `directionTarget` and throttles with `Accelerate`, as the
/// player's and the opponents' controls do, after the pawn's own step. Each style shows off one part of the
/// pawn: weaving across the floor, running up the wall and along the ceiling, or lining up with ramps.
class ScriptedDriver final : public korvel::Component {
public:
    enum class Style { Weave, CeilingRun, RampSeeker };

    static constexpr float WEAVE_PERIOD = 3.0f;     ///< s for one swing left and right
    static constexpr float CEILING_HOLD = 5.0f;     ///< s spent on the ceiling before coming down
    static constexpr float RAMP_LOOKAHEAD = 160.0f;  ///< units ahead a ramp is aimed at

    korvel::Ref<Pawn> pawn;
    Style style = Style::Weave;
    float side = 1.0f;    ///< +1 climbs the right wall, −1 the left
    float phase = 0.0f;   ///< s, offsets the weave between racers
    float holdUntil = 0.0f;  ///< game clock, s: a staggered start keeps the racer on the line until then
    float firstClimbAt = 0.0f;  ///< game clock, s: a wall runner weaves until then

    void FixedUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// The heading (degrees) a style asks for at `seconds` into the race; ramps and walls steer the rest.
    float Heading(const Pawn& driven, float seconds);

private:
    /// A heading toward the nearest open floor lane when the pawn's own is a hole here or just ahead; none
    /// when its lane is fine or nothing is open.
    std::optional<float> AvoidHoles(const Pawn& driven);
    /// The ceiling on the climbing side has no holes here or just ahead.
    bool RoofOpenAhead(const Pawn& driven) const;
    float WeaveHeading(float seconds) const;
    float CeilingHeading(const Pawn& driven, float seconds);
    /// Toward the nearest ramp ahead, or a gentle weave when there is none in reach.
    float RampHeading(const Pawn& driven, float seconds);
    /// The heading onto the nearest ramp within `RAMP_LOOKAHEAD`, if any.
    std::optional<float> TowardRamp(const Pawn& driven);
    /// The track's ramps, picked out of its props once per track rather than every step.
    const std::vector<korvel::Ref<JumpRamp>>& RampsOf(const Track& track);

    float ceilingSince_ = -1.0f;  ///< s into the race the ceiling was reached; −1 while not there
    float cooldownUntil_ = 0.0f;  ///< s into the race the next climb may start
    korvel::ObjectId rampTrack_;      ///< the track `ramps_` was picked from
    std::size_t rampPropCount_ = 0;  ///< that track's prop count then, in case props were added since
    std::vector<korvel::Ref<JumpRamp>> ramps_;
};

}  // namespace dashvale::demo
