#pragma once

#include "korvel/audio/AudioClip.h"
#include "korvel/audio/AudioMixer.h"
#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {
class AudioSource;
class Transform;
}  // namespace korvel

namespace dashvale {

class AudioGroup;

/// The sound player of a sound carrier (or of any object that plays a one-off sound): plays on its emitter,
/// follows a node if told to, and, when it is not the pool's, destroys its object once the sound is over.
class GameSound final : public korvel::Component {
public:
    struct AudioSettings {
        float pitch = 1.0f;
        korvel::Ref<korvel::Transform> attachedToTransform;
        korvel::Vector3 localOffset{0.0f};
        korvel::Vector3 offset{0.0f};
        korvel::AudioClipPtr audioClip;
        korvel::AudioMixerGroupPtr audioMixer;
        bool timeScalePitch = false;
    };

    korvel::Ref<korvel::AudioSource> source;
    bool timeScalePitch = false;  ///< the pitch follows the game's time scale
    bool destroyAfterPlayed = true;
    korvel::Ref<korvel::Transform> attachedToTransform;  ///< node to follow, optional
    korvel::Vector3 localOffset{0.0f};  ///< in the followed node's axes
    korvel::Vector3 offset{0.0f};       ///< world

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Takes the node to follow, both offsets, the clip, the mixer group and the pitch; the emitter waits to be
    /// played. The emitter's other settings go back to their defaults, so a carrier does not pass one use's
    /// rolloff on to the next.
    void Initialize(const AudioSettings& settings);
    void Play(AudioGroup& audioGroup);
    void Play(const korvel::AudioClipPtr& clip);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    korvel::Routine DestroyWhenDone();
};

}  // namespace dashvale
