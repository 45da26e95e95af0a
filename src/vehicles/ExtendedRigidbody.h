#pragma once

#include <string>
#include <vector>

#include "korvel/audio/AudioClip.h"
#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {
class Collider;
class Rigidbody;
}  // namespace korvel

namespace dashvale {

class GameEffect;

/// Sound, effect and haptic feedback for a physics object's impacts: the first feedback set whose range holds
/// the impact speed answers it.
class ExtendedRigidbody : public korvel::Component {
public:
    enum class ImpactVibration { None = 0, Small = 1, Medium = 2, Large = 3 };

    struct CollisionFeedback {
        std::string Name;
        float minImpact = 0.0f;  ///< units/s, exclusive
        float maxImpact = 5.0f;  ///< units/s, exclusive
        std::vector<korvel::AudioClipPtr> sounds;
        float volume = 1.0f;  ///< per unit of impact speed
        float randomPitch = 0.0f;
        std::vector<korvel::Ref<GameEffect>> effectTemplates;
        bool alignEffectToSurface = false;
        ImpactVibration vibrationType = ImpactVibration::None;
    };

    static constexpr float SOUND_MIN_DISTANCE = 4.0f;  ///< units before an impact sound starts to fade
    static constexpr float MIN_SURFACE_ALIGN = 0.02f;  ///< shorter projected forward axes keep the effect unturned

    bool sleeping = false;
    float maxAngularVelocity = 60.0f;  ///< rad/s
    std::vector<CollisionFeedback> collisionSets;
    korvel::Ref<korvel::Rigidbody> body;
    korvel::Ref<korvel::Collider> coll;

    static bool ImpactForceWithinRange(const CollisionFeedback& set, float force);
    /// The first set that answers an impact of `force`, or none.
    const CollisionFeedback* FindFeedback(float force) const;
    /// Plays the set's sound, effect and haptics for an impact at `point` on a surface facing `normal`.
    static void Feedback(const CollisionFeedback& set, float force, const korvel::Vector3& point, const korvel::Vector3& normal);

    void Awake() override;
    void OnCollisionEnter(const korvel::Collision& collision) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
