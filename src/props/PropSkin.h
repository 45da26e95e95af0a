#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "services/AudioGroup.h"

namespace korvel {
class AudioSource;
}

namespace dashvale {

class DestructionEffect;
class GameEffect;

/// The look of a prop in one environment, with its impact and break feedback.
class PropSkin : public korvel::Component {
public:
    static constexpr float BREAK_SOUND_INTERVAL = 0.25f;  ///< s of game time between two break sounds, game-wide

    korvel::Ref<korvel::AudioSource> audioSource;
    AudioGroupPtr impactSound;
    AudioGroupPtr breakSound;
    korvel::Ref<GameEffect> impactEffect;
    korvel::Ref<DestructionEffect> breakEffect;

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// A hard knock: one impact clip and the impact effect, only while the skin is active.
    void Impact();
    /// The debris bursts out with `force`; the break sound plays unless another one started within
    /// `BREAK_SOUND_INTERVAL`.
    void Break(const korvel::Vector3& force);
};

}  // namespace dashvale
