#pragma once

#include <functional>
#include <string_view>

namespace dashvale {

class AdPresenter;

/// Runs the advertisements the SDK is asked for. Callbacks run on the main thread, at once or from a later
/// frame, and exactly once per accepted request.
class AdProvider {
public:
    using RewardedDone = std::function<void(bool watchedToTheEnd)>;
    using InterstitialClosed = std::function<void()>;

    virtual ~AdProvider() = default;

    virtual bool IsRewardedAvailable(std::string_view placement) const = 0;
    /// `done` always runs once: true only when the advertisement was watched to the end.
    virtual void ShowRewarded(std::string_view placement, RewardedDone done) = 0;
    /// Returns whether one is shown; `closed` runs once when it closes, and never when none was shown.
    virtual bool ShowInterstitial(std::string_view placement, InterstitialClosed closed) = 0;

    /// Real seconds since the last frame, for providers that count down.
    virtual void Advance(float /*realSeconds*/) {}
    /// Who draws the advertisement, for providers that show one. Not owned; null brings the default back.
    virtual void SetPresenter(AdPresenter* /*presenter*/) {}
};

/// A build without an advertising network: every reward is granted at once and no interstitial is shown.
class InstantAdProvider final : public AdProvider {
public:
    bool IsRewardedAvailable(std::string_view) const override { return true; }
    void ShowRewarded(std::string_view, RewardedDone done) override { done(true); }
    bool ShowInterstitial(std::string_view, InterstitialClosed) override { return false; }
};

}  // namespace dashvale
