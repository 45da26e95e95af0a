/*
 * Builds and shows the row of stage markers. The first `Show` writes the caption and calls
 * `Setup`, which copies one template per stage and another for the end, places them with `MarkerX`
 * and colours them by progress. `hasBeenSetup` keeps later calls from building again, so `Hide`
 * and `Show` then only switch the finished bar off and on.
 */
#include "ui/EnvironmentProgressionHudUI.h"

#include <algorithm>

#include "korvel/core/Engine.h"
#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiAnimator.h"
#include "save/Var.h"
#include "ui/EnvironmentProgressionLevel.h"
#include "ui/HudUI.h"

namespace dashvale {

void EnvironmentProgressionHudUI::Start() {
    if (korvel::GameObject* holder = templatesHolder.Get()) holder->SetActive(false);
}

void EnvironmentProgressionHudUI::Show() { Show(levelCount, currentLevel); }

void EnvironmentProgressionHudUI::Show(int stageCount, int stage) {
    gameObject()->SetActive(true);
    levelCount = stageCount;
    currentLevel = stage;
    if (hasBeenSetup) return;
    hasBeenSetup = true;
    if (levelText) {
        levelText->text = Var::gameSaveData.transitionLevelActive
                              ? std::string("BONUS LEVEL")
                              : "LEVEL " + HudUI::LevelCaption(Var::gameSaveData.levelPack.overallLevel);
    }
    // `Setup` takes the index of the last stage, not the count. Five stages pass 4, which gives
    // markers 0 to 4 and the end marker 5.
    Setup(levelCount - 1, currentLevel);
}

float EnvironmentProgressionHudUI::MarkerX(int index, int lastStage) {
    // Centres the row on zero. With `lastStage` 4, marker 0 sits at -237.5 and marker 5 at 475 -
    // 237.5 = 237.5.
    return MARKER_SPACING * static_cast<float>(index) - MARKER_SPACING * 0.5f * static_cast<float>(lastStage + 1);
}

// Appends to `envProgressionLevels` without clearing it, so a second call would lay another row
// over the first; `Show` guards against that.
void EnvironmentProgressionHudUI::Setup(int stageCount, int stage) {
    // The lower limit of -1 stands for no stages and leaves just the end marker. At the upper
    // limit, 25 stages are cut to 20.
    const int lastStage = std::clamp(stageCount, -1, MAX_STAGES - 1);
    if (lastStage != stageCount) {
        korvel::Log::Warning("The progress bar shows ", lastStage + 1, " stages, not ", stageCount + 1);
    }
    korvel::Transform* bar = progressionBarRect ? progressionBarRect->transform() : transform();
    for (int i = 0; i <= lastStage + 1; ++i) {
        const EnvironmentProgressionLevel* source =
            (i <= lastStage ? envProgressionLevelTemplate : finalLevelTemplate).Get();
        if (!source) {
            korvel::Log::Error("The progress bar has no marker template");
            return;
        }
        EnvironmentProgressionLevel* marker = engine().Instantiate(source, bar);
        // Switched on explicitly, so the marker shows even if its template was inactive.
        marker->gameObject()->SetActive(true);
        if (korvel::RectTransform* rect = marker->rectTransform.Get()) {
            rect->SetAnchoredPosition(korvel::Vector2(MarkerX(i, lastStage), 0.0f));
        }
        // The current stage counts as complete too: at stage 2, markers 0, 1 and 2 take that
        // colour, and marker 2 also pulses.
        marker->SetComplete(i <= stage);
        // The stage to race next draws the eye.
        if (i == stage) {
            if (auto* pulse = marker->GetComponent<korvel::UiAnimator>()) pulse->SetTrigger("Pulsate");
        }
        envProgressionLevels.emplace_back(marker);
    }
}

void EnvironmentProgressionHudUI::Hide() { gameObject()->SetActive(false); }

void EnvironmentProgressionHudUI::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(progressionBarRect);
    visit(levelText);
    visit(templatesHolder);
    visit(envProgressionLevelTemplate);
    visit(finalLevelTemplate);
    visit(envProgressionLevels);
}

}  // namespace dashvale
