/*
 * Takes a series of level pictures that runs across scene changes. The run's switch and counter
 * are static, so the component in each new scene picks up where the last left off, while
 * `screenShot` belongs to one instance and blocks a second request until the first is done.
 * `TakeScreenShot` sets the scene and asks for the picture, and `AfterTheShot` counts it and
 * either fires `screenShotTaken` or ends the run. A refused request ends the run as well.
 */
#include "ui/LevelScreenShots.h"

#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Camera.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/core/Time.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiAnimator.h"
#include "ui/GameUI.h"

namespace dashvale {

void LevelScreenShots::Start() {
    if (takingScreenShots) StartCoroutine(ShotAfterAFrame());
}

korvel::Routine LevelScreenShots::ShotAfterAFrame() {
    co_await korvel::NextFrame{};
    // A new scene comes in through the screen fade: the shot waits until the level can be seen.
    const GameUI* gameUI = The::gameUI.Get();
    const korvel::UiAnimator* fade = gameUI ? gameUI->fadeAnimator.Get() : nullptr;
    // The cap keeps a fade that never stops playing from holding up the run: at 60 frames a second
    // it gives up after about 120 frames. Without a fade animator the loop is skipped.
    for (float waited = 0.0f; fade && fade->isPlaying() && waited < MAX_FADE_WAIT; waited += korvel::Time::unscaledDeltaTime) {
        co_await korvel::NextFrame{};
    }
    TakeScreenShot();
}

// The first shot is taken at once, without the fade wait that `Start` gives later scenes.
void LevelScreenShots::StartMakingScreenShots() {
    takingScreenShots = true;
    taken = 0;
    TakeScreenShot();
}

void LevelScreenShots::TakeScreenShot() {
    if (!takingScreenShots || screenShot) return;
    devtools::DeveloperConsole* console = devtools::DeveloperConsole::Of(engine());
    // Has to come first: the listeners fill in `stageName`, which both the caption and the file
    // name use.
    nameGather.Invoke();
    levelName = nameGather.stageName;
    PlaceCamera();
    PlaceCaption();
    const std::filesystem::path folder = console ? console->screenshotFolder() : std::filesystem::path();
    const std::filesystem::path file = folder / devtools::DeveloperConsole::ScreenshotFileName(levelName);
    // Checked left to right, so the console is asked for a picture only when it exists and has a
    // folder.
    if (!console || folder.empty() ||
        !console->RequestScreenshot(file, screenShotResolution.width, screenShotResolution.height)) {
        korvel::Log::Error("Level screenshots need a window and the developer console; stopped after ", taken);
        takingScreenShots = false;
        return;
    }
    screenShot = true;
    StartCoroutine(AfterTheShot());
}

korvel::Routine LevelScreenShots::AfterTheShot() {
    // The console writes the shot at the end of the frame it was asked in; the next level waits for it.
    co_await korvel::NextFrame{};
    screenShot = false;
    ++taken;
    // Compared after counting: with a count of 3 the event fires after shots 1 and 2, and shot 3
    // ends the run. A count of 0 still takes one.
    if (taken < screenShotCount) {
        screenShotTaken.Invoke();
    } else {
        korvel::Log::Info("Level screenshots done: ", taken);
        takingScreenShots = false;
    }
}

// Position and rotation are tested separately, so either can be set alone. As zero means "leave
// it", the exact world origin cannot be asked for.
void LevelScreenShots::PlaceCamera() {
    const korvel::RenderSystem* renderer = korvel::RenderSystem::Of(engine());
    korvel::Camera* camera = renderer ? renderer->mainCamera() : nullptr;
    if (!camera) return;
    const korvel::Vector3 zero(0.0f);
    if (screenShotCameraPosition != zero) camera->transform()->SetPosition(screenShotCameraPosition);
    if (screenShotCameraRotation != zero) {
        camera->transform()->SetEulerAngles(screenShotCameraRotation);
    }
}

void LevelScreenShots::PlaceCaption() {
    korvel::GameObject* source = screenShotText.Get();
    if (!source) return;
    // Copied under the template's own parent, so the local position is measured in the same space;
    // the template is then hidden so that only the copy shows.
    korvel::GameObject* caption = engine().Instantiate(source, source->transform()->parent());
    caption->transform()->SetLocalPosition(screenShotTextPosition);
    caption->SetActive(true);
    if (korvel::Text* label = caption->GetComponentInChildren<korvel::Text>(true)) label->text = levelName;
    source->SetActive(false);
}

void LevelScreenShots::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(screenShotText);
}

}  // namespace dashvale
