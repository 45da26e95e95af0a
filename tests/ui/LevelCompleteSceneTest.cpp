/*
 * Plays races to their end in the real game scene and checks what the results screen pays, offers
 * and leads on to. A test prepares the save, opens the game, finishes the race in a given place
 * and then takes the screen through its phases in order: gems, experience, and the claim or the
 * continue button that loads the next race. Save values that the game reads at its start have to
 * be set before it is opened. Payments are checked as differences in the saved balance.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/RewardSceneFixture.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {
namespace {

using Names = std::vector<std::string>;

/// The results screen played through in the real game scene.
class LevelCompleteSceneTest : public testing::RewardSceneTest {
protected:
    static double Gems() { return Var::gameSaveData.GetCurrency(CurrencyType::Gems); }
    static double Coins() { return Var::gameSaveData.GetCurrency(CurrencyType::Coins); }
    static bool Holds(const Names& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The tests call this after OpenGame and keep the name as a copy, so it can still be compared
    // once the next race has replaced the scene. The list must not be empty.
    std::string FirstRewardItem() const { return The::resources->rewardItems.front()->gameObject()->name; }
};

TEST_F(LevelCompleteSceneTest, ThePlacePaysItsGemsAndTheAdvertisementFortyMore) {
    // Place 3 takes the offer: 10 gems of its own and 40 for the advertisement make 50. Place 11
    // covers two edge cases: its suffix is "th" although it ends in 1, and its two digits shift
    // the content by 80.
    const struct {
        int place;
        bool takeDouble;
        double gems;
        const char* suffix;
        float shift;
    } cases[] = {{1, false, 20.0, "st", 0.0f}, {2, false, 15.0, "nd", 0.0f}, {3, true, 50.0, "rd", 0.0f},
                 {4, false, 9.0, "th", 0.0f},  {11, false, 2.0, "th", 80.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        OpenGame();
        const double before = Gems();
        FinishRace(c.place);
        LevelCompleteScreen& results = Results();
        EXPECT_EQ(results.placeNumberText->text, std::to_string(c.place));
        EXPECT_EQ(results.placeSuffixText->text, c.suffix);
        EXPECT_FLOAT_EQ(results.finishContentHolder->anchoredPosition().x, c.shift);
        PassGemPhase(c.takeDouble);
        EXPECT_DOUBLE_EQ(Gems() - before, c.gems);
        EXPECT_FALSE(Shown(results.doubleButton.Get())) << "the offer goes with the gem phase";
    }
}

TEST_F(LevelCompleteSceneTest, ExperienceReachingTheGoalEarnsTheNextRewardItemAndJustUnderKeepsTheRest) {
    // Second place brings 20 experience towards a goal of 100. From 70 that makes 90, which is
    // kept; 80 reaches the goal exactly; 90 would make 110, and the 10 left over are dropped, not
    // carried on.
    const struct {
        int experience;
        bool earned;
        int experienceAfter;
        const char* bar;
    } cases[] = {{80, true, 0, "100%"}, {90, true, 0, "100%"}, {70, false, 90, "90%"}, {0, false, 20, "20%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("experience " + std::to_string(c.experience));
        Var::gameSaveData.experience = c.experience;
        Var::gameSaveData.xpLevel = 0;
        // An item earned in an earlier case would no longer be the next reward, so the list is
        // emptied along with the level.
        Var::gameSaveData.unlockedAdSkins.clear();
        OpenGame();
        const std::string reward = FirstRewardItem();
        FinishRace(2);
        PassGemPhase(false);
        WaitForExperience();
        LevelCompleteScreen& results = Results();
        EXPECT_EQ(Var::gameSaveData.experience, c.experienceAfter);
        EXPECT_EQ(Holds(Var::gameSaveData.unlockedAdSkins, reward), c.earned);
        EXPECT_EQ(Var::gameSaveData.xpLevel, c.earned ? 1 : 0);
        EXPECT_EQ(results.rewardProgressText->text, c.bar);
        EXPECT_EQ(Usable(results.getRewardButton.Get()), c.earned) << "the claim is offered once the goal is reached";
        EXPECT_EQ(Usable(results.continueButton.Get()), !c.earned);
        EXPECT_EQ(results.rewardObject->gameObject()->name, reward) << "the model shows the next item";
    }
}

TEST_F(LevelCompleteSceneTest, ClaimingTheEarnedItemPutsItOnThePlayerAndGoesOnToTheNextRace) {
    Var::gameSaveData.experience = 80;
    OpenGame();
    const std::string reward = FirstRewardItem();
    const std::string before = Var::gameSaveData.currentSkinName;
    // The wait below looks for any change of the skin's name, which could not be seen if the
    // player already wore the reward.
    ASSERT_NE(before, reward);
    FinishRace(1);
    PassGemPhase(false);
    WaitForExperience();
    ASSERT_TRUE(Press(Results().getRewardButton.Get(), "the claim"));
    ASSERT_TRUE(RunUntil([&] { return Var::gameSaveData.currentSkinName != before; }, "the skin change"));
    EXPECT_EQ(Var::gameSaveData.currentSkinName, reward);
    // Earning the item lists it under unlockedAdSkins, as the test before this one checks;
    // claiming it must also add it to the vehicles the player owns.
    EXPECT_TRUE(Holds(Var::gameSaveData.unlockedVehicles, reward));
    ASSERT_TRUE(The::player->vehicleSkin);
    EXPECT_EQ(The::player->vehicleSkin->gameObject()->name, reward) << "the player wears it at once";
    EXPECT_TRUE(NextRaceLoads());
    EXPECT_EQ(Var::gameSaveData.currentSkinName, reward) << "the choice is saved for the next race";
}

TEST_F(LevelCompleteSceneTest, WithEveryRewardItemOwnedTheGoalOffersAGemPurseThatDecliningLoses) {
    const struct {
        bool claim;
        double purseGems;
    } cases[] = {{true, 100.0}, {false, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claim ? "claimed" : "declined");
        Var::gameSaveData.experience = 90;
        Var::gameSaveData.xpLevel = 0;
        OpenGame();
        // Has to stand between opening the game, where the catalogue is at hand, and finishing the
        // race, where the screen picks its reward. With every item owned only the purse is left.
        for (const auto& item : The::resources->rewardItems) Var::gameSaveData.unlockedAdSkins.push_back(item->gameObject()->name);
        FinishRace(1);
        PassGemPhase(false);
        WaitForExperience();
        LevelCompleteScreen& results = Results();
        EXPECT_EQ(results.rewardType, LevelCompleteScreen::RewardType::Currency);
        EXPECT_EQ(results.currencyText->text, "+100");
        EXPECT_EQ(Var::gameSaveData.xpLevel, 0) << "no item, no level";
        EXPECT_EQ(Var::gameSaveData.experience, 0);
        // Taken after the gem phase, so the gems for the place are already in the balance and the
        // difference is the purse alone.
        const double before = Gems();
        if (c.claim) {
            ASSERT_TRUE(Press(results.getRewardButton.Get(), "the purse"));
        } else {
            // Nothing is pressed before this: the warning replaces the decline text by itself
            // after a while, and only then is the way out used.
            ASSERT_TRUE(RunUntil([&] { return Shown(results.loseRewardText.Get()); }, "the warning"));
            EXPECT_FALSE(Shown(results.declineRewardText.Get()));
            ASSERT_TRUE(Press(results.rewardNoThanksButton.Get(), "the way out"));
        }
        ASSERT_TRUE(NextRaceLoads());
        EXPECT_DOUBLE_EQ(Gems() - before, c.purseGems);
    }
}

TEST_F(LevelCompleteSceneTest, ABonusLevelPaysItsCoinsWithTheBaseAndFiveTimesThatForTheAdvertisement) {
    // The base is 1000, and 37.5 collected coins pay 37, which makes 1037. The advertisement pays
    // five times the unrounded sum, 5 * 1037.5 = 5187.5, cut to 5187. Rounding before multiplying
    // would give 5185.
    const struct {
        bool takeAd;
        double coins;
    } cases[] = {{false, 1037.0}, {true, 1037.0 + 5187.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.takeAd ? "advertisement" : "no advertisement");
        bonusLevel = true;
        OpenGame();
        // The race is run by hand here instead of through FinishRace, because the coins have to be
        // put on the player between the start and the finish line.
        The::gameLogic->StartGame();
        RunFor(0.3);
        The::player->coins = 37.5f;  // fractions are dropped from what is paid
        const double before = Coins();
        The::player->SetRacePosition(1, true);
        The::player->CrossFinishline();
        LevelCompleteScreen& results = Results();
        ASSERT_TRUE(results.isBonusLevel);
        EXPECT_EQ(results.bonusCurrencyText->text, "1.0K");
        EXPECT_EQ(results.bonusAdRewardText->text, "5.2K");
        if (c.takeAd) {
            ASSERT_TRUE(Press(results.bonusLevelAdButton.Get(), "the bonus offer"));
        } else {
            ASSERT_TRUE(Press(results.bonusNoThanksButton.Get(), "the way out of the bonus offer"));
        }
        // The balance is read only once the next phase has begun, when both the base and the
        // advertisement's coins must have been paid.
        ASSERT_TRUE(RunUntil([&] { return results.xpSequenceShown; }, "the experience phase"));
        EXPECT_DOUBLE_EQ(Coins() - before, c.coins);
    }
}

TEST_F(LevelCompleteSceneTest, ThePracticeRacePaysNothingAndGoesStraightOn) {
    pack = Var::LevelPack();  // a fresh player: the first race is the practice race
    OpenGame();
    const double gems = Gems();
    FinishRace(1);
    LevelCompleteScreen& results = Results();
    ASSERT_TRUE(results.showPracticeContent);
    ASSERT_TRUE(Press(results.continueButton.Get(), "the practice race's continue"));
    // The experience phase must be skipped altogether, not just pay nothing: continue is pressed
    // with no gem phase before it.
    EXPECT_FALSE(results.rewardProgressShown);
    EXPECT_TRUE(NextRaceLoads());
    EXPECT_DOUBLE_EQ(Gems(), gems);
    EXPECT_EQ(Var::gameSaveData.experience, 0);
}

TEST_F(LevelCompleteSceneTest, ThreeKeysOpenTheChestGameInsteadOfTheNextRace) {
    const struct {
        int keys;
        bool chestGame;
    } cases[] = {{3, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys) + " keys");
        Var::gameSaveData.keyCount = c.keys;
        OpenGame();
        FinishRace(2);
        PassGemPhase(false);
        WaitForExperience();
        // Kept only to compare addresses, never to be read through: with two keys the next race
        // replaces the scene and this object with it.
        const GameLogic* race = The::gameLogic.Get();
        ASSERT_TRUE(Press(Results().continueButton.Get(), "continue"));
        // Long enough for either outcome, the chest game opening or the next race loading, so that
        // the case with two keys really shows no chest game.
        RunFor(2.0);
        EXPECT_EQ(Chests().IsOpen(), c.chestGame);
        EXPECT_EQ(The::gameLogic.Get() == race, c.chestGame) << "the chest game holds the scene";
        if (c.chestGame) {
            EXPECT_EQ(Var::gameSaveData.keyCount, 0) << "the keys are spent on the game";
            EXPECT_FALSE(Results().IsOpen());
        }
        if (c.chestGame) Var::gameSaveData.keyCount = 0;
    }
}

}  // namespace
}  // namespace dashvale
