#pragma once

#include "korvel/core/Ref.h"

namespace korvel {
class GameObject;
class Transform;
class UiAnimator;
}  // namespace korvel

namespace dashvale {
class LevelCompleteScreen;
}

namespace dashvale::screens {

/// The results screen's reward card, in parts its cues animate.
struct ResultPanels {
    korvel::Ref<korvel::GameObject> gemsPanel;       ///< the place's gems
    korvel::Ref<korvel::GameObject> bonusPanel;      ///< a bonus level's coins
    korvel::Ref<korvel::GameObject> xpPanel;         ///< the experience bar under the next reward
    korvel::Ref<korvel::GameObject> claimGlow;       ///< rays and confetti once the reward is reached
    korvel::Ref<korvel::GameObject> newRewardLabel;
    korvel::Ref<korvel::UiAnimator> modelAnimator;   ///< zooms the reward model in and pops it
};

/// Dark bands at the top and the bottom that keep the letters readable over the scene.
void AddScreenShade(korvel::Transform* root);
/// The reward card: gems, bonus coins, the experience bar and the reward model on its stage.
ResultPanels AddRewardPanels(LevelCompleteScreen& screen, korvel::Transform* root);
/// The button groups under the card: continue, the double-gems, bonus and claim offers with their way out.
void AddResultButtons(LevelCompleteScreen& screen, korvel::Transform* root);

}  // namespace dashvale::screens
