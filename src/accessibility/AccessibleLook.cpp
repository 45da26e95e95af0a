/*
 * Switches one object's renderer or particles to match the accessibility choices, at `Start` and
 * again on each `Refresh`, and does nothing if the component it needs is absent.
 */
#include "accessibility/AccessibleLook.h"

#include "korvel/core/GameObject.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/ParticleSystem.h"

namespace dashvale {

void AccessibleLook::Start() { Refresh(AccessibilityOptions::ChoicesOf(engine())); }

void AccessibleLook::Refresh(const AccessibilityOptions::Choices& choices) {
    switch (kind) {
        case Kind::ColorBlindPattern: {
            auto* renderer = GetComponent<korvel::MeshRenderer>();
            if (!renderer) return;
            if (!patternMaterial) {
                renderer->SetEnabled(choices.colorBlindTrack);
                return;
            }
            // Without this test a second refresh with the pattern on would record the pattern as
            // the authored material, and switching the choice off would then leave the pattern in
            // place.
            if (renderer->sharedMaterial != patternMaterial) authoredMaterial_ = renderer->sharedMaterial;
            renderer->sharedMaterial = choices.colorBlindTrack ? patternMaterial : authoredMaterial_;
            return;
        }
        case Kind::MotionEffect:
            if (auto* particles = GetComponent<korvel::ParticleSystem>()) {
                particles->emission.enabled = !choices.reducedMotion;
                // Stopping emission only prevents new particles; those already alive have to be
                // removed separately.
                if (choices.reducedMotion) particles->Clear();
            }
            return;
    }
}

}  // namespace dashvale
