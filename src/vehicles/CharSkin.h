#pragma once

#include <string_view>

#include "items/InventoryItem.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Collider;
class Rigidbody;
class Transform;
}  // namespace korvel

namespace dashvale {

class Pawn;
class PawnSkeleton;

/// A rider: the character seated in every seat of a vehicle, and the ragdoll that tumbles away when the pawn
/// dies. While tumbling it knocks over what it hits.
class CharSkin : public InventoryItem {
public:
    korvel::Ref<PawnSkeleton> skeleton;
    korvel::Ref<korvel::Rigidbody> body;
    korvel::Ref<korvel::Collider> shapeCollider;
    korvel::Ref<Pawn> pawnOwner;
    korvel::Ref<korvel::Transform> parentHolder;  ///< the seat
    korvel::Vector3 originalScale{1.0f};          ///< the seat's local scale, restored when flying free

    /// Binds the owner and takes the skeleton's team-coloured parts into the skin's own list.
    void Setup(Pawn* newOwner);
    void SetupForUI(int renderQueue) override;
    /// Shows only level `lodID` of every level-of-detail group below the rider.
    void ForceLod(int lodID);

    /// The first catalogue rider whose object name is `skinName`; none when there is none.
    static const CharSkin* GetCharSkin(std::string_view skinName);
    /// Flying free as a ragdoll (after its pawn's death) rather than seated.
    bool Tumbling() const;

    void OnCollisionEnter(const korvel::Collision& collision) override;
    void OnTriggerEnter(korvel::Collider& other) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    void KnockOut(Pawn& pawn) const;
};

}  // namespace dashvale
