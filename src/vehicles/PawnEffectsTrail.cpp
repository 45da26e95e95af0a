/*
 * Shows, grows, shrinks and hides the pawn's speed trail by animating its length and the alpha of
 * its colour gradient together. The fade-in and fade-out handles double as busy flags: a fade does
 * not start while its own handle is set, and each coroutine clears its handle when it ends.
 * Starting one direction cancels the other, so two fades do not write the same trail. HideTrail
 * has to come first, as it records the full length that fade-ins grow towards.
 */
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/render/TrailRenderer.h"
#include "vehicles/PawnEffects.h"

namespace dashvale {

namespace {

std::vector<korvel::GradientAlphaKey> ScaledAlphas(const std::vector<korvel::GradientAlphaKey>& keys, float factor) {
    // Fresh keys carry only their alpha: they all sit at the start of the trail until the default returns.
    std::vector<korvel::GradientAlphaKey> scaled(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) scaled[i].alpha = keys[i].alpha * factor;
    return scaled;
}

}  // namespace

void PawnEffects::SetTrailShown(bool shown) {
    trailVisible = shown;
    if (korvel::TrailRenderer* trail = trailRenderer.Get()) trail->gameObject()->SetActive(shown);
}

// Besides restoring the full look, this clears the fade-in handle, without which TrailFadeIn would
// refuse to start again.
void PawnEffects::ResetTrail() {
    if (korvel::TrailRenderer* trail = trailRenderer.Get()) {
        trail->colorGradient = defaultGradient;
        trail->time = defaultGradientLength;
    }
    trailFadeInSequence = {};
}

void PawnEffects::TrailFadeIn(float fadeTime) {
    if (trailFadeInSequence) return;
    // Both kinds of fade-out must go, the waiting and the running one, or the trail would be
    // hidden again while it grows.
    StopCoroutine(trailDelayedFadeOutSequence);
    trailDelayedFadeOutSequence = {};
    StopCoroutine(trailFadeOutSequence);
    trailFadeOutSequence = {};
    if (!live()) {
        ResetTrail();
        return;
    }
    trailFadeInSequence = StartCoroutine(FadeInTrail(fadeTime));
}

void PawnEffects::TrailFadeOut(float fadeTime) {
    if (trailFadeOutSequence) return;
    StopCoroutine(trailFadeInSequence);
    trailFadeInSequence = {};
    trailFadeOutSequence = StartCoroutine(FadeOutTrailOver(fadeTime));
}

void PawnEffects::TrailFadeOutWithDelay(float delay, float fadeTime) {
    // An earlier delayed fade-out keeps running: only the latest can be cancelled.
    trailDelayedFadeOutSequence = StartCoroutine(DelayedFadeOut(delay, fadeTime));
}

korvel::Routine PawnEffects::FadeInTrail(float fadeTime) {
    korvel::TrailRenderer* trail = trailRenderer.Get();
    if (!trail) {
        ResetTrail();
        co_return;
    }
    trail->colorGradient.SetKeys(defaultGradient.colorKeys, ScaledAlphas(defaultGradient.alphaKeys, 0.0f));
    // Length grows from wherever an interrupted fade-out left it, while the alphas start again
    // from zero.
    const float startLength = trail->time;
    float t = 0.0f;
    while (t < 1.0f) {
        // With a fadeTime of 0.5 and frames of 0.1 s each step adds 0.2, about five frames in all.
        // A zero fadeTime finishes in one step.
        t += fadeTime > 0.0f ? korvel::Time::deltaTime / fadeTime : 1.0f;
        const float s = fadeCurve.Evaluate(t);
        trail->colorGradient.SetKeys(defaultGradient.colorKeys, ScaledAlphas(defaultGradient.alphaKeys, s));
        trail->time = korvel::math::Lerp(startLength, defaultGradientLength, s);
        co_await korvel::NextFrame{};
    }
    // Brings back the default gradient with its key positions, which ScaledAlphas had dropped.
    ResetTrail();
}

korvel::Routine PawnEffects::FadeOutTrailOver(float fadeTime) {
    korvel::TrailRenderer* trail = trailRenderer.Get();
    if (!trail) {
        trailFadeOutSequence = {};
        co_return;
    }
    // A copy, because SetKeys overwrites the gradient every frame; scaling the live keys would
    // compound. A start alpha of 0.8 at s = 0.25 becomes 0.6.
    const std::vector<korvel::GradientAlphaKey> startAlphas = trail->colorGradient.alphaKeys;
    const float startLength = trail->time;
    float t = 0.0f;
    while (t < 1.0f) {
        t += fadeTime > 0.0f ? korvel::Time::deltaTime / fadeTime : 1.0f;
        const float s = fadeCurve.Evaluate(t);
        trail->colorGradient.SetKeys(defaultGradient.colorKeys, ScaledAlphas(startAlphas, 1.0f - s));
        trail->time = korvel::math::Lerp(startLength, HIDDEN_TRAIL_TIME, s);
        co_await korvel::NextFrame{};
    }
    trail->colorGradient.SetKeys(defaultGradient.colorKeys, ScaledAlphas(startAlphas, 0.0f));
    trail->time = HIDDEN_TRAIL_TIME;
    SetTrailShown(false);
    trailFadeOutSequence = {};
}

korvel::Routine PawnEffects::DelayedFadeOut(float delay, float fadeTime) {
    co_await korvel::WaitForSeconds{delay};
    TrailFadeOut(fadeTime);
    trailDelayedFadeOutSequence = {};
}

void PawnEffects::HideTrail() {
    if (korvel::TrailRenderer* trail = trailRenderer.Get()) {
        // Only the authored length counts: a second call must not take the hidden length for the full one.
        if (defaultGradientLength <= 0.0f) defaultGradientLength = trail->time;
        trail->time = HIDDEN_TRAIL_TIME;
    }
    SetTrailShown(false);
}

void PawnEffects::ShowTrail() {
    SetTrailShown(true);
    TrailFadeIn(BOOST_FADE_TIME);
}

void PawnEffects::FadeOutTrail() {
    // The flag drops only once a fade-out has finished, so a trail still fading counts as visible.
    if (trailVisible) TrailFadeOutWithDelay(BOOST_HOLD_TIME, BOOST_FADE_TIME);
}

void PawnEffects::FlashTrail() {
    SetTrailShown(true);
    TrailFadeIn(BOOST_FADE_TIME);
    // Scheduled after TrailFadeIn, which cancels a pending delayed fade-out and could otherwise
    // cancel this one. The delay runs from now: 0.5 s of growth, about 0.25 s at full length, then
    // 0.5 s of fading.
    TrailFadeOutWithDelay(FORWARD_BOOST_HOLD_TIME, BOOST_FADE_TIME);
}

}  // namespace dashvale
