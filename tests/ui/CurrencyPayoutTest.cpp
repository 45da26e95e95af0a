/*
 * Plays currency payouts on the interface and checks what flies, what is credited, what reaches
 * the save file and what the counter shows. Pay starts a payout at the play button; Watch then
 * steps frames, collecting each new icon and the largest scale of the coin text, and Flying and
 * the balance helpers read the outcome. The tests that pay several amounts on one interface reset
 * the balance, the collected icons and the globals they rely on before each payout. The last two
 * tests add a camera and check how a world point lands on the canvas.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Camera.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiBuilder.h"
#include "ui/MenuCatalogueFixture.h"
#include "ui/WorldToCanvasRect.h"
#include "vehicles/GameCamera.h"

namespace dashvale::testing {
namespace {

/// A payout from the main menu's play button into the counter, watched frame by frame.
class CurrencyPayoutTest : public MenuCatalogueTest {
protected:
    // The fixed false says that the source already lies on the canvas; the world payout test below
    // passes true there for a point seen through the camera.
    void Pay(CurrencyType type, int value, bool saveValue = true) {
        gameUI->currency->PlayCurrencyAnimation(type, value, *menu().startButton->transform(), false, 0.0f, saveValue);
    }
    /// Runs `seconds` a frame at a time, counting the flying icons that appear.
    void Watch(double seconds, const char* icon) {
        // Samples after each frame, because a landed icon is gone by the end of the watch and
        // could no longer be found on the canvas.
        for (double t = 0.0; t < seconds; t += kFrame) {
            Run(kFrame);
            korvel::Transform* canvas = gameUI->canvas->transform();
            for (int i = 0; i < canvas->childCount(); ++i) {
                korvel::GameObject* child = canvas->GetChild(i)->gameObject();
                if (child->name != icon) continue;
                bool known = false;
                for (const korvel::Ref<korvel::GameObject>& seen : icons) known = known || seen.Get() == child;
                // The Ref stays in the list after its icon is destroyed and then tests false, so
                // one list gives both the number launched and the number still alive.
                if (!known) icons.emplace_back(child);
            }
            // A pop is back at scale 1 before the watch ends, so its peak has to be caught while
            // it happens.
            const float scale = gameUI->currency->coinsText->transform()->localScale().x;
            largestCoinsScale = std::max(largestCoinsScale, scale);
        }
    }
    // Counts the collected icons that still exist: 40 when the clock stands still, 0 once all have
    // landed.
    int Flying() const {
        int count = 0;
        for (const korvel::Ref<korvel::GameObject>& icon : icons) count += icon ? 1 : 0;
        return count;
    }
    // Reads the file on disk and not the balance in memory, so a match proves that the payout was
    // written. A missing or broken file parses to a discarded value without throwing and gives -1,
    // which no case expects; a save without an entry for this currency gives 0.
    double SavedBalance(CurrencyType type) const {
        std::ifstream file(Var::gameSaveData.GetSavePath());
        const nlohmann::json save = nlohmann::json::parse(file, nullptr, false);
        if (!save.is_object()) return -1.0;
        for (const auto& balance : save["currency"]) {
            if (balance["currencyType"] == static_cast<int>(type)) return balance["amount"].get<double>();
        }
        return 0.0;
    }
    double Balance(CurrencyType type) { return Var::gameSaveData.GetCurrency(type); }

    // Each distinct icon since the last clear, landed ones included. Clear it before a payout that
    // is to be counted.
    std::vector<korvel::Ref<korvel::GameObject>> icons;
    // Only ever grows, across calls of Watch too, so a case that measures a pop sets it back to 0
    // first.
    float largestCoinsScale = 0.0f;
};

// 100 gems become 40 icons worth one gem each and a remainder of 60 that is credited in one go. At
// time scale 0 the 60 still arrive after a second while the icons hang, which shows that the wait
// for the remainder runs on real time and the flight on game time.
TEST_F(CurrencyPayoutTest, ALargePayoutFliesFortyIconsAndAddsTheRestAfterASecondOfRealTime) {
    const struct {
        float timeScale;
        double balanceAtEnd;  ///< at a standstill the icons hang where they burst and never land
        int iconsLeft;
    } cases[] = {{1.0f, 100.0, 0}, {0.0f, 60.0, 40}};
    for (const auto& c : cases) {
        Var::gameSaveData.currency = {Var::Currency(CurrencyType::Gems, 0.0)};
        icons.clear();
        korvel::Time::timeScale = c.timeScale;
        Pay(CurrencyType::Gems, 100);
        // Stops just short of the second: with at most 40 icons landed the balance cannot exceed
        // 40 unless the remainder came early. The next 0.1 s crosses the second, and then the
        // balance is at least 60 however many icons have landed.
        Watch(0.95, "UIGem");
        EXPECT_LE(Balance(CurrencyType::Gems), 40.0) << "only landed icons so far, time scale " << c.timeScale;
        Watch(0.1, "UIGem");
        EXPECT_GE(Balance(CurrencyType::Gems), 60.0) << "the 60 beyond the icons, after 1 s";
        Watch(3.0, "UIGem");
        EXPECT_EQ(icons.size(), 40u) << "time scale " << c.timeScale;
        EXPECT_EQ(Flying(), c.iconsLeft);
        EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gems), c.balanceAtEnd);
        // The test never saves by itself, so the file can only match if the payout did.
        EXPECT_DOUBLE_EQ(SavedBalance(CurrencyType::Gems), c.balanceAtEnd) << "saved as it arrived";
        EXPECT_EQ(gameUI->currency->gemsText->text, c.balanceAtEnd == 100.0 ? "100" : "60");
        // Icons left hanging go before the clock starts again, or they could fly on and pay out
        // during the frames below.
        for (const korvel::Ref<korvel::GameObject>& icon : icons) {
            if (icon) engine.Destroy(icon.Get());
        }
        korvel::Time::timeScale = 1.0f;
        Run(0.1);
    }
}

// The burst sounds once per payout, even for 0 coins. Landings sound once per icon unless the
// cooldown is still running: with 100 s between sounds, ten coins landing within 3 s give a single
// one.
TEST_F(CurrencyPayoutTest, EachLandingPopsTheCounterAndTheLandingSoundKeepsItsCooldown) {
    const struct {
        int value;
        float cooldown;  ///< s between landing sounds
        int bursts, landingSounds;
    } cases[] = {{0, 0.0f, 1, 0}, {10, 0.0f, 1, 10}, {10, 100.0f, 1, 1}};
    for (const auto& c : cases) {
        Var::gameSaveData.currency = {Var::Currency(CurrencyType::Coins, 0.0)};
        resources->sounds.currencyAnimationAudioCooldown = c.cooldown;
        // A static that outlives the case and the test; from zero the first landing may sound at
        // once.
        CurrencyUI::soundCooldown = 0.0f;
        icons.clear();
        largestCoinsScale = 0.0f;
        log.Clear();
        Pay(CurrencyType::Coins, c.value);
        Watch(3.0, "UICoin");
        EXPECT_EQ(static_cast<int>(icons.size()), c.value);
        EXPECT_EQ(SoundsPlayed("currencyExplosion"), c.bursts) << c.value << " coins";
        EXPECT_EQ(SoundsPlayed("currencyCount"), c.landingSounds) << c.value << " coins, cooldown " << c.cooldown;
        EXPECT_DOUBLE_EQ(Balance(CurrencyType::Coins), c.value);
        // Nothing lands in a payout of 0, so there is no pop to measure. With ten landings the
        // upper bound also shows that pops close together do not add up beyond the maximum.
        if (c.value > 0) {
            EXPECT_GT(largestCoinsScale, 1.0f) << "the counter pops as coins land";
            EXPECT_LE(largestCoinsScale, CurrencyUI::POP_MAX_SCALE);
        }
        EXPECT_FLOAT_EQ(gameUI->currency->coinsText->transform()->localScale().x, 1.0f) << "and settles";
    }
}

// With saveValue false the icons are only for show: the 30 coins are in the balance beforehand,
// and crediting them again would end at 60.
TEST_F(CurrencyPayoutTest, APayoutThatIsAlreadyCreditedOnlyShowsTheBalance) {
    Var::gameSaveData.currency = {Var::Currency(CurrencyType::Coins, 30.0)};
    Pay(CurrencyType::Coins, 30, false);
    Watch(3.0, "UICoin");
    EXPECT_EQ(icons.size(), 30u);
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Coins), 30.0);
    EXPECT_EQ(gameUI->currency->coinsText->text, "30");
}

// A visible counter keeps its gem row on or off as it was. A hidden one is brought back by the
// payout with the row off, even though the row was on when the counter was hidden.
TEST_F(CurrencyPayoutTest, TheGemRowStaysAsItWasAndAHiddenCounterComesBackWithoutIt) {
    const struct {
        bool counterShown, gemsShown, gemsAfter;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        gameUI->UnhideCurrency(c.gemsShown);
        if (!c.counterShown) gameUI->HideCurrency(false);
        Pay(CurrencyType::Coins, 1);
        EXPECT_TRUE(gameUI->currency->gameObject()->activeSelf());
        EXPECT_EQ(gameUI->currency->GemsActive(), c.gemsAfter);
        Run(1.5);
    }
}

/// A camera that looks down +z from the origin, registered as the game camera.
class WorldPointTest : public MenuCatalogueTest {
protected:
    // Runs before the interface is built. The base comes first so that its catalogue is kept, and
    // the new object's untouched transform puts the camera at the origin.
    void BuildCatalogue() override {
        MenuCatalogueTest::BuildCatalogue();
        korvel::GameObject* eye = engine.CreateGameObject("GameCamera");
        eye->AddComponent<korvel::Camera>();
        eye->AddComponent<GameCamera>();
    }
};

// Both points lie on the camera's axis, 20 units away. A plain perspective divide would put the
// one behind at the middle of the screen too, so the follower has to be parked at OFF_SCREEN
// instead.
TEST_F(WorldPointTest, AFollowerSitsOverItsWorldPointAndLeavesTheScreenBehindTheCamera) {
    korvel::RectTransform* rect = korvel::UiBuilder::CreateRect(gameUI->canvas->transform(), "Follower",
                                                                korvel::Vector2(0.5f), korvel::Vector2(10.0f));
    auto* follower = rect->gameObject()->AddComponent<WorldToCanvasRect>();
    const korvel::Vector2 middle = gameUI->canvas->size() * 0.5f;
    const struct {
        korvel::Vector3 world;
        bool onScreen;
    } cases[] = {{{0.0f, 0.0f, 20.0f}, true}, {{0.0f, 0.0f, -20.0f}, false}};
    for (const auto& c : cases) {
        follower->SetWorldPosition(c.world);
        Run(kFrame);
        if (c.onScreen) {
            EXPECT_NEAR(rect->anchoredPosition().x, middle.x, 1.0f);
            EXPECT_NEAR(rect->anchoredPosition().y, middle.y, 1.0f);
        } else {
            EXPECT_EQ(rect->anchoredPosition(), korvel::Vector2(WorldToCanvasRect::OFF_SCREEN));
        }
    }
}

TEST_F(WorldPointTest, AWorldPayoutBurstsFromWhereThePointShowsOnTheCanvas) {
    korvel::GameObject* point = engine.CreateGameObject("Chest");
    point->transform()->SetPosition(korvel::Vector3(0.0f, 0.0f, 20.0f));
    gameUI->currency->PlayCurrencyAnimation(CurrencyType::Coins, 1, *point->transform(), true, 0.0f, true);
    const korvel::Vector2 middle = gameUI->canvas->size() * 0.5f;
    korvel::RectTransform* icon = nullptr;
    // Looks for the icon for up to 30 frames, half a second, and stops at the first sight of it,
    // so that its position is still that of the burst and not of the flight to the counter.
    for (int frame = 0; frame < 30 && !icon; ++frame) {
        Run(kFrame);
        if (korvel::Transform* found = gameUI->canvas->transform()->Find("UICoin")) icon = found->GetComponent<korvel::RectTransform>();
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_LE(korvel::math::Distance(icon->anchoredPosition(), middle), 430.0f) << "within the burst of the point";
    EXPECT_LE(icon->transform()->localPosition().z, -80.0f);
}

}  // namespace
}  // namespace dashvale::testing
