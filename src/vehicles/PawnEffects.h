#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/math/Curves.h"
#include "korvel/math/Math.h"
#include "korvel/render/Gradient.h"
#include "services/AudioGroup.h"

namespace korvel {
class AudioSource;
class ParticleSystem;
class TrailRenderer;
}  // namespace korvel

namespace dashvale {

class GameEffect;

/// A pawn's own sound emitters, particle effects and speed trail, and the fades between their states. It has
/// no per-frame work of its own: everything runs from calls and from the five fade sequences, which only run
/// while the pawn is active (a switch thrown while it is inactive jumps to the end state).
class PawnEffects : public korvel::Component {
public:
    static constexpr float SKID_FADE_RATE = 4.0f;   ///< 1/s: the skid loop fades in a quarter second
    static constexpr float HIDDEN_TRAIL_TIME = 0.1f;  ///< s of trail left when it is hidden
    static constexpr float BOOST_FADE_TIME = 0.5f;    ///< s
    static constexpr float BOOST_HOLD_TIME = 1.0f;    ///< s the trail stays after a boost ends
    static constexpr float FORWARD_BOOST_HOLD_TIME = 0.75f;  ///< s

    korvel::Ref<korvel::AudioSource> engineAudioSource;
    korvel::Ref<korvel::AudioSource> groundTextureAudioSource;
    korvel::Ref<korvel::AudioSource> midAirAudioSource;
    korvel::Ref<korvel::AudioSource> skiddingAudioSource;
    korvel::Ref<korvel::AudioSource> pickupAudioSource;
    korvel::Ref<korvel::AudioSource> specialAudioSource;
    korvel::Ref<korvel::AudioSource> collisionAudioSource;
    korvel::Ref<korvel::ParticleSystem> waterParticles;
    korvel::Ref<korvel::ParticleSystem> landing;
    korvel::Ref<korvel::ParticleSystem> collisionSparks;
    std::vector<korvel::Ref<korvel::ParticleSystem>> skidParticles;
    korvel::Ref<korvel::ParticleSystem> skidEffect;
    korvel::Ref<korvel::ParticleSystem> speedParticles;
    korvel::Ref<GameEffect> boosterRound;
    korvel::Ref<korvel::TrailRenderer> trailRenderer;
    korvel::Gradient defaultGradient;
    float defaultGradientLength = 0.0f;  ///< s, the trail's full lifetime

    void PlaySound(const AudioGroupPtr& group, korvel::AudioSource* source);
    void PlayPickupSound(const AudioGroupPtr& group);
    void PlaySpecialSound(const AudioGroupPtr& group);
    void PlayCollisionSound(const AudioGroupPtr& group, const korvel::Vector3& position);
    static void PlayParticleSystemAt(korvel::ParticleSystem* effect, const korvel::Vector3& position,
                                     const korvel::Quaternion& rotation);

    void ToggleSkiddingSound(bool toggle);
    void ToggleMidAirSound(bool toggle);

    void TrailFadeIn(float fadeTime);
    void TrailFadeOut(float fadeTime);
    void TrailFadeOutWithDelay(float delay, float fadeTime);
    void ResetTrail();

    /// The pawn's first frame: the trail hidden and short, its authored length kept as the full length.
    void HideTrail();
    /// A speed boost starts: the trail shows and grows.
    void ShowTrail();
    /// A speed boost ends: a showing trail stays a moment, then fades out.
    void FadeOutTrail();
    /// A forward boost: the trail grows, stays briefly and fades out.
    void FlashTrail();
    void PlayEngineSound();
    void StopEngineSound();
    /// The vehicle's own engine and skid loops, or the catalogue's ground and skid loops when it has none.
    void SetVehicleLoops(const AudioGroupPtr& engineLoop, const AudioGroupPtr& skidLoop);
    /// The water loop on the ground-texture emitter and the splash particles, while in a liquid.
    void StartWaterEffects();
    void StopWaterEffects();
    void StopSkidParticles();
    void StopSpeedParticles();

    bool trailVisible = false;  ///< the trail object is shown
    bool fadeInRunning() const { return trailFadeInSequence.IsRunning(); }
    bool fadeOutRunning() const { return trailFadeOutSequence.IsRunning(); }
    bool delayedFadeOutPending() const { return trailDelayedFadeOutSequence.IsRunning(); }

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    korvel::Routine FadeVolume(korvel::Ref<korvel::AudioSource> source, float target, float rate);
    korvel::Routine FadeInTrail(float fadeTime);
    korvel::Routine FadeOutTrailOver(float fadeTime);
    korvel::Routine DelayedFadeOut(float delay, float fadeTime);
    void SetTrailShown(bool shown);
    bool live() const;
    static void Silence(korvel::AudioSource* source);
    static void Route(korvel::AudioSource& source, const AudioGroup& group);

    korvel::Coroutine skiddingSequence;
    korvel::Coroutine midAirSequence;
    korvel::Coroutine trailFadeInSequence;
    korvel::Coroutine trailFadeOutSequence;
    korvel::Coroutine trailDelayedFadeOutSequence;
    korvel::AnimationCurve fadeCurve = korvel::Curves::CreateSmoothCurve(1.0f);
};

}  // namespace dashvale
