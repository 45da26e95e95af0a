#pragma once

#include <optional>
#include <unordered_map>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "vehicles/RiderSight.h"

namespace dashvale {

class Pawn;
class PawnSkeleton;

/// A rider's animation controller: parameters by hashed name (the pawn's "PostureId", "CycleOffset",
/// "Flipping", "Flailing", "Win", "Lose", ...) driving procedural poses of the skeleton's bones: a riding
/// bob in the seat's phase, waving arms when flailing, arms up for a win and a hung head for a loss, and the
/// player's grab ("GrabThrow"): arms up to hold the victim, a swing forward to throw it. A pose depends only on
/// the clock and the parameters, so an opponent's rider that nobody sees is not posed until it is seen again;
/// the player's is always posed, for its hands hold and throw what it grabs (in a run that draws nothing, the
/// bones take that pose only when they are read: see `Pose`).
class RiderAnimator : public korvel::Component {
public:
    static constexpr float CYCLE_SPEED = 7.0f;  ///< radians of the riding bob per s
    static constexpr float GRAB_THROW_TIME = 1.4f;  ///< s of the grab, hold, throw and return

    korvel::Ref<PawnSkeleton> skeleton;

    void SetTrigger(int id);
    void SetBool(int id, bool value) { bools_[id] = value; }
    void SetInteger(int id, int value) { ints_[id] = value; }
    void SetFloat(int id, float value) { floats_[id] = value; }
    bool GetBool(int id) const;
    int GetInteger(int id) const;
    float GetFloat(int id) const;

    /// Poses the bones for `seconds` into the cycle; `Update` calls it with the game clock.
    void Sample(float seconds);
    /// Gives the bones the pose of the last frame if it was put off: a run that draws nothing works out the
    /// player's rider's pose every frame, but the bones take it only for whoever reads them (the grab's hands,
    /// a label over the head).
    void Pose();

    void Start() override;
    void Update() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    enum class EndPose { None, Win, Lose };
    struct Rest {
        korvel::Vector3 position{0.0f};
        korvel::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    /// A bone's change from its rest: a shift and then a turn, in degrees.
    struct BonePose {
        korvel::Vector3 shift{0.0f};
        korvel::Vector3 euler{0.0f};
    };
    struct BonePoses {
        BonePose chest, head, handL, handR;
    };
    /// How the rider is posed this frame: not at all (an opponent's nobody sees), worked out for whoever reads
    /// the bones (the player's, or one in the interface, with nothing drawn), or in full.
    enum class Sight { Culled, ReadOnly, Drawn };

    void Remember();
    Sight Judge();
    BonePoses PoseAt(float seconds) const;
    void Apply(const BonePoses& poses);

    std::unordered_map<int, bool> bools_;
    std::unordered_map<int, int> ints_;
    std::unordered_map<int, float> floats_;
    EndPose endPose_ = EndPose::None;
    bool remembered_ = false;
    float grabTime_ = -1.0f;  ///< game-clock stamp of the last grab, below 0 for none
    Rest head_, chest_, handL_, handR_;
    std::optional<BonePoses> pending_;  ///< the frame's pose, not yet given to the bones
    RiderSight sight_;
    korvel::Ref<Pawn> judged_;  ///< the racer the rider was last found in, and whether it is the player's
    bool ownerIsPlayer_ = false;
};

}  // namespace dashvale
