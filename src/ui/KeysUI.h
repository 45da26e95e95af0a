#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/ui/UiAnimator.h"

namespace korvel {
class Canvas;
class RectTransform;
}  // namespace korvel

namespace dashvale {

class GameEffect;
class KeyIndicator;

/// The race HUD's chest-key counter: one slot per key the save can hold, filled for the keys held. A key
/// picked up on the track flies from where it lay into its slot.
class KeysUI final : public korvel::Component {
public:
    static inline const int HIDE_TRIGGER = korvel::UiAnimator::StringToHash("Hide");
    static constexpr float HIDE_TIME = 0.15f;        ///< s the "Hide" clip is given before the counter goes
    static constexpr float FLIGHT_DELAY = 0.5f;      ///< s the flying key shows over the track before it flies
    static constexpr float FLIGHT_TIME_MIN = 0.6f;   ///< s
    static constexpr float FLIGHT_TIME_MAX = 0.7f;   ///< s
    static constexpr float FLIGHT_BULGE_MIN = 150.0f;  ///< canvas units the flight bows out sideways
    static constexpr float FLIGHT_BULGE_MAX = 250.0f;

    korvel::Ref<korvel::UiAnimator> animator;
    korvel::Ref<korvel::RectTransform> keysHolder;
    std::vector<korvel::Ref<KeyIndicator>> keyIndicators;  ///< one per key slot, in order

    void Start() override;
    void Show();
    void Hide(bool useAnimation);
    void ShowKeys();
    /// Slot i shows a filled key exactly when the save holds more than i keys.
    void RefreshKeys();
    /// A key flies from `position` into slot `keyID`: a world point with `worldSpace`, else a viewport point
    /// (0..1 each way) of the screen.
    void KeyAddAnimation(const korvel::Vector3& position, int keyID, bool worldSpace);
    void PlayKeyAddAnimation(const korvel::Vector3& startPosition, int keyID) { KeyAddAnimation(startPosition, keyID, true); }
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Where the flight is `t` (0..1) of the way from `start` to `target`: eased along the line, bowed out
    /// sideways by `side` × `bulge` at its middle. Canvas units about the canvas centre.
    static korvel::Vector2 FlightPoint(const korvel::Vector2& start, const korvel::Vector2& target, float side,
                                       float bulge, float t);

private:
    korvel::Routine HideAfterAnimation();
    korvel::Routine KeyAddSequence(korvel::Ref<GameEffect> flyer, korvel::Vector2 start, int keyID);
    /// `position` as a point about the canvas centre; none when it cannot be seen (behind the camera, no canvas).
    bool CanvasPoint(const korvel::Vector3& position, bool worldSpace, korvel::Vector2& point) const;
    /// Puts a child of the counter at a point given about the canvas centre.
    void PlaceChild(korvel::RectTransform& child, const korvel::Vector2& point) const;
    /// The middle of slot `keyID` about the canvas centre.
    korvel::Vector2 SlotPoint(int keyID) const;
    const korvel::Canvas* OwnCanvas() const;
};

}  // namespace dashvale
