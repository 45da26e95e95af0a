#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class GameObject;
class RectTransform;
class Text;
}  // namespace korvel

namespace dashvale {

class EnvironmentProgressionLevel;

/// The main menu's bar through the current environment: one marker per stage and one for the environment's
/// end, those reached in their "complete" colour, with the level above them. It is built once per scene, at
/// the first `Show`; later calls only show it again.
class EnvironmentProgressionHudUI final : public korvel::Component {
public:
    static constexpr float MARKER_SPACING = 95.0f;  ///< canvas units between marker centres
    static constexpr int MAX_STAGES = 20;           ///< more than any environment has; a bar wider is cut

    korvel::Ref<korvel::RectTransform> progressionBarRect;
    korvel::Ref<korvel::Text> levelText;
    korvel::Ref<korvel::GameObject> templatesHolder;
    korvel::Ref<EnvironmentProgressionLevel> envProgressionLevelTemplate;
    korvel::Ref<EnvironmentProgressionLevel> finalLevelTemplate;
    std::vector<korvel::Ref<EnvironmentProgressionLevel>> envProgressionLevels;
    int levelCount = 0;
    int currentLevel = 0;
    bool hasBeenSetup = false;

    /// Hides the templates.
    void Start() override;
    /// Shows it with the stored stage count and stage.
    void Show();
    void Show(int levelCount, int currentLevel);
    /// Markers 0 .. `levelCount` for the stages and one more for the end, centred, `MARKER_SPACING` apart;
    /// those up to `currentLevel` complete.
    void Setup(int levelCount, int currentLevel);
    void Hide();

    /// Where marker `index` of `lastStage` + 2 markers sits along the bar.
    static float MarkerX(int index, int lastStage);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
