/*
 * Checks when an advertisement button spins and when it can be pressed, against a simulated
 * network that the tests make busy or free. The fixture builds the button hidden under the main
 * menu; a test shows it or asks for a check, runs the engine for a while and compares its state
 * through Waiting() and Ready(). The last test builds buttons of its own to see which platform
 * icon comes up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/screens/ScreenLayouts.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/RectTransform.h"
#include "platform/NorvanSdk.h"
#include "platform/SimulatedAdProvider.h"
#include "ui/MenuCatalogueFixture.h"
#include "ui/WatchAdButton.h"

namespace dashvale::testing {
namespace {

/// An advertisement button on the main menu, with a simulated advertisement network that is busy while one
/// of its advertisements shows.
class WatchAdButtonTest : public MenuCatalogueTest {
protected:
    void SetUp() override {
        MenuCatalogueTest::SetUp();
        sdk = std::make_unique<NorvanSdk>(NorvanSdk::Options{folder, {}, NorvanSdk::Ads::Simulated});
        driver = std::make_unique<NorvanSdkDriver>(engine, *sdk);
        button = screens::BuildWatchAdButton(menu().transform(), "DoubleReward", "x2", "ad_rewarded_double",
                                             korvel::Vector2(0.5f), korvel::Vector2(400.0f, 150.0f));
        // Hidden before the first frame runs, since a shown button looks for an advertisement at
        // once; a test can thus set the state of the network first.
        button->gameObject()->SetActive(false);
        Run(0.1);
    }
    void TearDown() override {
        driver.reset();
        sdk.reset();
        MenuCatalogueTest::TearDown();
    }
    SimulatedAdProvider& ads() { return dynamic_cast<SimulatedAdProvider&>(sdk->ads()); }
    bool Waiting() const {
        return button->checkingForAd && !button->button->interactable && button->loadingHolder->gameObject()->activeSelf() &&
               !button->contentHolder->gameObject()->activeSelf();
    }
    // Stricter than not Waiting(): all four signs must have flipped, so a button caught half way,
    // such as one that spins but can be pressed, satisfies neither.
    bool Ready() const {
        return !button->checkingForAd && button->button->interactable && !button->loadingHolder->gameObject()->activeSelf() &&
               button->contentHolder->gameObject()->activeSelf();
    }

    std::unique_ptr<NorvanSdk> sdk;
    std::unique_ptr<NorvanSdkDriver> driver;
    WatchAdButton* button = nullptr;
};

TEST_F(WatchAdButtonTest, ShownWhileNoAdvertisementIsReadyItSpinsUntilOneIs) {
    ads().ShowRewarded("ad_rewarded_other", [](bool) {});
    button->gameObject()->SetActive(true);
    EXPECT_TRUE(Waiting());
    Run(2.0);
    EXPECT_TRUE(Waiting()) << "as long as the network is busy";
    ads().Close();
    Run(0.1);
    EXPECT_TRUE(Ready());
}

TEST_F(WatchAdButtonTest, ACheckAskedForLaterWaitsItsDelayFirstAndTheButtonThatGoesAwayStopsChecking) {
    button->gameObject()->SetActive(true);
    Run(0.1);
    ASSERT_TRUE(Ready()) << "shown, it looks at once";
    button->CheckAd(false);
    // This half and the 0.6 below add up to 1.1 delays, just past the end. The network is free
    // throughout, so the wait comes from the delay alone.
    Run(button->waitDelay * 0.5);
    EXPECT_TRUE(Waiting()) << "half way through the delay";
    Run(button->waitDelay * 0.6);
    EXPECT_TRUE(Ready());
    button->CheckAd(false);
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->checkingForAd);
}

TEST_F(WatchAdButtonTest, ThePlatformsAdvertisementIconShows) {
    const struct {
        // The Android icon wins when both are set, and the iOS icon shows when it is the only one.
        bool android, ios;
        bool androidShown, iosShown;
    } cases[] = {{true, true, true, false}, {false, true, false, true}};
    for (const auto& c : cases) {
        WatchAdButton* other = screens::BuildWatchAdButton(menu().transform(), "Other", "Go", "ad_rewarded_other",
                                                           korvel::Vector2(0.5f), korvel::Vector2(400.0f, 150.0f));
        korvel::GameObject* androidIcon = other->watchAdAndroid.Get();
        korvel::GameObject* iosIcon = engine.CreateGameObject("WatchAdIOS", other->contentHolder->transform());
        other->watchAdIOS = c.ios ? iosIcon : nullptr;
        other->watchAdAndroid = c.android ? androidIcon : nullptr;
        // Both start hidden, so whichever is active afterwards was switched on by the button.
        androidIcon->SetActive(false);
        iosIcon->SetActive(false);
        Run(0.1);
        EXPECT_EQ(androidIcon->activeSelf(), c.androidShown);
        EXPECT_EQ(iosIcon->activeSelf(), c.iosShown);
    }
}

}  // namespace
}  // namespace dashvale::testing
