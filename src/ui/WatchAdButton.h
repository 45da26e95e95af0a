#pragma once

#include <string>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Button;
class GameObject;
class RectTransform;
}  // namespace korvel

namespace dashvale {

/// A button that offers a rewarded advertisement: it waits, with a spinner instead of its content, until an
/// advertisement for its placement can be shown. Sits beside the `Button` it gates.
///
/// Provisional: the upgrades work brings the real one; this keeps the names the menus call.
class WatchAdButton final : public korvel::Component {
public:
    std::string adKey;  ///< the rewarded placement it waits for
    korvel::Ref<korvel::RectTransform> loadingHolder;  ///< the spinner
    korvel::Ref<korvel::RectTransform> contentHolder;
    korvel::Ref<korvel::GameObject> watchAdIOS;
    korvel::Ref<korvel::GameObject> watchAdAndroid;
    bool checkAdOnEnable = true;
    float waitDelay = 1.0f;  ///< s before a re-check after a refused advertisement
    bool checkingForAd = false;
    bool onEnable = false;  ///< not read

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Waits (`waitDelay` first unless `fromEnable`) until an advertisement is available, not pressable meanwhile.
    void CheckAd(bool fromEnable);
    bool AdAvailable() const;

private:
    korvel::Routine CheckAdSequence(bool fromEnable);
    void ShowWaiting(bool waiting);

    korvel::Coroutine check_;
};

}  // namespace dashvale
