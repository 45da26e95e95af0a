/*
 * Plays the rating screen in the game scene with a fake browser, and checks the store address on
 * its own. The save decides whether the screen may open at all: opening it marks the save, so a
 * test that needs it again writes the unasked save back, loads it and reloads the scene. Stars are
 * pressed first, since they bring up both the rate button and the way out. Rate() must be called
 * again after a reload, because it finds the new scene's screen and fits it with the fake browser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "platform/BuildSettings.h"
#include "platform/OsServices.h"
#include "ui/MainMenu.h"
#include "ui/MenuSceneFixture.h"
#include "ui/RateUsScreen.h"
#include "ui/Star.h"
#include "ui/StarController.h"

namespace dashvale::testing {
namespace {

/// A player at level 2 who has not been asked yet; the browser is a list of the addresses it was handed.
class RateUsScreenTest : public MenuSceneTest {
protected:
    // Has no showedRateUs entry, which the game writes when the screen opens. Loading this text
    // therefore makes the player one who may still be asked.
    static constexpr const char* kNotAsked =
        R"({"saveVersion": "0.3", "levelPack": {"overallLevel": 1, "tutorialLevel": 1}, "freshInstall": false})";

    void SetUp() override {
        MenuSceneTest::SetUp();
        StartGame(kNotAsked);
    }
    /// The screen of the scene running now, with the fake browser.
    RateUsScreen& Rate() {
        RateUsScreen& screen = Screen<RateUsScreen>();
        // The address is copied into a string of its own, as a string_view does not keep its text
        // alive. Returning true tells the screen that the page was opened.
        screen.openURL = [this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        };
        return screen;
    }
    // Opens the screen without the main menu's offer, which also lets a test show that a direct
    // request is refused once the player has been asked. The second of game time lets the stars
    // grow to full size.
    void OpenRateUs() {
        MenuScreen::Open(&Rate(), true);
        RunSeconds(1.0);
    }
    // Stars are numbered from 1 as the player counts them, while the row is indexed from 0: number
    // 3 is stars[2]. Zero is not a valid number, as the index would wrap round to a huge value.
    const Star& StarNumber(int number) {
        const StarController& row = *Rate().GetComponentInChildren<StarController>();
        return *row.stars[static_cast<std::size_t>(number - 1)];
    }
    void Reload() {
        engine.scenes().LoadScene(kGameScene);
        RunSeconds(0.5);
    }

    std::vector<std::string> opened;
};

TEST_F(RateUsScreenTest, OpensOnceInTheGamesLifeHoweverThePlayerLeavesIt) {
    enum class Leave { NoThanks, Rate, SceneReload };
    for (const Leave leave : {Leave::NoThanks, Leave::Rate, Leave::SceneReload}) {
        // Each round marks the save as asked, so both the file and the loaded data are put back
        // before the next way of leaving is tried.
        WriteFile(GameFile(), kNotAsked);
        Var::gameSaveData.Load();
        ASSERT_TRUE(Var::ShouldShowRateUs());
        Reload();
        RunSeconds(1.0);
        ASSERT_TRUE(Rate().open) << "the main menu's first opening at level 1 hands over to it";
        EXPECT_EQ(ReadJson(GameFile())["showedRateUs"], true) << "written as it opens";
        EXPECT_FALSE(The::gameUI->currency->gameObject()->activeSelf());
        switch (leave) {
            case Leave::NoThanks:
                Click(StarNumber(2));
                // The way out only fades in some time after the first star, so it cannot be
                // pressed straight away.
                RunSeconds(3.5);
                Click(*Rate().noThanksButton);
                break;
            case Leave::Rate:
                Click(StarNumber(4));
                Click(*Rate().rateUsButton);
                RunSeconds(RateUsScreen::THANK_YOU_SECONDS + 0.5);
                break;
            case Leave::SceneReload: break;
        }
        // A reload leaves the screen standing open, so there is no closing to check. The reload
        // below is itself the way out, and the mark written at opening must hold regardless.
        if (leave != Leave::SceneReload) {
            RunSeconds(0.5);
            EXPECT_FALSE(Rate().gameObject()->activeSelf());
            EXPECT_TRUE(Screen<MainMenu>().open) << "back to the main menu";
        }
        Reload();
        EXPECT_FALSE(Var::ShouldShowRateUs());
        EXPECT_FALSE(Rate().open) << "the main menu does not offer it again";
        OpenRateUs();
        EXPECT_FALSE(Rate().open) << "never a second time";
    }
}

TEST_F(RateUsScreenTest, ARatingAboveTheThresholdOpensTheStorePage) {
    // The rating has to be strictly above the threshold: 4 over 3 opens the page, 3 over 3 does
    // not. A threshold of 0 lets even one star through, and 5 keeps every rating away from the
    // store.
    const struct {
        int stars;
        int threshold;  ///< rate_us_stars
        bool opens;
    } cases[] = {{1, 0, true}, {5, 0, true}, {3, 3, false}, {4, 3, true}, {5, 5, false}};
    const std::string page = RateUsScreen::StorePageAddress(BuildSettings::StoreAddress(),
                                                            OsServices::ApplicationIdentifier());
    // An empty address is what a missing store or identifier gives, and comparing against it would
    // say nothing about the page.
    ASSERT_FALSE(page.empty());
    for (const auto& c : cases) {
        WriteFile(GameFile(), kNotAsked);
        Var::gameSaveData.Load();
        Reload();
        tuning.config.rate_us_stars = c.threshold;
        opened.clear();
        OpenRateUs();
        Click(StarNumber(c.stars));
        ASSERT_TRUE(Rate().rateUsButton->gameObject()->activeSelf()) << "a star shows the rate button";
        Click(*Rate().rateUsButton);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{page} : std::vector<std::string>{})
            << c.stars << " stars over " << c.threshold;
        EXPECT_FALSE(Rate().rateUsButton->interactable) << "one rating only";
        RunSeconds(RateUsScreen::THANK_YOU_SECONDS + 0.3);
        EXPECT_TRUE(Screen<MainMenu>().open);
    }
}

TEST_F(RateUsScreenTest, StarsFillUpToThePressedOneAndNoThanksFadesInAfterTheFirst) {
    OpenRateUs();
    RateUsScreen& screen = Rate();
    for (const auto& holder : screen.stars) EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 1.0f) << "grown in";
    EXPECT_FALSE(screen.rateUsButton->gameObject()->activeSelf());
    EXPECT_FALSE(screen.noThanksButton->interactable);
    EXPECT_EQ(screen.noThanksButton->alpha, 0.0f);

    const StarController& row = *screen.GetComponentInChildren<StarController>();
    Click(StarNumber(3));
    // With star 3 pressed, the two before it are full, the third has the pressed look and the two
    // after it are empty.
    const std::vector<korvel::SpritePtr> expected = {row.fullStar, row.fullStar, row.pressedStar, row.emptyStar,
                                                     row.emptyStar};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(row.stars[i]->myImage->sprite, expected[i]) << i;
    // Despite its name this holds the star's number counted from 1, not its place in the array,
    // which is 2 here.
    EXPECT_EQ(row.lastStarIndex, 3);
    EXPECT_EQ(screen.starCount, 3);
    // The button takes presses from the first star on, while still invisible. Its alpha is 0 after
    // 1.5 s and 1 after 3 s.
    EXPECT_TRUE(screen.noThanksButton->interactable);
    RunSeconds(1.5);
    EXPECT_EQ(screen.noThanksButton->alpha, 0.0f) << "still waiting";
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(screen.noThanksButton->alpha, 1.0f);

    Click(StarNumber(1));  // a change of mind
    EXPECT_EQ(row.stars[0]->myImage->sprite, row.pressedStar);
    EXPECT_EQ(row.stars[1]->myImage->sprite, row.emptyStar);
    EXPECT_EQ(screen.starCount, 1);
}

TEST(RateUsStorePage, TheAddressKeepsTheIdentifierInsideItsQuery) {
    // Characters with a meaning in a URL are percent-encoded, so "x&y" becomes "x%26y" and cannot
    // start a second parameter, while "_", "-" and "~" stay as they are. A slash ending the store
    // address is not doubled, and if either part is empty so is the result.
    const struct {
        const char* store;
        const char* id;
        const char* page;
    } cases[] = {
        {"https://play.google.com", "com.dashvale.game", "https://play.google.com/store/apps/details?id=com.dashvale.game"},
        {"https://store.example/", "a_b-c~d", "https://store.example/store/apps/details?id=a_b-c~d"},
        {"https://play.google.com", "x&y=1 z/#", "https://play.google.com/store/apps/details?id=x%26y%3D1%20z%2F%23"},
        {"", "com.dashvale.game", ""},
        {"https://play.google.com", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RateUsScreen::StorePageAddress(c.store, c.id), c.page) << c.id;
}

}  // namespace
}  // namespace dashvale::testing
