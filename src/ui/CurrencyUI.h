#pragma once

#include <array>
#include <memory>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/math/Curves.h"
#include "korvel/math/Math.h"
#include "korvel/ui/UiAnimator.h"
#include "save/CurrencyType.h"

namespace korvel {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace korvel

namespace dashvale {

/// The wallet counter at the top of the screen: coins, and a gem row that some screens hide. A payout flies
/// icons from where it was earned into the counter, which grows as they land.
class CurrencyUI final : public korvel::Component {
public:
    using CurrencyType = dashvale::CurrencyType;

    static inline const int POP_TRIGGER = korvel::UiAnimator::StringToHash("Pop");
    static constexpr int MAX_ICONS = 40;                ///< icons per payout; the rest is paid at once
    static constexpr float SURPLUS_DELAY = 1.0f;        ///< s of real time before the rest is paid
    static constexpr float ICON_DELAY = 0.1f;           ///< s of real time before the first icon
    static constexpr float ICON_STAGGER = 0.02f;        ///< s of real time between icons
    static constexpr float POP_SECONDS = 0.1f;          ///< s of game time each way of a counter pop
    static constexpr float POP_SCALE_PER_UNIT = 0.1f;
    static constexpr float POP_MAX_SCALE = 1.5f;
    /// s until the next landing may play its sound. It outlives the scene, as the payouts of one moment
    /// share the one speaker whatever screen made them.
    static inline float soundCooldown = 0.0f;

    /// Curves over 0..1 of the icons' burst out of the start point, their size during it, and their flight.
    korvel::AnimationCurve currencyExplosionAnimationCurve = korvel::Curves::CreateSmoothCurve(1.0f);
    korvel::AnimationCurve currencyScaleCurve = korvel::Curves::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    korvel::AnimationCurve currencyFlyAnimationCurve = korvel::Curves::CreateSmoothCurve(1.0f);
    korvel::Ref<korvel::UiAnimator> animator;  ///< fired "HIDE" when the counter goes away
    korvel::Ref<korvel::Text> coinsText;
    korvel::Ref<korvel::Text> gemsText;
    /// The gem row with its pill and icon; gemsText's own object when empty.
    korvel::Ref<korvel::GameObject> gemsRow;
    korvel::Ref<korvel::RectTransform> coinIconTransform;  ///< where flying coins land
    korvel::Ref<korvel::RectTransform> gemIconTransform;   ///< where flying gems land
    float popAnimationValue = 0.0f;  ///< nothing reads it

    /// The icon template and the landing point of a currency.
    struct CurrencyAnimationData {
        const korvel::GameObject* iconTemplate = nullptr;
        korvel::RectTransform* landingPoint = nullptr;
    };

    /// Shows the saved balances, short: 57, 999, 1.0K, 12.3K, 123K, 2.5M.
    void Refresh();
    void ShowGems();
    void HideGems();
    /// The gem row shows: it is on and so is the counter.
    bool GemsActive() const;

    /// Pays `value` units of `currencyType` with icons flying from `startPoint` (a world object when
    /// `worldSpace`, else an element of the UI) into the counter. Up to `MAX_ICONS` icons carry one unit each
    /// and add it as they land when `saveValue`; the rest is added after `SURPLUS_DELAY`. `posZ` has no effect.
    void PlayCurrencyAnimation(CurrencyType currencyType, int value, const korvel::Transform& startPoint,
                               bool worldSpace, float posZ, bool saveValue);
    /// Scales that currency's label up by `amount` steps for a moment.
    void CurrencyPop(CurrencyType currencyType, float amount);
    CurrencyAnimationData GetCurrencyAnimationData(CurrencyType currencyType) const;

    void FixedUpdate() override;
    void OnDisable() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    /// Where a payout starts: a world point, or a point of the canvas.
    struct StartPoint {
        korvel::Vector3 position{0.0f};
        bool worldSpace = false;
    };
    /// What a payout's icons share: what they pay and how many are still in flight.
    struct Payout;

    korvel::Routine AddCurrencyAfter(CurrencyType currencyType, double value, bool saveValue);
    korvel::Routine CurrencyAddAnimation(CurrencyType currencyType, int delayIndex, StartPoint start,
                                         std::shared_ptr<Payout> payout);
    korvel::Routine PopSequence(korvel::Ref<korvel::Text> label, float target);
    void Land(CurrencyType currencyType, Payout& payout);
    korvel::Text* Label(CurrencyType currencyType) const;
    korvel::GameObject* GemsRow() const;
    /// Where payout routines run: `GameLogic`, which outlives the counter's hiding, else the counter.
    korvel::Component& RoutineHost();

    std::array<korvel::Coroutine, 2> pops_;  ///< the running pop of each currency's label
};

}  // namespace dashvale
