#pragma once

#include <string_view>
#include <vector>

#include "items/InventoryItem.h"
#include "korvel/core/Ref.h"
#include "services/AudioGroup.h"

namespace korvel {
class Transform;
}

namespace dashvale {

class CharSkin;
class Pawn;
class Wheel;

/// A vehicle: the model under a pawn's graphics holder, its seats, wheels and the nodes the pawn's code
/// places, flips and aims at.
class PawnSkin : public InventoryItem {
public:
    enum class VehicleCategory { Generic = 0, Kart = 1, Scooter = 2, Car = 3, Bike = 4, Military = 5, Board = 6, Wacky = 7 };
    enum class CharacterPositionType { Car = 0, Scooter = 1, CrossSitting = 2, Surfing = 3, Running = 4, Pumping = 5 };
    enum class FlipAxis { X = 0, Y = 1, Z = 2 };
    using Orientation = ItemOrientation;

    /// A seat and the phase of the riding cycle of whoever sits in it.
    struct PawnHolder {
        korvel::Ref<korvel::Transform> transform;
        float animationOffset = 0.0f;
    };

    static const int GRAYSCALE;

    AudioGroupPtr skidLoop;    ///< none: the catalogue's skidding loop
    AudioGroupPtr engineLoop;  ///< none: the catalogue's ground loop
    VehicleCategory category = VehicleCategory::Generic;
    CharacterPositionType characterPosition = CharacterPositionType::Car;
    std::vector<korvel::Ref<Wheel>> wheels;
    korvel::Ref<korvel::Transform> bodyTransform;
    korvel::Ref<korvel::Transform> centerPivot;
    korvel::Ref<korvel::Transform> flipPivot;
    korvel::Ref<korvel::Transform> trailPosition;
    std::vector<PawnHolder> charSkinHolders;
    korvel::Vector3 infoPointOffset{0.0f, 1.5f, 0.0f};
    bool headInfoPoint = false;  ///< the info point follows the first rider's head
    bool allowFlipping = true;
    FlipAxis normalFlipAxis = FlipAxis::X;
    FlipAxis sideRampFlipAxis = FlipAxis::X;
    korvel::Ref<Pawn> pawnOwner;

    /// Binds the wheels and the owner and paints the vehicle in the owner's team colours (`teamSkin`, handed
    /// in because the pawn keeps it).
    void Setup(Pawn* newOwner, const TeamSkin* ownerTeamSkin);

    /// Puts a copy of `charTemplate` into every seat, bound to `owner` and painted with `team` when there is one;
    /// the copies in seat order. No seats, no riders.
    std::vector<CharSkin*> SeatCharSkins(const CharSkin* charTemplate, Pawn* owner, const TeamSkin* team) const;

    /// A uniformly random vehicle of the catalogue; none without one.
    static const PawnSkin* GetRandomPawnSkin();
    /// The first catalogue vehicle whose object name is `skinName`; none when there is none.
    static const PawnSkin* GetPawnSkin(std::string_view skinName);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
