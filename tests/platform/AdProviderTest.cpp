/*
 * Checks two advertisement providers through what a caller can see: return values, callbacks and
 * presenter calls. One provider answers on the spot. The other runs a countdown that moves only
 * when the fixture's Run feeds it frames through Advance, so no test waits in real time. Reward
 * callbacks append to one shared list and the presenter appends to another, which lets a test
 * compare order and number of calls in a single expectation.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "korvel/core/Log.h"
#include "platform/AdPresenter.h"
#include "platform/AdProvider.h"
#include "platform/SimulatedAdProvider.h"

namespace dashvale {
namespace {

TEST(InstantAdProviderTest, GrantsEveryRewardAtOnceAndShowsNoInterstitial) {
    InstantAdProvider ads;
    EXPECT_TRUE(ads.IsRewardedAvailable("ad_rewarded_speed_upgrade"));
    // Stays empty until the callback runs, which tells "not called" apart from "called with
    // false".
    std::optional<bool> watched;
    ads.ShowRewarded("ad_rewarded_speed_upgrade", [&](bool w) { watched = w; });
    EXPECT_EQ(watched, std::optional<bool>(true));
    int closed = 0;
    EXPECT_FALSE(ads.ShowInterstitial("ad_interstitial_shop_open", [&] { ++closed; }));
    EXPECT_EQ(closed, 0);
}

/// Records what the advertisement would have drawn.
class RecordingPresenter final : public AdPresenter {
public:
    void Open(Kind, std::string_view placement, int secondsLeft) override {
        // One string per call, so a missing, repeated or misplaced call changes the recorded list.
        events.push_back("open " + std::string(placement) + " " + std::to_string(secondsLeft));
    }
    void Countdown(int secondsLeft) override { events.push_back(std::to_string(secondsLeft)); }
    void Close() override { events.push_back("close"); }
    std::vector<std::string> events;
};

class SimulatedAdProviderTest : public ::testing::Test {
protected:
    SimulatedAdProviderTest() { ads.SetPresenter(&presenter); }

    void Run(float seconds, float frame = 0.125f) {  // exact in binary, so the sums are too
        // Rounds up to whole frames: Run(0.3f) makes three steps and advances 0.375 s. The small
        // margin keeps rounding in `seconds` from adding one more step.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) ads.Advance(frame);
    }

    korvel::LogCapture log;
    // Declared before the provider that holds its address, so it is destroyed after it.
    RecordingPresenter presenter;
    SimulatedAdProvider ads;
    std::vector<bool> rewards;
};

TEST_F(SimulatedAdProviderTest, ARewardIsGrantedOnlyWhenTheCountdownCompletes) {
    ads.ShowRewarded("ad_rewarded_shop_get_item", [this](bool w) { rewards.push_back(w); });
    EXPECT_FALSE(ads.IsRewardedAvailable("ad_rewarded_shop_get_item")) << "one advertisement at a time";
    // With a 5 s advertisement this is 39 frames, or 4.875 s: just short of the end. The next Run
    // carries it past.
    Run(SimulatedAdProvider::REWARDED_SECONDS - 0.2f);
    EXPECT_TRUE(rewards.empty());
    Run(0.3f);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_FALSE(ads.IsShowing());
    // The opening call already carries the first number, so the countdown reports start at 4, and
    // the end is told by "close" instead of a 0.
    EXPECT_EQ(presenter.events,
              (std::vector<std::string>{"open ad_rewarded_shop_get_item 5", "4", "3", "2", "1", "close"}));
    Run(10.0f);
    EXPECT_EQ(rewards.size(), 1u) << "the callback runs once";
}

TEST_F(SimulatedAdProviderTest, ClosingEarlyGrantsNothing) {
    ads.ShowRewarded("ad_rewarded_chest_game_keys", [this](bool w) { rewards.push_back(w); });
    Run(SimulatedAdProvider::REWARDED_SECONDS - 0.5f);
    ads.Close();
    EXPECT_EQ(rewards, std::vector<bool>{false});
    Run(1.0f);
    // Nothing is showing any more, so this second Close must not call the callback again.
    ads.Close();
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_TRUE(ads.IsRewardedAvailable("ad_rewarded_chest_game_keys"));
}

TEST_F(SimulatedAdProviderTest, ASecondRewardedRequestWhileOneShowsIsAnsweredNotWatched) {
    ads.ShowRewarded("first", [this](bool w) { rewards.push_back(w); });
    ads.ShowRewarded("second", [this](bool w) { rewards.push_back(w); });
    // The second request gets its false inside the call, before the first has finished, hence
    // false ahead of true in the final list.
    EXPECT_EQ(rewards, std::vector<bool>{false});
    Run(SimulatedAdProvider::REWARDED_SECONDS);
    EXPECT_EQ(rewards, (std::vector<bool>{false, true}));
}

TEST_F(SimulatedAdProviderTest, AnInterstitialReportsItsCloseOnceWhicheverWayItEnds) {
    // Both passes use the same provider, so the first ending must also leave it ready to show
    // again.
    for (bool closedByButton : {false, true}) {
        SCOPED_TRACE(closedByButton ? "close button" : "countdown");
        int closed = 0;
        ASSERT_TRUE(ads.ShowInterstitial("ad_interstitial_level_completed", [&closed] { ++closed; }));
        // The refused request must not run its callback. Adding 100 makes such a call stand out
        // from a close that is merely reported twice.
        EXPECT_FALSE(ads.ShowInterstitial("ad_interstitial_shop_open", [&closed] { closed += 100; }));
        if (closedByButton) {
            Run(1.0f);
            EXPECT_EQ(closed, 0);
            ads.Close();
        } else {
            Run(SimulatedAdProvider::INTERSTITIAL_SECONDS);
        }
        EXPECT_EQ(closed, 1);
        Run(5.0f);
        ads.Close();
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(SimulatedAdProviderTest, TheCallbackMayAskForTheNextAdvertisement) {
    ads.ShowRewarded("first", [this](bool w) {
        rewards.push_back(w);
        // Asked from inside the first callback, so the provider must already count the first
        // advertisement as over. Otherwise this request would be answered with false at once and
        // the list would hold two entries.
        ads.ShowRewarded("second", [this](bool again) { rewards.push_back(again); });
    });
    Run(SimulatedAdProvider::REWARDED_SECONDS);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_TRUE(ads.IsShowing());
    Run(SimulatedAdProvider::REWARDED_SECONDS);
    EXPECT_EQ(rewards, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace dashvale
