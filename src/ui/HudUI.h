#pragma once

#include <string>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/ui/UiAnimator.h"

namespace korvel {
class GameObject;
class Image;
class Text;
}  // namespace korvel

namespace dashvale {

/// The head-up display of a race: progress bar, place, level number, the steering finger of the first race
/// and, in development builds, a speed read-out.
class HudUI final : public korvel::Component {
public:
    static inline const int HIDE_TRIGGER = korvel::UiAnimator::StringToHash("Hide");
    static constexpr float TUTORIAL_FINGER_SECONDS = 2.5f;  ///< s of game time before the finger hides
    static constexpr float TUTORIAL_FINGER_HIDE_SECONDS = 0.5f;

    korvel::Ref<korvel::Image> progressBar;  ///< fill amount = race progress
    korvel::Ref<korvel::Text> placeText;
    korvel::Ref<korvel::Text> levelText;
    korvel::Ref<korvel::UiAnimator> tutorialFingerAnimator;
    korvel::Ref<korvel::GameObject> tutorialFinger;
    korvel::Ref<korvel::GameObject> progressBarObject;
    korvel::Ref<korvel::GameObject> debugContent;
    korvel::Ref<korvel::Image> speedBarImage;
    korvel::Ref<korvel::Text> speedText;
    korvel::Ref<korvel::Text> AddedDownHillText;
    korvel::Ref<korvel::Text> addedTempMaxText;

    void Setup();
    void Refresh();
    void RefreshDebug();
    void UpdatePlaceText();
    void ShowProgressBar();
    void HideProgressBar();
    void ShowPlaceText();
    void HidePlaceText();
    void ShowTutorialFinger();
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// "1<size=60>st</size>"; the practice caption during the tutorial race.
    static std::string PlaceCaption(int racePosition, bool tutorialRace);
    /// The level number as shown: one more than the levels completed.
    static std::string LevelCaption(int overallLevel);

private:
    korvel::Routine HideTutorialFinger();
};

}  // namespace dashvale
