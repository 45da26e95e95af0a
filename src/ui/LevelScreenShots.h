#pragma once

#include <string>

#include "devtools/DeveloperConsole.h"
#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/ui/UiEvent.h"

namespace korvel {
class GameObject;
}

namespace dashvale {

/// A development tool that photographs level after level: each shot frames the level from a set camera pose
/// with its name written over it and is saved through the developer console; then the wiring moves on to the
/// next level, whose scene takes the next shot, until `screenShotCount` are taken. Idle unless
/// `takingScreenShots` is set.
class LevelScreenShots final : public korvel::Component {
public:
    /// Asks the wiring for the name of the level on show, in `stageName`.
    struct MyIntEvent {
        std::string stageName = " ";
        korvel::UiEvent<MyIntEvent&> listeners;
        void Invoke() { listeners.Invoke(*this); }
    };

    static constexpr float MAX_FADE_WAIT = 2.0f;  ///< s of real time a shot waits for the scene to fade in

    int screenShotCount = 0;
    korvel::Vector3 screenShotCameraPosition{0.0f};  ///< zero: the camera stays where it is
    korvel::Vector3 screenShotCameraRotation{0.0f};  ///< degrees; zero: the camera keeps its turn
    korvel::Vector3 screenShotTextPosition{0.0f};    ///< of the caption, in front of the camera
    korvel::Ref<korvel::GameObject> screenShotText;  ///< caption template: a text somewhere under it
    devtools::ScreenshotResolution screenShotResolution;
    static inline bool takingScreenShots = false;
    static inline int taken = 0;
    std::string levelName = "Empty";
    MyIntEvent nameGather;
    korvel::UiEvent<> screenShotTaken;  ///< the wiring moves on to the next level
    bool screenShot = false;            ///< a shot is on its way to the file

    /// In a scene opened while shots are being taken: one frame for everything to settle and the fade in,
    /// then a shot.
    void Start() override;
    void StartMakingScreenShots();
    void TakeScreenShot();

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    korvel::Routine ShotAfterAFrame();
    korvel::Routine AfterTheShot();
    void PlaceCamera();
    void PlaceCaption();
};

}  // namespace dashvale
