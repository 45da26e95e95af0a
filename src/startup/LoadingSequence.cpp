/*
 * Drives the whole start-up from one coroutine, which gives the frame back at each `co_await` so
 * the bar and fades can advance. The SDK's progress paces the first part of the bar and triggers
 * the building of the lists on the way. Consent, the scene load and the after-loading step then
 * follow strictly in that order. Progress, consent and the view are reached through virtual
 * methods, so a derived class can replace them.
 */
#include "startup/LoadingSequence.h"

#include <algorithm>
#include <memory>

#include "config/GameConfigSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "platform/NorvanSdk.h"
#include "startup/GameInitializer.h"

namespace dashvale {

void LoadingSequence::Start() { StartCoroutine(Run()); }

void LoadingSequence::SetLoadingBarFill(float fill) { loadingBarFill = fill; }

void LoadingSequence::TriggerFade(std::string_view trigger) { korvel::Log::Info("Loading fade: ", trigger); }

float LoadingSequence::SdkProgress() const {
    const NorvanSdk* sdk = NorvanSdk::Instance();
    // Full progress without an SDK lets the bar reach its share, so the loop in `Run` still ends.
    return sdk ? sdk->GetInitializationProgress() : 1.0f;
}

bool LoadingSequence::ConsentAnswered() const {
    const NorvanSdk* sdk = NorvanSdk::Instance();
    return sdk && sdk->IsConsentAnswered();
}

void LoadingSequence::RequestConsent() {
    if (NorvanSdk* sdk = NorvanSdk::Instance()) {
        sdk->RequestConsent();
    } else {
        korvel::Log::Error("There is no SDK to ask for data-processing consent");
    }
}

korvel::Routine LoadingSequence::Run() {
    SetLoadingBarFill(0.0f);
    TriggerFade(OPEN_TRIGGER);
    co_await korvel::WaitForSeconds{FADE_SECONDS};

    // The bar moves at most one frame's worth per frame, so it glides even when the SDK jumps ahead. A zero
    // frame time would freeze it for good, hence the floor.
    const float step = std::max(korvel::Time::deltaTime, 1e-4f);
    float t = 0.0f;
    do {
        // The SDK's progress caps the bar: at progress 0.5 it climbs to 0.85 * 0.5 = 0.425 and
        // waits there.
        t = std::min(t + step, SDK_SHARE * SdkProgress());
        if (!resourcesLoaded && t > RESOURCES_THRESHOLD) {
            // The flag keeps later frames from building the lists again. It is set even when no
            // initializer exists.
            resourcesLoaded = true;
            if (GameInitializer* initializer = GameInitializer::Instance()) initializer->InitializeGameBeforeLoading();
        }
        SetLoadingBarFill(t);
        co_await korvel::NextFrame{};
    } while (t < SDK_SHARE);

    // An answer from an earlier run (or the command line) counts: the question is asked once.
    if (GameConfigSource::Current().waitForGDPR == 1 && !ConsentAnswered()) {
        korvel::Log::Info("Waiting for data-processing consent");
        RequestConsent();
        co_await korvel::WaitUntil([this] { return ConsentAnswered(); });
    }

    const std::shared_ptr<korvel::AsyncOperation> load = engine().scenes().LoadSceneAsync(GAME_SCENE_NAME);
    // The loaded scene is held back until the fade has closed and the after-loading step has run.
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f) {
        // `t` no longer changes here, so the bar stands still: with `t` at 0.85 it shows 0.85 +
        // 0.15 * 0.85 = 0.9775.
        SetLoadingBarFill(SDK_SHARE + (1.0f - SDK_SHARE) * t);
        co_await korvel::NextFrame{};
    }
    SetLoadingBarFill(1.0f);
    co_await korvel::WaitForSeconds{FULL_BAR_SECONDS};

    TriggerFade(CLOSE_TRIGGER);
    co_await korvel::WaitForSeconds{FADE_SECONDS};

    // This must come before the activation below, or the game scene could start without the loaded
    // save.
    if (GameInitializer* initializer = GameInitializer::Instance()) initializer->InitializeGameAfterLoading();
    load->allowSceneActivation = true;
}

}  // namespace dashvale
