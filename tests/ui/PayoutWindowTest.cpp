// The payout drawn in a real window (run under Xvfb), over the real game scene's main menu: the flying gems
// show between the play button and the counter while they fly. With DASHVALE_SHOT_DIR set, the frames
// looked at are kept there as PNG files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/BootScenes.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/input/Input.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/ScreenshotCapture.h"
#include "korvel/render/SharedWindow.h"
#include "korvel/ui/Button.h"
#include "save/Var.h"
#include "startup/GameInitializer.h"
#include "ui/CurrencyUI.h"
#include "ui/GameUI.h"
#include "ui/MainMenu.h"

namespace dashvale::testing {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class PayoutWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { korvel::testing::SharedWindow::Open(kWidth, kHeight, "payout tests"); }
    static void TearDownTestSuite() { korvel::testing::SharedWindow::Close(); }
    void SetUp() override {
        if (!korvel::testing::SharedWindow::device) GTEST_SKIP() << "no window (run under xvfb-run)";
        std::string pattern = (std::filesystem::temp_directory_path() / "dashvale-payout-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Var::SetDataFolder(folder);
        Var::gameSaveData = Var::GameSaveData();
        // A player past the practice race, whose main menu shows the counter.
        std::ofstream(folder / "SaveData.json")
            << R"({"saveVersion": "0.3", "freshInstall": false, "showedRateUs": true, "levelPack": {"tutorialLevel": 1}})";
        GameInitializer::initialized = false;
        engine = std::make_unique<korvel::Engine>();
        input = std::make_unique<korvel::Input>(*engine);
        input->SetScreenSize(kWidth, kHeight);
        renderer = std::make_unique<korvel::RenderSystem>(*engine, korvel::testing::SharedWindow::device);
        ASSERT_TRUE(renderer->hasGraphics());
        RegisterScenes(*engine);
        engine->scenes().LoadScene("Game");
        for (int frame = 0; frame < 150; ++frame) Frame();
        ASSERT_TRUE(The::gameLogic);
        ASSERT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
    }
    void TearDown() override {
        renderer.reset();
        input.reset();
        engine.reset();
        GameInitializer::initialized = false;
        Var::SetDataFolder({});
        Var::gameSaveData = Var::GameSaveData();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    void Frame() { engine->Frame(1.0 / 60.0); }
    /// Deep blue pixels, as the gems' lower facets are and nothing of the menu below the counter is.
    int GemPixels(const char* keepAs) {
        std::vector<korvel::Color32> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(pixels, w, h));
        if (const char* dir = std::getenv("DASHVALE_SHOT_DIR")) {
            korvel::WritePng((std::filesystem::path(dir) / keepAs).string(), w, h, pixels.data());
        }
        int count = 0;
        // Below the counter's band at the top, above the play button.
        for (int y = 120; y < h - 330 && y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const korvel::Color32& p = pixels[static_cast<std::size_t>(y * w + x)];
                count += (p.b > 170 && p.r < 90 && p.g < 170) ? 1 : 0;
            }
        }
        return count;
    }

    std::filesystem::path folder;
    std::unique_ptr<korvel::Engine> engine;
    std::unique_ptr<korvel::Input> input;
    std::unique_ptr<korvel::RenderSystem> renderer;
};

TEST_F(PayoutWindowTest, FlyingGemsShowOnTheWayToTheCounterAndAreGoneOnceLanded) {
    CurrencyUI& counter = *The::gameUI->currency;
    const int before = GemPixels("payout-before.png");
    counter.PlayCurrencyAnimation(CurrencyType::Gems, 100, *The::gameUI->mainMenu->startButton->transform(), false,
                                  0.0f, true);
    for (int frame = 0; frame < 50; ++frame) Frame();
    const int flying = GemPixels("payout-in-flight.png");
    EXPECT_GT(flying, before + 400) << "gems in the air: " << flying << " blue pixels against " << before;
    for (int frame = 0; frame < 240; ++frame) Frame();
    EXPECT_LT(GemPixels("payout-after.png"), before + 100) << "every gem has landed";
    EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems), 100.0);
}

}  // namespace
}  // namespace dashvale::testing
