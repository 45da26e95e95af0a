#pragma once

#include <string_view>

#include "korvel/core/Component.h"

namespace dashvale {

/// The loading scene's start-up: follows the SDK's initialisation on the bar, lets the initializer build
/// its lists once the SDK is far enough along, optionally waits for consent, loads the game scene in the
/// background and lets it in only after the save is loaded. The screen that draws it overrides the two
/// view slots; by default the bar is a number and the fades are logged, so headless runs go through.
class LoadingSequence : public korvel::Component {
public:
    static constexpr const char* OPEN_TRIGGER = "OpenGame";
    static constexpr const char* CLOSE_TRIGGER = "CloseGame";
    static constexpr const char* GAME_SCENE_NAME = "Game";

    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr float SDK_SHARE = 0.85f;              ///< of the bar, filled while the SDK starts
    static constexpr float RESOURCES_THRESHOLD = 0.35f;    ///< bar value past which the lists are built
    static constexpr float FULL_BAR_SECONDS = 0.2f;

    bool resourcesLoaded = false;  ///< the before-loading initialisation has been started
    float loadingBarFill = 0.0f;   ///< 0..1, what the default view shows

    void Start() override;

    /// View slots for the loading screen.
    virtual void SetLoadingBarFill(float fill);
    virtual void TriggerFade(std::string_view trigger);

    /// SDK slots; the living SDK by default, full progress and an unanswered question without one.
    virtual float SdkProgress() const;
    /// The consent question has an answer, yes or no: a declined consent still lets the game start, and
    /// the SDK's stored flag says which.
    virtual bool ConsentAnswered() const;
    /// Puts the question to the user (the SDK shows its dialog).
    virtual void RequestConsent();

private:
    korvel::Routine Run();
};

}  // namespace dashvale
