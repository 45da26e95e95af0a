/*
 * Drives the shop with scripted pointer taps and checks three things against each other: what the
 * player wears, what the wallet holds and what the save names. A test first opens the game on a
 * prepared save, then enters the shop from the main menu, taps cells or tabs found by name or
 * category, and leaves again through the Back button. The helpers assert the game state at each
 * change of screen, so the steps have to run in that order. Skins and currency are read from the
 * live globals, and one test also reads the save file.
 */
#include <algorithm>
#include <string>

#include "catalogue/ResourceManager.h"
#include "content/GameSceneFixture.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/input/Input.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "racers/Player.h"
#include "services/GameSound.h"
#include "shop/MainMenuShopEntries.h"
#include "shop/ShopItem.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTab.h"
#include "shop/ShopTabButton.h"
#include "ui/GameUI.h"
#include "ui/MainMenu.h"
#include "vehicles/CharSkin.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {
namespace {

using State = GameLogic::GameState;

/// The shop in the real game scene, built by the game's own scene builder, worked through the pointer as a
/// player works it: the pawn at the start line wears what is chosen, the wallet pays, the save keeps it.
class ShopSceneTest : public testing::GameSceneTest {
protected:
    static constexpr const char* kRider = "Robot";  ///< a rider the catalogue sells for coins
    static constexpr const char* kOtherRider = "Ninja";
    // The vehicle test looks at this one without buying it, so it has to differ from the vehicle
    // equipped at the start; otherwise going back to the old one would prove nothing.
    static constexpr const char* kVehicle = "Kart";

    /// A player past the practice races, with exactly the rider's price in coins.
    void OpenGameWithCoinsFor(const char* item) {
        Var::GameSaveData& save = Var::gameSaveData;
        save.levelPack.tutorialLevel = 3;
        save.levelPack.allTutorialsFinished = true;
        save.levelPack.overallLevel = 3;
        save.showedRateUs = true;  // so that the main menu stays open at level 3
        save.Save();
        // Clearing the flag makes the scene's start-up read the save written just above, even when
        // an earlier test in the same process has already initialised the game.
        GameInitializer::initialized = false;
        engine.scenes().LoadScene("Game");
        Run(3);
        ASSERT_TRUE(The::gameLogic);
        ASSERT_EQ(The::gameLogic->CurrentGameState(), State::MainMenu);
        // The wallet is replaced in memory once the scene is up and is not saved here. It holds a
        // single Coins entry equal to the price, so buying the item must leave exactly 0, and a 0
        // found later in the file must have been written after this point.
        price = CharSkin::GetCharSkin(item)->price;
        Var::gameSaveData.currency = {Var::Currency(CurrencyType::Coins, price)};
        Run(30);
    }
    /// Presses and releases on the middle of a UI element and lets one frame take it in.
    void Tap(const korvel::Component& element) {
        korvel::Canvas& canvas = *The::gameUI->canvas;
        // The layout is brought up to date before the rectangle is read, so the tap lands where
        // the element is now. The centre is in canvas units and has to be converted to screen
        // units for the pointer.
        canvas.Layout();
        script.Tap(canvas.CanvasToScreen(element.GetComponent<korvel::RectTransform>()->rect().center()),
                   korvel::ScriptedInput::Now());
        Run(2);
    }
    ShopScreen& Shop() { return *MenuScreen::FindMenuScreen<ShopScreen>(); }
    // Searches the current tab only, so the right tab must be open first. ASSERT macros need a
    // void function, so a miss is recorded with ADD_FAILURE and the first cell is returned to keep
    // the reference valid; this needs a tab with at least one cell.
    ShopItem& Cell(const std::string& name) {
        for (const korvel::Ref<ShopItem>& item : Shop().currentTab->generatedItems) {
            if (item->skin.name == name) return *item;
        }
        ADD_FAILURE() << name << " has no cell in the current tab";
        return *Shop().currentTab->generatedItems.front();
    }
    korvel::Button& TabFace(ShopCategory category) {
        for (const korvel::Ref<ShopTabButton>& button : Shop().shopTabButtons) {
            if (button->category != category) continue;
            // A tab button has two faces, one for the open tab and one for the others. The tap
            // must go to the one that is showing, and which one that is changes as tabs are
            // switched.
            korvel::GameObject* face =
                button->activeContent->activeSelf() ? button->activeContent.Get() : button->inactiveContent.Get();
            return *face->GetComponent<korvel::Button>();
        }
        ADD_FAILURE() << "no tab button for category " << static_cast<int>(category);
        return *Shop().GetComponentInChildren<korvel::Button>();
    }
    korvel::Button& Named(const korvel::Component& under, const std::string& name) {
        for (korvel::Button* button : under.GetComponentsInChildren<korvel::Button>()) {
            if (button->gameObject()->name == name) return *button;
        }
        ADD_FAILURE() << "no button " << name;
        return *under.GetComponentInChildren<korvel::Button>();
    }
    /// The click of the menus is being heard.
    bool ClickPlaying() const {
        // The click sound holds a list of clips, so a playing source counts when its clip is any
        // one of them.
        const auto& clicks = The::resources->sounds.click->clipList;
        for (const GameSound* sound : engine.FindObjectsOfType<GameSound>()) {
            const korvel::AudioSource* source = sound->source.Get();
            if (source && source->isPlaying() && std::find(clicks.begin(), clicks.end(), source->clip) != clicks.end()) {
                return true;
            }
        }
        return false;
    }
    // The name of the worn skin's game object is compared directly with the skin names kept in the
    // save and in the shop cells.
    static std::string WornRider() { return The::player->charSkins.front()->gameObject()->name; }
    static std::string WornVehicle() { return The::player->vehicleSkin->gameObject()->name; }
    void EnterShop() {
        const MainMenu& menu = *MenuScreen::FindMenuScreen<MainMenu>();
        const korvel::Button* shopButton = menu.GetComponent<MainMenuShopEntries>()->shopButton.Get();
        ASSERT_TRUE(shopButton && shopButton->gameObject()->activeInHierarchy()) << "the menu shows the shop button";
        Tap(*shopButton);
        // The state is checked only after these 90 frames, which give the change from menu to shop
        // time to finish.
        Run(90);
        ASSERT_EQ(The::gameLogic->CurrentGameState(), State::Shop);
    }
    void LeaveShop() {
        Tap(Named(Shop(), "Back"));
        Run(30);
        ASSERT_EQ(The::gameLogic->CurrentGameState(), State::MainMenu);
    }

