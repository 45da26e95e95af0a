#pragma once

#include <string_view>

namespace dashvale {

/// Draws the simulated full-screen advertisement. The provider keeps the time; the presenter only shows
/// what it is told and reports the close button through `SimulatedAdProvider::Close`.
class AdPresenter {
public:
    enum class Kind { Rewarded = 0, Interstitial = 1 };

    virtual ~AdPresenter() = default;
    virtual void Open(Kind kind, std::string_view placement, int secondsLeft) = 0;
    /// Called whenever the whole seconds left change.
    virtual void Countdown(int secondsLeft) = 0;
    virtual void Close() = 0;
};

}  // namespace dashvale
