#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Image;
class RectTransform;
class Text;
}  // namespace korvel

namespace dashvale {

/// The main menu's bar of stages through the current environment. For now it shows the stage as a filled
/// bar; the per-stage markers come with the main menu.
class EnvironmentProgressionHudUI final : public korvel::Component {
public:
    korvel::Ref<korvel::RectTransform> progressionBarRect;
    korvel::Ref<korvel::Text> levelText;
    korvel::Ref<korvel::Image> progressionFill;  ///< stands in for the stage markers
    int levelCount = 0;
    int currentLevel = 0;
    bool hasBeenSetup = false;

    void Show();
    void Show(int stageCount, int stage);
    void Setup(int stageCount, int stage);
    void Hide();
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
