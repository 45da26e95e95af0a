#pragma once

#include <string>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"

namespace korvel {
class Button;
class GameObject;
class RectTransform;
}  // namespace korvel

namespace dashvale {

/// The button of a rewarded advertisement. Until one is available for its placement it cannot be pressed
/// and shows a spinner instead of its content.
class WatchAdButton final : public korvel::Component {
public:
    std::string adKey;  ///< the rewarded placement whose availability it waits for
    korvel::Ref<korvel::Button> button;  ///< the button on the same object when empty
    korvel::Ref<korvel::RectTransform> loadingHolder;  ///< the spinner
    korvel::Ref<korvel::RectTransform> contentHolder;  ///< the normal content
    korvel::Ref<korvel::GameObject> watchAdIOS;        ///< the platform's advertisement icon
    korvel::Ref<korvel::GameObject> watchAdAndroid;
    bool checkAdOnEnable = true;
    float waitDelay = 1.0f;  ///< s of game time a check waits first, unless it runs as the button shows
    bool checkingForAd = false;
    bool onEnable = false;  ///< nothing reads it

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Starts over: spinner on, button off until an advertisement is available, looked for after `waitDelay`
    /// unless the button has just been shown (`shownNow`).
    void CheckAd(bool shownNow);
    bool AdAvailable() const;

private:
    korvel::Routine CheckAdSequence(bool shownNow);
    korvel::Button* Target();
    void ShowLoading(bool loading);

    korvel::Coroutine check_;
};

}  // namespace dashvale
