#pragma once

#include "korvel/core/Ref.h"
#include "services/GameEffect.h"
#include "services/PooledObject.h"

namespace dashvale {

/// The pool's effect carrier: its own `GameEffect` keeps the lifetime, and each use fills it with fresh
/// copies of particle templates or of a whole effect template. The copies of one use are destroyed when the
/// carrier returns, so a carrier never piles them up however often it is taken.
class GameEffectPooledObject final : public PooledObject {
public:
    struct PooledObjectGameEffectSettings : PooledObjectSettings {
        GameEffect::GameEffectSettings gameEffectSettings;
        korvel::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

        PooledObjectGameEffectSettings(const korvel::Vector3& position_, bool enabled_,
                                       const korvel::Quaternion& rotation_, GameEffect::GameEffectSettings settings)
            : PooledObjectSettings(position_, enabled_), gameEffectSettings(std::move(settings)), rotation(rotation_) {}
        PooledObjectGameEffectSettings(bool enabled_, const korvel::Quaternion& rotation_,
                                       GameEffect::GameEffectSettings settings)
            : PooledObjectSettings(enabled_), gameEffectSettings(std::move(settings)), rotation(rotation_) {}
    };

    korvel::Ref<GameEffect> gameEffect;
    korvel::Ref<GameEffect> tempEffect;  ///< the copy made by the template request; none otherwise

    void OnCreate() override;
    void Initialize(const PooledObjectSettings& settings) override;
    void Initialize(const GameEffect* effectTemplate, const korvel::Vector3& position,
                    const korvel::Quaternion& rotation);
    void OnReturn() override;

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    void ReleaseCopies();
};

}  // namespace dashvale
