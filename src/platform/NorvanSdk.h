#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "config/GameConfigSource.h"
#include "korvel/core/FrameSystem.h"
#include "platform/AdProvider.h"
#include "platform/AnalyticsLog.h"
#include "platform/ConsentStore.h"

namespace korvel {
class Engine;
}

namespace dashvale {

struct NorvanConfig;

/// The desktop stand-in of the advertising, analytics and remote-configuration SDK. One lives for the whole
/// process; the game reaches it through `Instance()`. Initialisation "takes" a short while of real time so
/// that the loading screen has something to follow, and the tuning record is installed as the game's
/// source from construction on.
class NorvanSdk final : public GameConfigSource {
public:
    enum class Ads { Instant = 0, Simulated = 1 };
    /// An answer to the consent question given before it is asked (--consent), or none.
    enum class Consent { Ask = 0, Accept = 1, Decline = 2 };

    struct Options {
        std::filesystem::path dataFolder;  ///< consent and analytics files; empty: nothing is written
        std::filesystem::path configFile;  ///< --config; empty: remote_config.json in the data folder
        Ads ads = Ads::Instant;
        Consent consent = Consent::Ask;    ///< stored at construction, as if the dialog had been answered
    };

    static constexpr float INITIALIZATION_SECONDS = 0.6f;  ///< s of real time until progress reaches 1

    explicit NorvanSdk(const Options& options);
    ~NorvanSdk() override;
    NorvanSdk(const NorvanSdk&) = delete;
    NorvanSdk& operator=(const NorvanSdk&) = delete;

    /// The living SDK, or null before it is made (tests that need none, tools).
    static NorvanSdk* Instance();

    void Initialize(const NorvanConfig& config);
    bool initializeCalled() const { return initializeCalled_; }
    void ShowBanner();
    /// 0 before `Initialize`, then rising to 1 over `INITIALIZATION_SECONDS`.
    float GetInitializationProgress() const;
    /// Moves the SDK's clocks on; `NorvanSdkDriver` calls it once per frame.
    void Advance(float realSeconds);

    const NorvanGameConfig& GetGameConfig() const override { return config_; }

    /// The stored data-processing consent flag: true once the user has agreed.
    bool HasConsent() const { return consent_.HasConsent(); }
    /// The user has answered, yes or no, now or in an earlier run.
    bool IsConsentAnswered() const { return consent_.IsAnswered(); }
    /// Puts the consent question to the user unless it has been answered already; the SDK's consent dialog
    /// shows until it is.
    void RequestConsent();
    bool IsAskingForConsent() const { return consentRequested_ && !consent_.IsAnswered(); }
    /// What the consent dialog records.
    void GrantConsent() { consent_.Grant(); }
    /// Declines, or withdraws a consent given earlier.
    void DeclineConsent() { consent_.Decline(); }

    AdProvider& ads() { return *ads_; }
    AnalyticsLog& analytics() { return analytics_; }
    void ShowRateAppPopup();

private:
    NorvanGameConfig config_;
    ConsentStore consent_;
    AnalyticsLog analytics_;
    std::unique_ptr<AdProvider> ads_;
    bool initializeCalled_ = false;
    bool consentRequested_ = false;
    float initializationSeconds_ = 0.0f;  ///< real s since `Initialize`
};

/// Drives the SDK from the engine's frame with the frame's real (unscaled) time, so advertisements count
/// down while the game is paused and headless runs stay deterministic.
class NorvanSdkDriver final : public korvel::FrameSystem {
public:
    NorvanSdkDriver(korvel::Engine& engine, NorvanSdk& sdk);
    ~NorvanSdkDriver() override;
    NorvanSdkDriver(const NorvanSdkDriver&) = delete;
    NorvanSdkDriver& operator=(const NorvanSdkDriver&) = delete;

    void EndFrame() override;

private:
    korvel::Engine& engine_;
    NorvanSdk& sdk_;
};

}  // namespace dashvale
