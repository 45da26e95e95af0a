#pragma once

#include "korvel/core/Ref.h"
#include "services/GameSound.h"
#include "services/PooledObject.h"

namespace dashvale {

/// The pool's sound carrier: a `GameSound` on an emitter, going back to the pool when its clip is over.
class AudioPooledObject final : public PooledObject {
public:
    struct PooledObjectAudioSettings : PooledObjectSettings {
        GameSound::AudioSettings audioSettings;
        float spatialBlend = 0.0f;  ///< 0 = flat, 1 = fully positional
        bool loop = false;

        PooledObjectAudioSettings(const korvel::Vector3& position_, bool enabled_, float spatialBlend_, bool loop_,
                                  GameSound::AudioSettings settings)
            : PooledObjectSettings(position_, enabled_), audioSettings(std::move(settings)), spatialBlend(spatialBlend_),
              loop(loop_) {}
        PooledObjectAudioSettings(bool enabled_, float spatialBlend_, bool loop_, GameSound::AudioSettings settings)
            : PooledObjectSettings(enabled_), audioSettings(std::move(settings)), spatialBlend(spatialBlend_),
              loop(loop_) {}
    };

    korvel::Ref<GameSound> gameSound;

    void OnCreate() override;
    void Initialize(const PooledObjectSettings& settings) override;
    /// Stops the sound, lets go of the node it followed and comes home under the pool's sound parent, so it is
    /// never destroyed along with an object it was attached to while idle.
    void OnReturn() override;

    void Play();
    /// Back to the pool once the clip has played, on game time or real time; a looping sound is not returned.
    void ReturnAfterUsed(bool useTimeScale);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
