/*
 * Checks that upgrade levels reach the race, both when bought in the main menu and when loaded
 * from a save. Each case writes a complete save file, reloads the game scene from it and then
 * starts the race. The speed test taps the button and follows the purchase through wallet, file
 * and top speed; the boost test skips the menu and compares the push at the start for two saved
 * levels.
 */
#include "catalogue/ResourceManager.h"
#include "content/GameSceneFixture.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/input/Input.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "racers/Player.h"
#include "ui/GameUI.h"
#include "ui/MainMenu.h"
#include "ui/UpgradeButton.h"

namespace dashvale {
namespace {

/// The real game scene on a save past the tutorials, the upgrade buttons tapped through the pointer as a
/// player taps them.
class UpgradeSceneTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        input.SetScreenSize(540, 960);
        // Set before any scene is loaded, so the menu's buttons meet these values from the start.
        tuning.config.adUpgradeHaveCoins = 0.0f;  // the buttons sell for coins here
        tuning.config.adUpgradeNoCoins = 0.0f;
    }
    // The upgrades text is pasted in as the last members of the JSON object, so it must be bare
    // members such as "speedUpgradeLevel": 1, with no braces or trailing comma.
    void OpenGame(const std::string& upgrades, double coins) {
        WriteFile(GameFile(), R"({"saveVersion": "0.3", "freshInstall": false, "showedRateUs": true,
            "levelPack": {"overallLevel": 4, "basicLevel": 2, "allTutorialsFinished": true, "tutorialLevel": 3},
            "currency": [{"currencyType": 0, "amount": )" + std::to_string(coins) + "}], " + upgrades + "}");
        GameInitializer::initialized = false;  // so the scene's start-up reads the save just written
        engine.scenes().LoadScene("Game");
        Run(3);
        ASSERT_TRUE(The::gameLogic);
        ASSERT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
    }
    UpgradeButton& Button(UpgradeType type) {
        for (const korvel::Ref<UpgradeButton>& button : The::gameUI->mainMenu->upgradeButtons) {
            if (button->type == type) return *button;
        }
        ADD_FAILURE() << "no upgrade button of type " << static_cast<int>(type);
        return *The::gameUI->mainMenu->upgradeButtons.front();
    }
    void Tap(const korvel::Component& element) {
        korvel::Canvas& canvas = *The::gameUI->canvas;
        canvas.Layout();
        script.Tap(canvas.CanvasToScreen(element.GetComponent<korvel::RectTransform>()->rect().center()),
                   korvel::ScriptedInput::Now());
        Run(6);
    }

    korvel::RenderSystem renderer{engine, nullptr};
    korvel::Input input{engine};
    korvel::ScriptedInput script{input};
};

TEST_F(UpgradeSceneTest, ATappedSpeedUpgradeIsPaidSavedAndRaisesTheRacesTopSpeed) {
    OpenGame(R"("speedUpgradeLevel": 1)", 250.0);
    UpgradeButton& speed = Button(UpgradeType::Speed);
    ASSERT_TRUE(speed.button->gameObject()->activeInHierarchy()) << "the menu shows the upgrades at this level";
    Tap(*speed.button);
    EXPECT_EQ(Var::gameSaveData.speedUpgradeLevel, 2);
    // Going from level 1 to level 2 costs 200 coins here: 250 in the save less 200 leaves 50.
    EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), 50.0);
    // This matches raw text, so it depends on the save being written with one space after the
    // colon.
    EXPECT_NE(ReadFile(GameFile()).find("\"speedUpgradeLevel\": 2"), std::string::npos);
    The::gameLogic->StartGame();
    Run(5);
    const NorvanGameConfig& config = GameConfigSource::Current();
    EXPECT_FLOAT_EQ(The::player->baseMaxSpeed, config.pawnSpeedBase + Var::GetUpgradeValue(UpgradeType::Speed));
    // The expected speed above uses the same upgrade function as this line, so it would also hold
    // if the upgrade were worth nothing; this check rules that out.
    EXPECT_GT(Var::GetUpgradeValue(UpgradeType::Speed), 0.0f);
}

TEST_F(UpgradeSceneTest, TheStartBoostUpgradePushesThePlayerOffTheLine) {
    const struct {
        int level;
        float push;  ///< extra top speed from the boost, before it decays
    } cases[] = {{1, 0.0f}, {5, 10.0f * 4.0f / (4.0f + 7.0f)}};
    for (const auto& c : cases) {
        OpenGame(R"("startBoostUpgradeLevel": )" + std::to_string(c.level), 0.0);
        The::gameLogic->StartGame();
        // Read straight after the start with no frame run in between, since the boost decays as
        // the race goes on.
        EXPECT_NEAR(The::player->addedTempMaxSpeed, c.push, 1e-4f) << "level " << c.level;
    }
}

}  // namespace
}  // namespace dashvale
