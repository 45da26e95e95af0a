#include "items/WeaponAnimator.h"

#include <algorithm>
#include <cmath>

#include "items/Weapon.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Math.h"

namespace dashvale {

void WeaponAnimator::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(pose);
    visit(glint);
}

void WeaponAnimator::SetTrigger(int id) {
    lastTrigger = id;
    triggerTime = korvel::Time::time;
}

void WeaponAnimator::Update() {
    // Each blade's glint runs late by its place around the ring, so the flare travels from blade to blade.
    const korvel::Vector3 at = transform()->localPosition();
    const float turn = std::atan2(at.z, at.x) / (2.0f * korvel::math::Pi) + 1.0f;
    Sample(korvel::Time::time - triggerTime, korvel::Time::time + turn * GLINT_PERIOD);
}

void WeaponAnimator::Sample(float seconds, float glintTime) {
    if (korvel::Transform* node = pose.Get()) {
        float scale = 1.0f;
        float twist = 0.0f;
        if (lastTrigger == Weapon::APPEAR_TRIGGER) {
            const float t = korvel::math::Clamp01(seconds / APPEAR_TIME);
            // An overshooting ease-out: past full size near the end, then settling; one turn about the blade.
            scale = 1.0f + 2.7f * std::pow(t - 1.0f, 3.0f) + 1.7f * std::pow(t - 1.0f, 2.0f);
            twist = 360.0f * (1.0f - (1.0f - t) * (1.0f - t));
        } else if (lastTrigger == Weapon::DISAPPEAR_TRIGGER) {
            const float t = korvel::math::Clamp01(seconds / DISAPPEAR_TIME);
            scale = 1.0f - t * t;
            twist = -180.0f * t;
        }
        node->SetLocalScale(korvel::Vector3(std::max(scale, 0.0f)));
        node->SetLocalRotation(korvel::math::Euler(0.0f, 0.0f, twist));
    }
    if (korvel::Transform* flare = glint.Get()) {
        const float phase = std::fmod(std::max(glintTime, 0.0f), GLINT_PERIOD);
        const float t = phase < GLINT_TIME ? phase / GLINT_TIME : 1.0f;
        // Up fast and down slower: a sparkle rather than a blink.
        const float size = phase < GLINT_TIME ? std::sin(korvel::math::Pi * std::sqrt(t)) : 0.0f;
        flare->SetLocalScale(korvel::Vector3(std::max(size, 0.0f)));
        flare->SetLocalRotation(korvel::math::Euler(0.0f, 0.0f, 90.0f * t));
    }
}

}  // namespace dashvale
