/*
 * Plays one pretend advertisement at a time. The two Show calls keep the caller's callback and go
 * through Open, Advance runs the clock down, and both the end of the clock and the close button
 * arrive at Finish, which reports the result. Every step is also told to a presenter, which is the
 * log until another one is set.
 */
#include "platform/SimulatedAdProvider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "korvel/core/Log.h"

namespace dashvale {
namespace {

/// Until the UI draws the advertisement, the countdown shows in the log so headless runs can follow it.
class LoggingAdPresenter final : public AdPresenter {
public:
    void Open(Kind kind, std::string_view placement, int secondsLeft) override {
        korvel::Log::Info(kind == Kind::Rewarded ? "Rewarded" : "Interstitial", " advertisement '", placement,
                          "' opens: ", secondsLeft, " s");
    }
    void Countdown(int secondsLeft) override { korvel::Log::Info("Advertisement: ", secondsLeft, " s left"); }
    void Close() override { korvel::Log::Info("Advertisement closed"); }
};

LoggingAdPresenter loggingPresenter;

}  // namespace

SimulatedAdProvider::SimulatedAdProvider() : presenter_(&loggingPresenter) {}

bool SimulatedAdProvider::IsRewardedAvailable(std::string_view) const { return !showing_; }

void SimulatedAdProvider::ShowRewarded(std::string_view placement, RewardedDone done) {
    if (showing_) {
        korvel::Log::Warning("Rewarded advertisement '", placement, "' refused: another one is showing");
        // The refusal is answered inside this call, and the callback of the advertisement already
        // showing stays untouched.
        done(false);
        return;
    }
    rewardedDone_ = std::move(done);
    Open(AdPresenter::Kind::Rewarded, placement, REWARDED_SECONDS);
}

bool SimulatedAdProvider::ShowInterstitial(std::string_view placement, InterstitialClosed closed) {
    // A refused interstitial never runs `closed`; the false result is the only answer.
    if (showing_) return false;
    interstitialClosed_ = std::move(closed);
    Open(AdPresenter::Kind::Interstitial, placement, INTERSTITIAL_SECONDS);
    return true;
}

void SimulatedAdProvider::Advance(float realSeconds) {
    if (!showing_) return;
    const int before = WholeSeconds(secondsLeft_);
    secondsLeft_ = std::max(0.0f, secondsLeft_ - realSeconds);
    if (secondsLeft_ <= 0.0f) {
        Finish(true);
        return;
    }
    // Seconds are rounded up, so the presenter hears only of a changed number: 4.9 still reads 5,
    // and 4.0 is the first to read 4.
    if (WholeSeconds(secondsLeft_) != before) presenter_->Countdown(WholeSeconds(secondsLeft_));
}

void SimulatedAdProvider::SetPresenter(AdPresenter* presenter) {
    // Null brings the log back, so `presenter_` always points at something. A presenter set while
    // an advertisement shows gets no Open for it.
    presenter_ = presenter ? presenter : &loggingPresenter;
}

void SimulatedAdProvider::Close() {
    if (showing_) Finish(false);
}

void SimulatedAdProvider::Open(AdPresenter::Kind kind, std::string_view placement, float seconds) {
    showing_ = true;
    kind_ = kind;
    placement_ = placement;
    secondsLeft_ = seconds;
    presenter_->Open(kind, placement, WholeSeconds(seconds));
}

void SimulatedAdProvider::Finish(bool watchedToTheEnd) {
    // The state is cleared before the callback runs, so the callback may ask for the next advertisement.
    showing_ = false;
    presenter_->Close();
    if (kind_ == AdPresenter::Kind::Rewarded) {
        // The callback is moved out before it runs, because it may start another advertisement
        // that stores a new one here. The log line comes first for the same reason: `placement_`
        // may change too.
        RewardedDone done = std::exchange(rewardedDone_, nullptr);
        korvel::Log::Info("Rewarded advertisement '", placement_, watchedToTheEnd ? "' watched" : "' closed early");
        if (done) done(watchedToTheEnd);
    } else {
        InterstitialClosed closed = std::exchange(interstitialClosed_, nullptr);
        if (closed) closed();
    }
}

int SimulatedAdProvider::WholeSeconds(float seconds) { return static_cast<int>(std::ceil(seconds)); }

}  // namespace dashvale
