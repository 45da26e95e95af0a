/*
 * Plays the chest game by pressing the scene's buttons and reads the outcome from the screen and
 * the save. Each test sets up the save, and the tuning where it matters, before entering, because
 * the main prize is already settled once the game has been entered. Keys are then spent three at a
 * time, with an offer of more when they run out. When a chest brings up the prize panel, the panel
 * has to be claimed before play goes on.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "content/rewards/RewardCatalogue.h"
#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "ui/ChestButton.h"
#include "ui/RewardSceneFixture.h"

namespace dashvale {
namespace {

/// The chest game played through in the real game scene, after a race finished with three keys.
class ChestGameSceneTest : public testing::RewardSceneTest {
protected:
    static bool Holds(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    int OpenedChests() {
        const auto& chests = Chests().chestButtons;
        return static_cast<int>(std::count_if(chests.begin(), chests.end(), [](const auto& chest) { return chest->opened; }));
    }
    korvel::Button* ChestButtonAt(std::size_t index) { return Chests().chestButtons[index]->GetComponent<korvel::Button>(); }
    /// Taps the first closed chest and waits until its content shows; true when it brought up the main prize.
    bool OpenNextChest() {
        ChestGameScreen& chests = Chests();
        for (std::size_t i = 0; i < chests.chestButtons.size(); ++i) {
            if (chests.chestButtons[i]->opened) continue;
            Press(ChestButtonAt(i), "chest " + std::to_string(i));
            // The prize panel is read only after this wait; read too early, a winning chest would
            // pass for an ordinary one.
            RunFor(1.2);
            return Shown(chests.bigReward.Get());
        }
        // Records the failure without ending the test; the false that follows reads as "no prize"
        // to the caller.
        ADD_FAILURE() << "no chest left to open";
        return false;
    }
    // A failed ASSERT leaves only this helper, so the calling test runs on with the failure
    // recorded.
    void ClaimMainPrize() {
        ChestGameScreen& chests = Chests();
        ASSERT_TRUE(Press(chests.claimButton.Get(), "the prize claim"));
        // The panel must be gone before the next chest is tapped, since OpenNextChest takes a
        // visible panel as a win.
        ASSERT_TRUE(RunUntil([&] { return !Shown(chests.bigReward.Get()); }, "the prize panel to close"));
    }
};

TEST_F(ChestGameSceneTest, TheFirstGameKeepsTheMainPrizeForTheKeysOfTheFirstAdvertisement) {
    Var::gameSaveData.chestGameFirstPlay = true;
    Var::gameSaveData.chestGamesPlayed = 0;
    EnterChestGame();
    ChestGameScreen& chests = Chests();
    ASSERT_NE(chests.skinToWin, nullptr);
    const std::string prize = chests.skinToWin->gameObject()->name;
    EXPECT_EQ(prize, The::resources->chestGamePrizes.front()->gameObject()->name);
    EXPECT_EQ(chests.bestRewardPreview->sprite, chests.skinToWin->previewImage);
    // The game counts as played on entering, before a chest is opened.
    EXPECT_EQ(Var::gameSaveData.chestGamesPlayed, 1);

    for (int key = 0; key < 3; ++key) EXPECT_FALSE(OpenNextChest()) << "chest " << key + 1 << " of the first keys";
    EXPECT_FALSE(Holds(Var::gameSaveData.unlockedCharSkins, prize));
    ASSERT_TRUE(Press(chests.moreKeysButton.Get(), "the more-keys offer"));
    EXPECT_EQ(chests.keyCount, 3);

    int opened = 0;
    bool won = false;
    // Stops at the win, which may come with the fourth, fifth or sixth chest of the game.
    while (!won && opened < 3) {
        won = OpenNextChest();
        ++opened;
    }
    EXPECT_TRUE(won) << "the last key of the first advertisement brings it at the latest";
    // The header belongs to a skin and the currency display to coins; the test with all prizes
    // owned expects the reverse.
    EXPECT_TRUE(Shown(chests.bigRewardHeader.Get()));
    EXPECT_FALSE(Shown(chests.bigRewardCurrency.Get()));
    EXPECT_FALSE(Var::gameSaveData.chestGameFirstPlay) << "won with the first advertisement's keys";
    EXPECT_TRUE(Holds(Var::gameSaveData.unlockedCharSkins, prize));
    EXPECT_EQ(Var::gameSaveData.currentCharSkinName, prize) << "the prize is worn at once";
    ClaimMainPrize();
}

TEST_F(ChestGameSceneTest, MoreKeysAreOfferedTwiceAtMostAndTheLastPhaseSurelyHoldsTheMainPrize) {
    // With both chances at zero, the six chests of the first two sets of keys cannot hold the
    // prize.
    tuning.config.chestRewardChanceFirstTry = 0.0f;
    tuning.config.chestRewardChanceSecondTry = 0.0f;
    Var::gameSaveData.chestGameFirstPlay = false;
    EnterChestGame();
    ChestGameScreen& chests = Chests();
    int offers = 0;
    int mainPrizeChest = 0;
    // Each pass looks at the screen and takes one step: claim an open prize, accept more keys,
    // open a chest, or wait a little. The prize panel comes first because it has to be closed
    // before anything else goes on.
    while (!Usable(chests.continueButton.Get())) {
        if (Shown(chests.bigReward.Get())) {
            ClaimMainPrize();
        } else if (Usable(chests.moreKeysButton.Get())) {
            ++offers;
            // Tried only at the first offer, when exactly three chests are open and no key is
            // left.
            if (offers == 1) {
                // Out of keys: an opened chest ignores the tap, a closed one resists and stays shut.
                Press(ChestButtonAt(0), "an opened chest");
                std::size_t closed = 0;
                while (chests.chestButtons[closed]->opened) ++closed;
                Press(ChestButtonAt(closed), "a closed chest without a key");
                // Gives a wrongly accepted tap time to open the chest before the flag is read.
                RunFor(0.5);
                EXPECT_FALSE(chests.chestButtons[closed]->opened);
                EXPECT_EQ(OpenedChests(), 3);
                EXPECT_EQ(chests.keyCount, 0);
            }
            ASSERT_TRUE(Press(chests.moreKeysButton.Get(), "the more-keys offer"));
        } else if (chests.canOpenChests && chests.keyCount > 0) {
            // The count is taken after the chest has opened, so it is the winning chest's place in
            // the order, starting at 1. Only the first win is kept.
            if (OpenNextChest() && mainPrizeChest == 0) mainPrizeChest = OpenedChests();
        } else {
            RunFor(0.1);
        }
        ASSERT_LE(OpenedChests(), 9);
        // Together with the limit on chests this ends a loop in which the continue button would
        // never become usable.
        ASSERT_LE(offers, 3) << "keys offered past the grid";
    }
    EXPECT_EQ(offers, 2);
    EXPECT_TRUE(chests.secondAdWatched);
    EXPECT_EQ(OpenedChests(), 9);
    // Two sets of three keys open six chests without the prize, so the seventh is the earliest
    // that can hold it.
    EXPECT_GE(mainPrizeChest, 7) << "neither chance lets it come before the third keys";
    EXPECT_LE(mainPrizeChest, 9);
    EXPECT_FALSE(Shown(chests.moreKeysButton.Get()));
    ASSERT_TRUE(Press(chests.continueButton.Get(), "continue"));
    EXPECT_TRUE(NextRaceLoads());
}

TEST_F(ChestGameSceneTest, WhenEveryPrizeIsOwnedTheMainPrizeIsABigPurseOfCoins) {
    tuning.config.chestRewardChanceFirstTry = 1.0f;  // the first keys may bring it
    Var::gameSaveData.chestGameFirstPlay = false;
    // Owning each chest prize leaves no skin to win, so skinToWin must be null after entering. The
    // names have to be in the save before that.
    for (const std::string& name : content::RewardCatalogue::ChestPrizeNames()) Var::gameSaveData.unlockedCharSkins.push_back(name);
    // A copy, so that the comparison at the end shows whether claiming changed the list.
    const std::vector<std::string> riders = Var::gameSaveData.unlockedCharSkins;
    EnterChestGame();
    ChestGameScreen& chests = Chests();
    EXPECT_EQ(chests.skinToWin, nullptr);
    EXPECT_EQ(chests.bestRewardPreview->sprite, The::resources->templates.coinPounch->previewImage);
    bool won = false;
    for (int key = 0; key < 3 && !won; ++key) won = OpenNextChest();
    ASSERT_TRUE(won) << "the first keys' last chest brings it at the latest";
    EXPECT_TRUE(Shown(chests.bigRewardCurrency.Get()));
    EXPECT_FALSE(Shown(chests.bigRewardHeader.Get()));
    EXPECT_DOUBLE_EQ(chests.coinsWonAmount, 1000.0) << "500 and the coin bonus of level 1";
    EXPECT_EQ(chests.bigRewardCurrencyText->text, "1.0K");
    // Read after the winning chest but before the claim, so anything earlier chests paid stays out
    // of the difference.
    const double coins = Var::gameSaveData.GetCurrency(CurrencyType::Coins);
    ClaimMainPrize();
    EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins) - coins, 1000.0);
    EXPECT_EQ(Var::gameSaveData.unlockedCharSkins, riders) << "no skin is won";
}

}  // namespace
}  // namespace dashvale
