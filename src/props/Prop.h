#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/render/Material.h"

namespace korvel {
class Rigidbody;
}

namespace dashvale {

class Pawn;
class PropSkin;

/// A physical object on the track (box, barrel, cone, wall, block, ramp …). Its look comes from the current
/// environment's prop skin for its type; it can be hit, grabbed, thrown and broken.
class Prop : public korvel::Component {
public:
    /// The value names the prop-skin slot of `Environment::PropGraphics`; 6 to 8 and 20 are not used.
    enum class PropType {
        Unique = 0,
        Box = 1,
        Barrel = 2,
        RoadBlocker = 3,
        Pole = 4,
        Cone = 5,
        RotatingWallOutline = 9,
        Water = 10,
        RotatingWall = 11,
        CrossWall = 12,
        BlockSide = 13,
        BlockCenter = 14,
        BlockSideSpeed = 15,
        BlockCenterSpeed = 16,
        TrackPieceCenter = 17,
        TrackPieceSide1 = 18,
        TrackPieceSide2 = 19,
        BlockSideWedge = 21,
        BlockCenterWedge = 22,
        BlockDoubleWedge = 23,
        SpiralTrack = 24,
        SpiralTrackSpeed = 25,
        RollingWall = 100,
        MovingWall = 101,
        RampMidPipeBasic = 1000,
        RampSidePipeBasic = 1001,
        RampMidSidePipeBasic = 1002,
        RampFullPipeBasic = 1003,
        RampMidPipe = 2000,
        RampSidePipe = 2001,
        RampMidSidePipe = 2002,
        RampFullPipe = 2003,
    };

    static constexpr float CONTACT_IMPACT_THRESHOLD = 2.0f;  ///< N·s of contact impulse that sounds an impact
    static constexpr float THROWN_BREAK_DELAY = 1.25f;       ///< s of game time a thrown prop survives a hit
    static constexpr float MAX_ANGULAR_SPEED = 20.0f;        ///< rad/s
    static constexpr float BREAK_SHAKE_DURATION = 0.6f;      ///< s
    static constexpr float BREAK_SHAKE_POSITION_POWER = 0.3f;
    static constexpr float BREAK_SHAKE_ROTATION_POWER = 15.0f;
    static constexpr const char* SHADOW_TAG = "Shadow";
    /// The physics layer of props on the track: the racers' wall and ground rays look for them there.
    static constexpr int LAYER = 9;

    PropType type = PropType::Unique;
    bool pawnBlocker = false;  ///< racers bounce off it instead of pushing it
    bool breakable = true;
    bool canThrow = false;                ///< authored; no rule reads it
    korvel::Ref<korvel::Rigidbody> body;  ///< none for a static prop
    bool customMass = false;
    korvel::Vector3 centerOfMass{0.0f};  ///< local; applied on the first frame when `customMass` is set
    korvel::Ref<PropSkin> skin;          ///< the skin instance made by `SetupSkin`
    bool allowAutoScaling = true;        ///< authored; no rule reads it
    bool shakeCameraOnBreak = false;
    bool randomYRotation = false;
    bool broken = false;
    bool grabbed = false;             ///< set by the player's grab
    bool throwed = false;             ///< set by the player's throw
    float timeSinceHitByPawn = 0.0f;  ///< s of game time when a racer last pushed it

    void OnEnable() override;
    void Start() override;
    void OnCollisionEnter(const korvel::Collision& collision) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Gives the prop the current environment's skin for its type, once.
    void SetupSkin();
    /// The palette for every mesh renderer of the skin, inactive ones included, shadows excepted.
    void SetupPalette(const korvel::MaterialPtr& mat);
    /// Smashes the prop: the skin bursts into debris and the prop goes away. `pawn` is the racer that did it,
    /// or none.
    void Break(const korvel::Vector3& force, korvel::Ref<Pawn> pawn = {});

    bool breakSequenceRunning() const { return breakSequence_.IsRunning(); }

private:
    korvel::Routine BreakSequence();
    /// A thrown prop blows up the opponent it hits.
    void KillPawn(Pawn& pawn);
    void ShakeCamera();

    korvel::Coroutine breakSequence_;
};

}  // namespace dashvale
