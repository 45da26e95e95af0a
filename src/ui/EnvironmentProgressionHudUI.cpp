#include "ui/EnvironmentProgressionHudUI.h"

#include <algorithm>

#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"

namespace dashvale {

void EnvironmentProgressionHudUI::Show() { gameObject()->SetActive(true); }

void EnvironmentProgressionHudUI::Show(int stageCount, int stage) {
    Setup(stageCount, stage);
    Show();
}

void EnvironmentProgressionHudUI::Setup(int stageCount, int stage) {
    levelCount = std::max(stageCount, 1);
    currentLevel = std::clamp(stage, 0, levelCount - 1);
    hasBeenSetup = true;
    if (progressionFill) {
        progressionFill->fillAmount = static_cast<float>(currentLevel + 1) / static_cast<float>(levelCount);
    }
    if (levelText) levelText->text = korvel::Format("STAGE {0}/{1}", currentLevel + 1, levelCount);
}

void EnvironmentProgressionHudUI::Hide() { gameObject()->SetActive(false); }

void EnvironmentProgressionHudUI::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(progressionBarRect);
    visit(levelText);
    visit(progressionFill);
}

}  // namespace dashvale
