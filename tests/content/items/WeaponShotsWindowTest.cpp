// The sword ring and a grab and throw in the real game scene, drawn in a real window (run under Xvfb): the
// frames are written as PNG files for a person to look at, and checked for what only a drawn scene shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "content/GameSceneFixture.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/MeleeRing.h"
#include "items/Weapon.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Camera.h"
#include "korvel/render/PoseSmoothing.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/ScreenshotCapture.h"
#include "korvel/render/SharedWindow.h"
#include "platform/EngineSystems.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"
#include "vehicles/CharSkin.h"

namespace dashvale {
namespace {

using korvel::testing::SharedWindow;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// Where the frames go: $DASHVALE_SHOT_DIR, else the folder the test runs in.
std::filesystem::path ShotFolder() {
    const char* folder = std::getenv("DASHVALE_SHOT_DIR");
    std::filesystem::path path = folder && *folder ? folder : ".";
    std::filesystem::create_directories(path);
    return path;
}

class WeaponShotsTest : public testing::GameSceneTest {
protected:
    static void SetUpTestSuite() { SharedWindow::Open(kWidth, kHeight, "weapon shots"); }
    static void TearDownTestSuite() { SharedWindow::Close(); }

    void SetUp() override {
        if (!SharedWindow::device) GTEST_SKIP() << "no window (run under xvfb-run)";
        GameSceneTest::SetUp();
        systems = std::make_unique<EngineSystems>(engine, EngineSystemOptions{true, {}});
        smoothing = std::make_unique<korvel::PoseSmoothing>(engine);
        renderer = std::make_unique<korvel::RenderSystem>(engine, SharedWindow::device);
        ASSERT_TRUE(renderer->hasGraphics());
        // A level past the tutorials: a full field of opponents on the grid.
        WriteFile(GameFile(), R"({"saveVersion": "0.3", "freshInstall": false,
            "showedRateUs": true,
            "levelPack": {"overallLevel": 6, "basicLevel": 3, "allTutorialsFinished": true, "tutorialLevel": 3}})");
        engine.scenes().LoadScene("Game");
        Frames(3);
        ASSERT_TRUE(The::gameLogic);
        The::gameLogic->StartGame();
        Frames(90);
        rival = RacingOpponent();
        ASSERT_NE(rival, nullptr);
    }

    void TearDown() override {
        if (!SharedWindow::device) return;
        renderer.reset();
        smoothing.reset();
        systems.reset();
        GameSceneTest::TearDown();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            SharedWindow::device->PollEvents();
            SharedWindow::device->BeginFrame();
            engine.Frame(1.0 / 60.0);
            SharedWindow::device->Present();
        }
    }

    /// Draws one more frame, keeps what it drew and writes it to `name`.png.
    void Shot(const std::string& name) {
        SharedWindow::device->PollEvents();
        SharedWindow::device->BeginFrame();
        engine.Frame(1.0 / 60.0);
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
        SharedWindow::device->Present();
        const std::filesystem::path path = ShotFolder() / (name + ".png");
        ASSERT_TRUE(korvel::WritePng(path.string(), width, height, pixels.data()));
        std::printf("Wrote %s\n", path.c_str());
        int distinct = 0;
        for (std::size_t i = 1; i < pixels.size() && distinct < 64; i += 97) {
            if (pixels[i].r != pixels[0].r || pixels[i].g != pixels[0].g || pixels[i].b != pixels[0].b) ++distinct;
        }
        EXPECT_GE(distinct, 64) << name << " is a blank frame";
    }

