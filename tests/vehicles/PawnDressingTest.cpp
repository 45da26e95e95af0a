/*
 * Checks how a player is dressed from the catalogue: which vehicle it wears, who sits in the seats
 * and in what colour, and what happens when the wanted vehicle is missing. The fixture builds a
 * small catalogue by hand and publishes it through the global The::resources, where the dressing
 * code looks it up. SpawnPlayer then creates a player, gives it a graphics holder and runs one
 * step, after which the tests read the vehicle and rider references. The catalogue has to be in
 * place before a player is spawned, so tests that want another catalogue or save change them
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "catalogue/ResourceManager.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/PawnTestContext.h"
#include "vehicles/TeamSkin.h"

namespace dashvale::testing {
namespace {

/// A catalogue of two vehicles (two seats and one seat) and one rider whose shirt takes the team colour.
class PawnDressingTest : public PawnTest {
protected:
    void SetUp() override {
        PawnTest::SetUp();
        resources = engine.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        The::resources = resources;
        // The order matters to the tests: index 0 is the two-seat Skateboard, which is also the
        // last resort for an unknown start vehicle, and index 1 is the one-seat Kart.
        resources->allSkins = {Listed(Vehicle("Skateboard", 2)), Listed(Vehicle("Kart", 1))};
        resources->allCharSkins = {Listed(Rider("Stickman"))};
        resources->teamSkins = {std::make_shared<TeamSkin>(red), std::make_shared<TeamSkin>()};
        BuildChain(3);
    }

    // The catalogue is a component of this test's scene, so the global pointer is cleared before
    // the base class takes the scene down and cannot dangle into the next test.
    void TearDown() override {
        The::resources = nullptr;
        PawnTest::TearDown();
    }

    // Wraps a component in a shared_ptr whose deleter does nothing. The component belongs to its
    // game object, and a normal deleter would destroy it a second time.
    template <class T>
    static std::shared_ptr<T> Listed(T* item) {
        return std::shared_ptr<T>(item, [](T*) {});
    }

    PawnSkin* Vehicle(const char* name, int seats) {
        korvel::GameObject* root = engine.CreateTemplate(name);
        auto* skin = root->AddComponent<PawnSkin>();
        for (int i = 0; i < seats; ++i) {
            korvel::GameObject* seat = engine.CreateGameObject("Seat", root->transform());
            // The second value grows by half per seat: 0.0 for the first, 0.5 for the second.
            skin->charSkinHolders.push_back({seat->transform(), 0.5f * static_cast<float>(i)});
        }
        return skin;
    }

    CharSkin* Rider(const char* name) {
        korvel::GameObject* root = engine.CreateTemplate(name);
        auto* skin = root->AddComponent<CharSkin>();
        auto* rig = root->AddComponent<PawnSkeleton>();
        skin->skeleton = rig;
        auto* shirt = engine.CreateGameObject("Shirt", root->transform())->AddComponent<korvel::MeshRenderer>();
        shirt->sharedMesh = korvel::MeshKit::Box(korvel::Vector3(1.0f));
        shirt->sharedMaterial = plain;
        // Only renderers listed here are meant to take the team colour. The shirt starts out in
        // the plain material, so finding red on it later proves that the dressing recoloured it.
        rig->teamColorRenderers.emplace_back(shirt);
        return skin;
    }

    Player& SpawnPlayer() {
        Player& player = Spawn<Player>();
        // The holder must be set before the step, because the vehicle is expected to hang under it
        // once the step is done.
        player.graphicsHolder = engine.CreateGameObject("Graphics", player.transform())->transform();
        Step();
        return player;
    }

    static korvel::MaterialPtr ShirtOf(const CharSkin& rider) {
        for (auto* renderer : rider.gameObject()->GetComponentsInChildren<korvel::MeshRenderer>(true)) {
            if (renderer->gameObject()->name == "Shirt") return renderer->sharedMaterial;
        }
        // A rider without a shirt gives null, which differs from the red material and so fails the
        // comparison instead of passing unnoticed.
        return nullptr;
    }

    ResourceManager* resources = nullptr;
    korvel::MaterialPtr plain = korvel::Material::CreateLit(korvel::Color::white(), "Plain");
    // SetUp copies this into the first team slot. The copy keeps the same material handle, so a
    // shirt can be compared with red.material directly.
    TeamSkin red{korvel::Material::CreateLit(korvel::Color(1.0f, 0.0f, 0.0f), "Red"), korvel::Color(1.0f, 0.0f, 0.0f)};
};

TEST_F(PawnDressingTest, PlayerWearsTheSavedVehicleWithARiderInEverySeatInTeamColour) {
    Player& player = SpawnPlayer();
    PawnSkin* vehicle = player.vehicleSkin.Get();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->transform()->parent(), player.graphicsHolder.Get());
    EXPECT_EQ(vehicle->pawnOwner.Get(), &player);
    // Two seats but a single rider in the catalogue, so the same entry has to be used for both.
    // The hard assertion also keeps the index into charSkinHolders below within range.
    ASSERT_EQ(player.charSkins.size(), 2u);
    for (std::size_t i = 0; i < player.charSkins.size(); ++i) {
        const CharSkin* rider = player.charSkins[i].Get();
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(rider->transform()->parent(), vehicle->charSkinHolders[i].transform.Get());
        EXPECT_EQ(ShirtOf(*rider), red.material);
    }
}

TEST_F(PawnDressingTest, ChangingTheVehicleReplacesItAndItsRiders) {
    Player& player = SpawnPlayer();
    player.SetSkin(resources->allSkins[1].get());
    // The repeated call with the same vehicle must not leave a second copy behind. The rider count
    // falls from the Skateboard's two to the Kart's one.
    player.SetSkin(resources->allSkins[1].get());
    Step();
    EXPECT_EQ(player.graphicsHolder->GetComponentsInChildren<PawnSkin>(true).size(), 1u);
    EXPECT_EQ(player.graphicsHolder->GetComponentsInChildren<CharSkin>(true).size(), 1u);
    EXPECT_EQ(player.charSkins.size(), 1u);
}

TEST_F(PawnDressingTest, AnUnknownSavedVehicleGivesWayToTheStartVehicleOnce) {
    struct Case {
        const char* startVehicle;
        const char* worn;  ///< the start vehicle, or the catalogue's first when that is unknown too
    };
    // Kart is the second entry, so wearing it shows that the start vehicle was looked up and not
    // just the first entry taken.
    for (const Case& c : {Case{"Kart", "Kart"}, Case{"NoSuchStart", "Skateboard"}}) {
        tuning.config.startVehicle = c.startVehicle;
        Var::gameSaveData.currentSkinName = "NoSuchVehicle";
        log.Clear();
        Player& player = SpawnPlayer();
        ASSERT_NE(player.vehicleSkin.Get(), nullptr) << c.startVehicle;
        EXPECT_EQ(player.vehicleSkin->gameObject()->name, c.worn);
        EXPECT_FALSE(player.charSkins.empty());
        EXPECT_EQ(Var::gameSaveData.currentSkinName, c.worn) << "the next race finds it at once";
        EXPECT_TRUE(log.Contains(korvel::LogLevel::Warning, R"(The saved vehicle "NoSuchVehicle" is not in the)"));
        Player& next = SpawnPlayer();
        EXPECT_EQ(next.vehicleSkin->gameObject()->name, c.worn);
        // Counts warnings of whatever text since the log was cleared, over both spawns. The first
        // spawn writes the worn name back to the save, so the second finds it and stays quiet.
        const auto warnings = std::ranges::count_if(log.entries(), [](const korvel::LogCapture::Entry& entry) {
            return entry.level == korvel::LogLevel::Warning;
        });
        EXPECT_EQ(warnings, 1) << "one warning, not one per race";
    }
}

TEST_F(PawnDressingTest, WithoutAnyVehicleThePawnIsUndressedButStillDrives) {
    resources->allSkins.clear();
    Player& player = SpawnPlayer();
    EXPECT_EQ(player.vehicleSkin.Get(), nullptr);
    EXPECT_TRUE(player.charSkins.empty());
    player.StartRacing();
    const float startZ = player.position.z;
    for (int i = 0; i < 20; ++i) {
        player.Accelerate(korvel::Time::fixedDeltaTime, 1.0f, true);
        Step();
    }
    EXPECT_GT(player.position.z, startZ);
}

TEST_F(PawnDressingTest, OpponentNamesComeFromTheCatalogueOrTheFallback) {
    resources->userNames = {"Zed"};
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix and allows a suffix after the name.
    EXPECT_EQ(Pawn::GenerateRandomPawnName().rfind("Zed", 0), 0u);
    The::resources = nullptr;
    EXPECT_EQ(Pawn::GenerateRandomPawnName(), "Big Chungus");
}

}  // namespace
}  // namespace dashvale::testing
