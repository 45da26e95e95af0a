/*
 * Runs the SDK's desktop side: it owns the remote settings, consent, analytics and advertisements,
 * and simulates start-up by counting real time. The constructor publishes the object as the
 * process-wide instance and configuration source, and the destructor withdraws both. Start-up time
 * counts only after Initialize, and NorvanSdkDriver feeds it by calling Advance at the end of each
 * frame.
 */
#include "platform/NorvanSdk.h"

#include <algorithm>
#include <cassert>

#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "platform/NorvanConfig.h"
#include "platform/RemoteConfigFile.h"
#include "platform/SimulatedAdProvider.h"

namespace dashvale {
namespace {

NorvanSdk* instance = nullptr;

std::unique_ptr<AdProvider> MakeAds(NorvanSdk::Ads kind) {
    if (kind == NorvanSdk::Ads::Simulated) return std::make_unique<SimulatedAdProvider>();
    return std::make_unique<InstantAdProvider>();
}

}  // namespace

NorvanSdk::NorvanSdk(const Options& options)
    : config_(RemoteConfigFile::Load(options.configFile, options.dataFolder)),
      consent_(options.dataFolder),
      analytics_(options.dataFolder),
      ads_(MakeAds(options.ads)) {
    // Instance() and the configuration source share this one object, so a second SDK must not be
    // created while the first is alive.
    assert(instance == nullptr && "one SDK per process");
    instance = this;
    GameConfigSource::Install(this);
    // An answer from the command line goes through the store like a button press, so it replaces
    // one saved earlier, and RequestConsent then finds the question answered.
    if (options.consent != Consent::Ask) {
        korvel::Log::Info("Data-processing consent answered on the command line");
        if (options.consent == Consent::Accept) {
            consent_.Grant();
        } else {
            consent_.Decline();
        }
    }
}

NorvanSdk::~NorvanSdk() {
    GameConfigSource::Install(nullptr);
    instance = nullptr;
}

NorvanSdk* NorvanSdk::Instance() { return instance; }

void NorvanSdk::Initialize(const NorvanConfig& config) {
    if (initializeCalled_) {
        korvel::Log::Warning("The SDK is already initialised");
        return;
    }
    initializeCalled_ = true;
    // Only whether a key is present is logged: the keys belong to the publisher's account.
    korvel::Log::Info("SDK initialising (application key ", config.appKey.empty() ? "not set" : "set",
                      ", attribution key ", config.attributionKey.empty() ? "not set" : "set", ")");
}

void NorvanSdk::ShowBanner() { korvel::Log::Info("SDK banner shown (none on desktop)"); }

float NorvanSdk::GetInitializationProgress() const {
    if (!initializeCalled_) return 0.0f;
    // Half of INITIALIZATION_SECONDS gives 0.5; the cap absorbs the last frame's overshoot.
    return std::min(1.0f, initializationSeconds_ / INITIALIZATION_SECONDS);
}

void NorvanSdk::Advance(float realSeconds) {
    // Counting stops at the limit, so the ready line is logged once.
    if (initializeCalled_ && initializationSeconds_ < INITIALIZATION_SECONDS) {
        initializationSeconds_ += realSeconds;
        if (initializationSeconds_ >= INITIALIZATION_SECONDS) korvel::Log::Info("SDK ready");
    }
    // Advertisements advance whether or not start-up has been called or finished.
    ads_->Advance(realSeconds);
}

void NorvanSdk::RequestConsent() {
    // Nothing is asked when a stored answer exists, and repeated requests do not log again.
    if (consent_.IsAnswered() || consentRequested_) return;
    consentRequested_ = true;
    korvel::Log::Info("SDK asks for data-processing consent (answer in its dialog, or start with --consent "
                      "accept|decline)");
}

void NorvanSdk::ShowRateAppPopup() { korvel::Log::Info("SDK rate-app pop-up shown (none on desktop)"); }

NorvanSdkDriver::NorvanSdkDriver(korvel::Engine& engine, NorvanSdk& sdk) : engine_(engine), sdk_(sdk) {
    // The engine is given a pointer to this driver, which the destructor takes back, so the engine
    // must outlive the driver.
    engine_.AddSystem(this);
}

NorvanSdkDriver::~NorvanSdkDriver() { engine_.RemoveSystem(this); }

// Advance expects real seconds, hence the unscaled frame time.
void NorvanSdkDriver::EndFrame() { sdk_.Advance(korvel::Time::unscaledDeltaTime); }

}  // namespace dashvale