    /// Which pixel a point of the world is drawn at; none when it is off the screen or behind the camera.
    std::optional<std::size_t> PixelOf(const korvel::Vector3& world) const {
        const korvel::Camera* camera = renderer->mainCamera();
        if (!camera) return std::nullopt;
        const korvel::Vector3 at = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(at.x), y = height - 1 - static_cast<int>(at.y);
        if (at.z <= 0.0f || x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }

    Opponent* RacingOpponent() const {
        Opponent* found = nullptr;
        for (const korvel::Ref<Opponent>& ref : The::raceLogic->opponents) {
            Opponent* opponent = ref.Get();
            if (opponent && opponent->gameObject()->activeInHierarchy() && opponent->driving && !opponent->dead &&
                opponent->physicsMode == Pawn::PhysicsMode::HalfPipe) {
                found = opponent;
            }
        }
        return found;
    }

    /// Keeps the opponent at `across`, `ahead` of the player on its stretch of track and at its speed.
    void HoldAt(float across, float ahead, int frames) {
        for (int i = 0; i < frames && !rival->dead; ++i) {
            Place(across, ahead);
            Frames(1);
        }
    }
    void Place(float across, float ahead) {
        const Player& player = *The::player;
        rival->previousPathNode = player.previousPathNode;
        rival->nextPathNode = player.nextPathNode;
        rival->FindNearbyTrackPieces();
        const float side = player.position.x > 0.0f ? -1.0f : 1.0f;
        rival->position = player.position + korvel::Vector3(side * across, 0.0f, ahead);
        rival->velocity = player.velocity;
    }

    std::unique_ptr<EngineSystems> systems;
    std::unique_ptr<korvel::PoseSmoothing> smoothing;
    std::unique_ptr<korvel::RenderSystem> renderer;
    Opponent* rival = nullptr;
    std::vector<korvel::Color32> pixels;
    int width = 0;
    int height = 0;
};

TEST_F(WeaponShotsTest, TheSwordRingSpinsAroundThePawnAndKnocksOutAnOpponent) {
    Player& player = *The::player;
    player.SetWeapon(The::resources->weapons.meleeRing.Get());
    const korvel::Ref<MeleeRing> ring = RefCast<MeleeRing>(korvel::Ref<PowerUp>(player.powerUp));
    ASSERT_TRUE(ring);
    Frames(4);
    Shot("ring-appearing");
    HoldAt(9.0f, 6.0f, 30);
    Shot("ring-around-the-pawn");
    // Drawn again without the blades, the frame differs where each blade was: the swords are on the screen.
    std::vector<korvel::Vector3> blades;
    for (const korvel::Ref<Weapon>& held : ring->weapons) {
        blades.push_back(held->transform()->TransformPoint(korvel::Vector3(0.0f, 0.0f, 0.8f)));
        held->graphicsHolder->gameObject()->SetActive(false);
    }
    std::vector<korvel::Color32> withSwords = pixels;
    renderer->Render();
    ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
    int shown = 0;
    for (const korvel::Vector3& blade : blades) {
        const std::optional<std::size_t> at = PixelOf(blade);
        if (!at) continue;
        const korvel::Color32 with = withSwords[*at], without = pixels[*at];
        if (std::max({std::abs(with.r - without.r), std::abs(with.g - without.g), std::abs(with.b - without.b)}) > 12) ++shown;
    }
    EXPECT_GE(shown, 4) << "of " << blades.size() << " blades";
    for (const korvel::Ref<Weapon>& held : ring->weapons) held->graphicsHolder->gameObject()->SetActive(true);
    const std::size_t armed = ring->weapons.size();
    HoldAt(3.0f, 1.0f, 10);
    EXPECT_TRUE(rival->dead);
    EXPECT_LT(ring->weapons.size(), armed);
    Shot("ring-hits-an-opponent");
    Frames(8);
    Shot("ring-after-the-hit");
}

TEST_F(WeaponShotsTest, ThePlayerGrabsAnOpponentHoldsItUpAndThrowsIt) {
    Player& player = *The::player;
    for (int i = 0; i < 30 && !player.grabThrowing; ++i) {
        Place(0.0f, 1.5f);
        Frames(1);
    }
    ASSERT_TRUE(player.grabThrowing) << "the touch started a grab";
    Frames(24);  // the wind-up and half the hold
    const CharSkin* held = rival->charSkins.empty() ? nullptr : rival->charSkins.front().Get();
    ASSERT_NE(held, nullptr);
    Shot("grab-hold");
    EXPECT_TRUE(PixelOf(held->transform()->position())) << "the held rider is in view";
    Frames(28);  // past the throw
    Shot("grab-throw");
    Frames(12);
    Shot("grab-thrown-away");
}

}  // namespace
}  // namespace dashvale
