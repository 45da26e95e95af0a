/*
 * Sets up a tool for taking pictures of one level after another. BuildLevelScreenShots makes a
 * hidden caption and the LevelScreenShots component, then connects two events: one supplies the
 * stage name from the save, the other moves on to the next level once a picture is taken.
 */
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Engine.h"
#include "korvel/core/SceneManager.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Text.h"
#include "save/Var.h"
#include "ui/HudUI.h"
#include "ui/LevelScreenShots.h"

namespace dashvale::screens {

LevelScreenShots* BuildLevelScreenShots(korvel::Transform* root) {
    using korvel::Vector2;
    korvel::Text* caption = Label(root, "LevelShotCaption", "", 110.0f, Vector2(0.5f, 1.0f), Vector2(1000.0f, 160.0f),
                                  Vector2(0.0f, -120.0f));
    caption->color = palette::cream;
    caption->outlineWidth = 10.0f;
    caption->gameObject()->SetActive(false);

    auto* tool = root->gameObject()->engine().CreateGameObject("LevelScreenShots", root)->AddComponent<LevelScreenShots>();
    tool->screenShotText = caption->gameObject();
    tool->screenShotTextPosition = caption->transform()->localPosition();
    // The save is read when the event fires, so the name follows the current level, for example
    // "Level 12 bonus".
    tool->nameGather.listeners.AddListener([](LevelScreenShots::MyIntEvent& event) {
        const Var::GameSaveData& save = Var::gameSaveData;
        event.stageName = "Level " + HudUI::LevelCaption(save.levelPack.overallLevel) +
                          (save.transitionLevelActive ? " bonus" : "");
    });
    // The next level is the one a win would lead to, bonus levels included.
    const korvel::Ref<LevelScreenShots> self(tool);
    tool->screenShotTaken.AddListener([self] {
        if (!self) return;
        // The level must advance before the scene reloads, or the same level would come up again.
        Var::AdvanceLevel();
        korvel::SceneManager& scenes = self->engine().scenes();
        scenes.LoadScene(scenes.activeScene());
    });
    return tool;
}

}  // namespace dashvale::screens