    korvel::RenderSystem renderer{engine, nullptr};
    // Nothing is sent to a sound device, yet sources still report whether they are playing, which
    // is what ClickPlaying reads.
    korvel::AudioSystem audio{engine, korvel::AudioOptions{korvel::AudioOutput::None, {}}};
    korvel::Input input{engine};
    // Declared after the input it is built on, because members are constructed in the order they
    // are declared.
    korvel::ScriptedInput script{input};
    double price = 0.0;
};

TEST_F(ShopSceneTest, ARiderChosenIsWornAndOneBoughtWithTheWholeBalanceStaysOn) {
    input.SetScreenSize(540, 960);
    OpenGameWithCoinsFor(kRider);
    const std::string startRider = Var::gameSaveData.currentCharSkinName;
    ASSERT_EQ(WornRider(), startRider);
    EnterShop();
    ASSERT_EQ(Shop().currentTab->categoryType, ShopCategory::CharSkin);
    EXPECT_EQ(The::camera->currentOrientation, Shop().currentTab->cameraOrientation)
        << "the camera frames the player from the tab's framing";

    Tap(Cell(kRider));
    EXPECT_EQ(WornRider(), kRider) << "a chosen rider is shown on the player";
    // The cell is looked up by name again for each step, so no reference has to outlive the
    // purchase.
    Tap(*Cell(kRider).buyButton);
    EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), 0.0);
    EXPECT_EQ(Var::gameSaveData.currentCharSkinName, kRider);
    EXPECT_EQ(Cell(kRider).currentGraphicsType, ShopItem::GraphicsType::Equipped);
    // Reading the file back shows that the purchase itself was saved: the test makes no save of
    // its own after the scene has loaded.
    const nlohmann::ordered_json file = ReadJson(GameFile());
    EXPECT_EQ(file["currentCharSkinName"], kRider);
    EXPECT_DOUBLE_EQ(file["currency"][0]["amount"].get<double>(), 0.0);

    // The wallet is empty by now, so this rider can only be tried on. The save still names the
    // bought one, which is the one that must return on leaving.
    Tap(Cell(kOtherRider));
    EXPECT_EQ(WornRider(), kOtherRider);
    LeaveShop();
    EXPECT_EQ(WornRider(), kRider) << "leaving puts the equipped rider back, not the one only looked at";
}

TEST_F(ShopSceneTest, AVehicleLookedAtButNotBoughtGoesBackWhenTheShopCloses) {
    input.SetScreenSize(540, 960);
    OpenGameWithCoinsFor(kRider);
    const std::string equipped = Var::gameSaveData.currentSkinName;
    ASSERT_EQ(WornVehicle(), equipped);
    EnterShop();
    // The open tab is tapped first, while no click should be sounding. The check relies on any
    // click from the tap that opened the shop having ended during the frames run in EnterShop.
    Tap(TabFace(ShopCategory::CharSkin));
    EXPECT_FALSE(ClickPlaying()) << "the tab already shown takes no press";
    Tap(TabFace(ShopCategory::Vehicle));
    // Checked right after the tap, before the 60 frames that let the tab change finish, because a
    // short click could be over by then.
    EXPECT_TRUE(ClickPlaying());
    Run(60);
    ASSERT_EQ(Shop().currentTab->categoryType, ShopCategory::Vehicle);
    EXPECT_EQ(The::camera->currentOrientation, Shop().currentTab->cameraOrientation);
    Tap(Cell(kVehicle));
    EXPECT_EQ(WornVehicle(), kVehicle);
    EXPECT_EQ(WornRider(), Var::gameSaveData.currentCharSkinName) << "the equipped rider rides the vehicle shown";
    LeaveShop();
    EXPECT_EQ(WornVehicle(), equipped);
    EXPECT_EQ(Var::gameSaveData.currentSkinName, equipped);
}

}  // namespace
}  // namespace dashvale
