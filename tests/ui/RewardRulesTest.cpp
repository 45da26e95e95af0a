/*
 * Checks the rules behind the results screen and the chest game as plain function calls, with no
 * scene loaded. Tables pair inputs with expected results, and random draws are passed in as
 * numbers, so nothing depends on chance. Rules about ownership also read the global save data,
 * which the tests fill in before each call. Items are bare objects made in the fixture's engine
 * and are told apart by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "save/SaveFixture.h"
#include "save/Var.h"
#include "ui/ChestGameScreen.h"
#include "ui/LevelCompleteScreen.h"

namespace dashvale {
namespace {

using Prize = ChestGameScreen::ChestPrizeType;
using Names = std::vector<std::string>;

class RewardRulesTest : public testing::SaveTest {
protected:
    /// Items known by name, as the catalogue's lists hold them.
    std::vector<const InventoryItem*> Items(const Names& names) {
        // Keeps the order of the names, which matters because the rules choose by position. The
        // engine made the objects, so the pointers are for use only while it lives.
        std::vector<const InventoryItem*> items;
        for (const std::string& name : names) items.push_back(engine.CreateGameObject(name)->AddComponent<CurrencyInventoryItem>());
        return items;
    }
    // Gives a missing item a name of its own, so "no item" fits in the same table column.
    // Returning std::string makes the comparison with a table's const char* go by text and not by
    // address.
    static std::string NameOf(const InventoryItem* item) { return item ? item->gameObject()->name : "none"; }

    korvel::Engine engine;
};

TEST_F(RewardRulesTest, ThePlacePanelSaysWhoWonAndMakesRoomForTwoDigits) {
    // The shift depends on the number of digits alone: 9 still has none, while 10 and 21 both move
    // by 80.
    const struct {
        int place;
        const char* congrats;
        float shift;
    } cases[] = {{1, "YOU'RE THE BEST!", 0.0f},    {2, "YOU DID YOUR BEST!", 0.0f}, {9, "YOU DID YOUR BEST!", 0.0f},
                 {10, "YOU DID YOUR BEST!", 80.0f}, {21, "YOU DID YOUR BEST!", 80.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelCompleteScreen::CongratsText(c.place), c.congrats) << "place " << c.place;
        EXPECT_FLOAT_EQ(LevelCompleteScreen::PlaceShift(c.place), c.shift) << "place " << c.place;
    }
}

TEST_F(RewardRulesTest, TheExperienceBarFillsTowardsTheGoalAndStopsAtBothEnds) {
    // The fraction is progress over goal, held between 0 and 1: 50 of 200 gives 0.25, 130 of 100
    // gives 1 and -10 gives 0.
    const struct {
        float progress;
        int goal;
        float fraction;
    } cases[] = {{0.0f, 100, 0.0f}, {20.0f, 100, 0.2f}, {99.5f, 100, 0.995f}, {100.0f, 100, 1.0f},
                 {130.0f, 100, 1.0f}, {-10.0f, 100, 0.0f}, {50.0f, 200, 0.25f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(LevelCompleteScreen::RewardProgressFraction(c.progress, c.goal), c.fraction)
            << c.progress << " of " << c.goal;
    }
}

TEST_F(RewardRulesTest, APayoutWaitsLongerForMoreIconsUpToForty) {
    // The expected times are 1.5 s plus 0.02 s an icon, with the count held between 0 and 40. So
    // 20 icons give 1.5 + 0.4 = 1.9, and 1000 give the same 2.3 as 40.
    const struct {
        int count;
        float seconds;
    } cases[] = {{-5, 1.5f}, {0, 1.5f}, {20, 1.9f}, {40, 2.3f}, {1000, 2.3f}};
    for (const auto& c : cases) EXPECT_NEAR(LevelCompleteScreen::PayoutSeconds(c.count), c.seconds, 1e-5f) << c.count;
}

TEST_F(RewardRulesTest, TheNextRewardIsTheFirstItemOwnedInNoWay) {
    const std::vector<const InventoryItem*> track = Items({"Bathtub", "Pirate", "Rocket Board"});
    // An item in any of the three lists is passed over, and the first one left in track order is
    // next. In the third row Bathtub is owned as a vehicle and Pirate as a rider, which leaves
    // Rocket Board.
    const struct {
        Names pending, vehicles, riders;
        const char* next;
    } cases[] = {
        {{}, {"Skateboard"}, {"Stickman"}, "Bathtub"},
        {{"Bathtub"}, {"Skateboard"}, {"Stickman"}, "Pirate"},  // earned but not claimed: never offered twice
        {{}, {"Skateboard", "Bathtub"}, {"Pirate"}, "Rocket Board"},
        {{"Rocket Board"}, {"Bathtub"}, {"Pirate"}, "none"},
    };
    for (const auto& c : cases) {
        // The save data is global, so all three lists are set for each row. A name left over from
        // the row before would hide an item.
        Var::gameSaveData.unlockedAdSkins = c.pending;
        Var::gameSaveData.unlockedVehicles = c.vehicles;
        Var::gameSaveData.unlockedCharSkins = c.riders;
        EXPECT_EQ(NameOf(LevelCompleteScreen::NextRewardCandidate(track)), c.next);
    }
}

TEST_F(RewardRulesTest, TheMainPrizeComesOnlyInThePhaseItMayAndSurelyWithThatPhasesLastKey) {
    using Odds = ChestGameScreen::PrizeOdds;
    const Odds firstTry{true, false, false, false}, secondTry{false, true, false, false};
    const Odds neither{false, false, false, false};
    // Takes the odds by value, so the shared firstTry, secondTry and neither stay unchanged for
    // the other rows.
    const auto afterOneAd = [](Odds odds) {
        odds.firstAdWatched = true;
        return odds;
    };
    const auto afterTwoAds = [](Odds odds) {
        odds.firstAdWatched = odds.secondAdWatched = true;
        return odds;
    };
    // Where the prize may come, a draw below 0.5 brings it, so 0.49 wins and 0.5 does not, and the
    // last key brings it whatever the draw. Where it may not, even a draw of 0 with the last key
    // brings nothing. After two ads it may come although neither earlier phase allowed it.
    const struct {
        const char* phase;
        Odds odds;
        float r;
        bool last;
        bool comes;
    } cases[] = {
        {"first keys, may come: an even draw", firstTry, 0.49f, false, true},
        {"first keys, may come: an odd draw", firstTry, 0.5f, false, false},
        {"first keys, may come: the last key", firstTry, 0.99f, true, true},
        {"first keys of a first game", secondTry, 0.0f, true, false},
        {"second keys of a first game: a draw", afterOneAd(secondTry), 0.2f, false, true},
        {"second keys of a first game: the last key", afterOneAd(secondTry), 0.9f, true, true},
        {"second keys, may not come", afterOneAd(neither), 0.0f, true, false},
        {"third keys: a draw", afterTwoAds(neither), 0.3f, false, true},
        {"third keys: an odd draw", afterTwoAds(neither), 0.7f, false, false},
        {"third keys: the last key", afterTwoAds(neither), 0.99f, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChestGameScreen::MainPrizeComesNow(c.odds, c.r, c.last), c.comes) << c.phase;
    }
}

TEST_F(RewardRulesTest, OrdinaryChestsGiveCoinsWhileAnyAreLeftAndThenTheMainPrize) {
    // Coins are taken even when the skin stands first in the list, and only one entry goes at a
    // time. An empty list still pays out coins and stays empty.
    const struct {
        std::vector<Prize> prizes;
        Prize taken;
        std::vector<Prize> left;
    } cases[] = {
        {{Prize::Skin, Prize::Currency, Prize::Currency}, Prize::Currency, {Prize::Skin, Prize::Currency}},
        {{Prize::Skin}, Prize::Skin, {}},  // nothing came earlier: the last chest is the main prize
        {{Prize::BigCurrency}, Prize::BigCurrency, {}},
        {{}, Prize::Currency, {}},
    };
    for (const auto& c : cases) {
        // The call removes the prize it hands out from the list it is given, so it works on a copy
        // of the constant row.
        std::vector<Prize> prizes = c.prizes;
        EXPECT_EQ(ChestGameScreen::TakeOrdinaryPrize(prizes), c.taken);
        EXPECT_EQ(prizes, c.left);
    }
}

TEST_F(RewardRulesTest, EachChestGameOffersTheNextPrizeThePlayerDoesNotOwn) {
    const std::vector<const InventoryItem*> prizes = Items({"Ninja", "Bear", "Robot"});
    // The games played count round the items not yet owned. With three left, game 4 lands on 4 mod
    // 3 = 1, Bear. Once Ninja is owned only Bear and Robot remain, so game 1 gives Robot. A count
    // of -1 wraps back to the last item, and with everything owned there is none.
    const struct {
        int gamesPlayed;
        Names owned;
        const char* offered;
    } cases[] = {
        {0, {"Stickman"}, "Ninja"},      {1, {"Stickman"}, "Bear"},      {4, {"Stickman"}, "Bear"},
        {1, {"Stickman", "Ninja"}, "Robot"},  {-1, {}, "Robot"},  // a damaged counter still picks an item
        {0, {"Ninja", "Bear", "Robot"}, "none"},
    };
    for (const auto& c : cases) {
        Var::gameSaveData.unlockedCharSkins = c.owned;
        EXPECT_EQ(NameOf(ChestGameScreen::WinnableItem(prizes, c.gamesPlayed)), c.offered) << c.gamesPlayed << " games";
    }
}

TEST_F(RewardRulesTest, CoinPrizesGrowWithTheCoinBonus) {
    // Each step of the second argument adds a tenth: 75 x 1.3 = 97.5 and 20 x 1.1 = 22.
    EXPECT_FLOAT_EQ(ChestGameScreen::ChestCoins(75, 3), 97.5f);
    EXPECT_FLOAT_EQ(ChestGameScreen::ChestCoins(20, 1), 22.0f);
    EXPECT_DOUBLE_EQ(ChestGameScreen::BigPurseCoins(500, 1.0f), 1000.0);
    // The big purse is the base plus the base times the bonus: 500 + 500 x 1.2 = 1100. A tolerance
    // is needed because 1.2f has no exact binary value, unlike the 1.0f above.
    EXPECT_NEAR(ChestGameScreen::BigPurseCoins(500, 1.2f), 1100.0, 1e-3);
}

}  // namespace
}  // namespace dashvale
