#pragma once

#include <string>
#include <string_view>

#include "platform/AdPresenter.h"
#include "platform/AdProvider.h"

namespace dashvale {

/// A stand-in advertisement network for trying the flows: a full-screen advertisement that counts down in
/// real time and closes by itself at the end, and a close button that may be pressed at any moment. A
/// rewarded advertisement closed before the end grants nothing. One advertisement at a time.
class SimulatedAdProvider final : public AdProvider {
public:
    static constexpr float REWARDED_SECONDS = 5.0f;
    static constexpr float INTERSTITIAL_SECONDS = 3.0f;

    SimulatedAdProvider();

    bool IsRewardedAvailable(std::string_view placement) const override;
    void ShowRewarded(std::string_view placement, RewardedDone done) override;
    bool ShowInterstitial(std::string_view placement, InterstitialClosed closed) override;
    void Advance(float realSeconds) override;
    void SetPresenter(AdPresenter* presenter) override;

    /// The close button.
    void Close();
    bool IsShowing() const { return showing_; }
    float secondsLeft() const { return secondsLeft_; }

private:
    void Open(AdPresenter::Kind kind, std::string_view placement, float seconds);
    void Finish(bool watchedToTheEnd);
    static int WholeSeconds(float seconds);

    AdPresenter* presenter_;
    bool showing_ = false;
    AdPresenter::Kind kind_ = AdPresenter::Kind::Rewarded;
    std::string placement_;
    float secondsLeft_ = 0.0f;
    RewardedDone rewardedDone_;
    InterstitialClosed interstitialClosed_;
};

}  // namespace dashvale
