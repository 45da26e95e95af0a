#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "content/screens/GameUiLayout.h"
#include "content/shop/ShopCatalogue.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/render/Material.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "save/SaveFixture.h"
#include "shop/ShopItem.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTab.h"
#include "shop/SkinAttentionButton.h"
#include "startup/GameInitializer.h"
#include "ui/GameUI.h"
#include "ui/MenuScreen.h"
#include "ui/UpgradeButton.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkin.h"

namespace dashvale::testing {

/// One catalogue item as a test wants it.
struct CatalogueEntry {
    std::string name;
    bool vehicle = false;
    InventoryItem::CollectionType collection = InventoryItem::CollectionType::Classic;
    InventoryItem::UnlockConditionType condition = InventoryItem::UnlockConditionType::Currency;
    InventoryItem::UnlockType type = InventoryItem::UnlockType::AlwaysUnlocked;
    CurrencyType currency = CurrencyType::Coins;
    int price = 100;
    bool secret = false;
};

/// The game's whole interface over a catalogue of the test's own items, with the race flow beside it, in a
/// headless engine on a 540x960 screen. The shop's grids are built from the catalogue when the interface is,
/// so a test sets the catalogue and the save first and then calls `Build`.
class ShopTest : public SaveTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        SaveTest::SetUp();
        ResetShopStatics();
        Var::gameSaveData.showedRateUs = true;  // the main menu stays open at any level
        GameInitializer::initialized = true;
        input.SetScreenSize(540, 960);
        korvel::GameObject* managers = engine.CreateGameObject("Managers");
        resources = managers->AddComponent<ResourceManager>();
        content::FillShopCatalogue(*resources);
        korvel::GameObject* flow = engine.CreateGameObject("GameLogic");
        flow->AddComponent<GameLogic>()->musicAudioSource = flow->AddComponent<korvel::AudioSource>();
    }

    void TearDown() override {
        GameInitializer::initialized = false;
        korvel::Time::timeScale = 1.0f;
        ResetShopStatics();
        MenuScreen::screens.clear();
        MenuScreen::currentMenu = nullptr;
        MenuScreen::activeScreen = nullptr;
        SaveTest::TearDown();
    }

    static void ResetShopStatics() {
        ShopScreen::currentCurrencyType = CurrencyType::Gems;
        ShopScreen::currentOfferShowCount = 0;
        SkinAttentionButton::Reset();
        UpgradeButton::upgradeAdShowCount = 0;
    }

    /// A catalogue template with one visible part, so that a shop cell has a model to draw.
    template <class Skin>
    Skin* MakeTemplate(const CatalogueEntry& entry) {
        korvel::GameObject* root = engine.CreateTemplate(entry.name);
        auto* skin = root->AddComponent<Skin>();
        skin->collectionType = entry.collection;
        skin->unlockCondition = entry.condition;
        skin->unlockType = entry.type;
        skin->currencyType = entry.currency;
        skin->price = entry.price;
        skin->isSecret = entry.secret;
        korvel::GameObject* part = engine.CreateGameObject("Part", root->transform());
        auto* renderer = part->AddComponent<korvel::MeshRenderer>();
        renderer->sharedMesh = korvel::MeshKit::Box(korvel::Vector3(1.0f));
        renderer->sharedMaterial = korvel::Material::CreateLit(korvel::Color::white());
        return skin;
    }

    void AddItems(const std::vector<CatalogueEntry>& entries) {
        for (const CatalogueEntry& entry : entries) {
            if (entry.vehicle) {
                resources->allSkins.emplace_back(MakeTemplate<PawnSkin>(entry), [](PawnSkin*) {});
            } else {
                resources->allCharSkins.emplace_back(MakeTemplate<CharSkin>(entry), [](CharSkin*) {});
            }
        }
    }
    /// Puts catalogue items on the experience reward track, in this order.
    void AddRewardTrack(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            for (const auto& skin : resources->allCharSkins) {
                if (skin->gameObject()->name == name) resources->rewardItems.push_back(skin);
            }
            for (const auto& skin : resources->allSkins) {
                if (skin->gameObject()->name == name) resources->rewardItems.push_back(skin);
            }
        }
    }

    void Build() {
        gameUI = BuildGameUi(engine);
        Run(0.1);
    }

    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) engine.Frame(kFrame);
    }
    /// Presses and releases on the middle of a UI element, through the real input path.
    void Click(const korvel::Component& element) {
        korvel::Canvas& canvas = *gameUI->canvas;
        canvas.Layout();
        const korvel::Vector2 centre = element.GetComponent<korvel::RectTransform>()->rect().center();
        script.Tap(canvas.CanvasToScreen(centre), korvel::ScriptedInput::Now());
        Run(0.1);
    }

    GameLogic& logic() { return *The::gameLogic; }
    ShopScreen& Shop() { return *MenuScreen::FindMenuScreen<ShopScreen>(); }
    /// Opens the shop as the main menu's button does, and lets its cells appear.
    void OpenShop() {
        logic().CurrentGameState(GameLogic::GameState::Shop);
        Run(1.0);
    }
    ShopTab& Tab(ShopCategory category) {
        for (const korvel::Ref<ShopTab>& tab : Shop().shopTabs) {
            if (tab->categoryType == category) return *tab;
        }
        ADD_FAILURE() << "no tab for category " << static_cast<int>(category);
        return *Shop().shopTabs.front();
    }
    /// The shop cell of that item, or null.
    ShopItem* Cell(const std::string& name) {
        for (const korvel::Ref<ShopTab>& tab : Shop().shopTabs) {
            for (const korvel::Ref<ShopItem>& item : tab->generatedItems) {
                if (item && item->skin.name == name) return item.Get();
            }
        }
        return nullptr;
    }
    static bool Shown(const korvel::Component* part) { return part && part->gameObject()->activeSelf(); }
    static bool Shown(const korvel::Ref<korvel::GameObject>& part) { return part && part->activeSelf(); }

    korvel::Engine engine;
    korvel::Input input{engine};
    korvel::ScriptedInput script{input};
    ResourceManager* resources = nullptr;
    GameUI* gameUI = nullptr;
};

}  // namespace dashvale::testing
