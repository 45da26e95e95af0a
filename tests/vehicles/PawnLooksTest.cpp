/*
 * Checks how a vehicle and its seated riders get their looks: one rider per seat, team material on
 * the listed parts and no others, and a rider setup that can be repeated. The fixture builds
 * templates in its own engine; Vehicle() hands back an instantiated copy, while RiderTemplate()
 * hands back the template itself for SeatCharSkins or Instantiate to work from. Tests read
 * materials back by part name, so those names tie the builders, the case tables and MaterialOf()
 * together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/TeamSkin.h"

namespace dashvale::testing {
namespace {

/// A vehicle template with a given number of seats and one team-coloured part, and a rider template with a
/// team-coloured shirt and a plain head.
class PawnLooksTest : public ::testing::Test {
protected:
    // The material goes in as sharedMaterial, the field MaterialOf() reads back, so comparing
    // handles tells whether a part was repainted.
    korvel::MeshRenderer* Mesh(korvel::Transform* parent, const char* name, korvel::MaterialPtr material) {
        auto* renderer = engine.CreateGameObject(name, parent)->AddComponent<korvel::MeshRenderer>();
        renderer->sharedMesh = korvel::MeshKit::Box(korvel::Vector3(1.0f));
        renderer->sharedMaterial = std::move(material);
        return renderer;
    }

    // Paint is listed in teamColorRenderers and Chrome is not, so Chrome shows whether painting
    // strays beyond the list. Seats stand one unit apart along z. The copy is returned, so tests
    // compare riders with the copy's holders and not with the template's.
    PawnSkin* Vehicle(int seats, const korvel::Vector3& seatScale = korvel::Vector3(1.0f)) {
        korvel::GameObject* root = engine.CreateTemplate("Cart");
        auto* skin = root->AddComponent<PawnSkin>();
        skin->teamColorRenderers.emplace_back(Mesh(root->transform(), "Paint", plain));
        Mesh(root->transform(), "Chrome", plain);
        for (int i = 0; i < seats; ++i) {
            korvel::GameObject* seat = engine.CreateGameObject("Seat", root->transform());
            seat->transform()->SetLocalPosition(korvel::Vector3(0.0f, 1.0f, static_cast<float>(i)));
            seat->transform()->SetLocalScale(seatScale);
            skin->charSkinHolders.push_back({seat->transform(), 0.5f * static_cast<float>(i)});
        }
        return engine.Instantiate(skin, korvel::Vector3(0.0f), korvel::math::Identity());
    }

    // The shirt is listed on the skeleton, while the CharSkin's own list is left alone;
    // RiderSetupTakesTheSkeletonPartsOnce counts on that.
    CharSkin* RiderTemplate() {
        korvel::GameObject* root = engine.CreateTemplate("Rider");
        auto* skin = root->AddComponent<CharSkin>();
        auto* rig = root->AddComponent<PawnSkeleton>();
        skin->skeleton = rig;
        rig->teamColorRenderers.emplace_back(Mesh(root->transform(), "Shirt", plain));
        Mesh(root->transform(), "Head", plain);
        return skin;
    }

    // Returns the material of the first part with that name, or null if there is none. Null equals
    // neither of the fixture's materials, so a misspelt part name fails the test.
    static korvel::MaterialPtr MaterialOf(const korvel::GameObject& root, const std::string& part) {
        for (auto* renderer : root.GetComponentsInChildren<korvel::MeshRenderer>(true)) {
            if (renderer->gameObject()->name == part) return renderer->sharedMaterial;
        }
        return nullptr;
    }

    // Declared first and therefore destroyed last: the materials below are released while the
    // engine still exists.
    korvel::Engine engine;
    korvel::MaterialPtr plain = korvel::Material::CreateLit(korvel::Color::white(), "Plain");
    TeamSkin red{korvel::Material::CreateLit(korvel::Color(1.0f, 0.0f, 0.0f), "Red"), korvel::Color(1.0f, 0.0f, 0.0f)};
};

struct SeatCase {
    std::string name;
    int seats;
    bool withTemplate;
    int riders;
};

class SeatFillingTable : public PawnLooksTest, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(SeatFillingTable, OneRiderPerSeat) {
    const SeatCase& c = GetParam();
    // Half scale differs from the default of 1, so the originalScale check shows that the value
    // came from the seat.
    PawnSkin* vehicle = Vehicle(c.seats, korvel::Vector3(0.5f));
    const std::vector<CharSkin*> riders = vehicle->SeatCharSkins(c.withTemplate ? RiderTemplate() : nullptr, nullptr, &red);
    // Stops on a wrong count, because the loop uses the rider index on charSkinHolders and surplus
    // riders would run past its end.
    ASSERT_EQ(static_cast<int>(riders.size()), c.riders);
    for (std::size_t i = 0; i < riders.size(); ++i) {
        korvel::Transform* seat = vehicle->charSkinHolders[i].transform.Get();
        EXPECT_EQ(riders[i]->parentHolder.Get(), seat);
        EXPECT_EQ(riders[i]->transform()->parent(), seat);
        EXPECT_EQ(riders[i]->originalScale, korvel::Vector3(0.5f));
        EXPECT_FALSE(riders[i]->gameObject()->isTemplate());
    }
}

INSTANTIATE_TEST_SUITE_P(Seats, SeatFillingTable,
                         ::testing::Values(SeatCase{"NoSeatsNoRiders", 0, true, 0}, SeatCase{"OneSeat", 1, true, 1},
                                           SeatCase{"TwoSeats", 2, true, 2}, SeatCase{"NoRiderTemplate", 2, false, 0}),
                         [](const ::testing::TestParamInfo<SeatCase>& param) { return param.param.name; });

struct PaintCase {
    std::string name;
    bool rider;  ///< paint a seated rider, else the vehicle
    std::string part;
    bool painted;
};

class TeamPaintTable : public PawnLooksTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(TeamPaintTable, OnlyTeamPartsTakeTheTeamMaterial) {
    const PaintCase& c = GetParam();
    // One seat and a real template should give exactly one rider, which front() relies on: it is
    // undefined on an empty vector.
    PawnSkin* vehicle = Vehicle(1);
    vehicle->Setup(nullptr, &red);
    CharSkin* rider = vehicle->SeatCharSkins(RiderTemplate(), nullptr, &red).front();
    // The seated rider hangs below the vehicle, so a search from the vehicle may reach its parts
    // too. The four part names must stay distinct.
    const korvel::GameObject& root = c.rider ? *rider->gameObject() : *vehicle->gameObject();
    EXPECT_EQ(MaterialOf(root, c.part), c.painted ? red.material : plain);
}

INSTANTIATE_TEST_SUITE_P(Parts, TeamPaintTable,
                         ::testing::Values(PaintCase{"VehiclePaint", false, "Paint", true},
                                           PaintCase{"VehicleChrome", false, "Chrome", false},
                                           PaintCase{"RiderShirt", true, "Shirt", true},
                                           PaintCase{"RiderHead", true, "Head", false}),
                         [](const ::testing::TestParamInfo<PaintCase>& param) { return param.param.name; });

// Red goes on first so that the null team has something it could undo: the paint must stay red and
// not return to plain.
TEST_F(PawnLooksTest, MissingTeamLeavesThePaintAsItIs) {
    PawnSkin* vehicle = Vehicle(0);
    vehicle->Setup(nullptr, &red);
    vehicle->SetTeamSkin(nullptr);
    EXPECT_EQ(MaterialOf(*vehicle->gameObject(), "Paint"), red.material);
}

// The skeleton lists one renderer, so a second Setup that added it again would make the count 2.
TEST_F(PawnLooksTest, RiderSetupTakesTheSkeletonPartsOnce) {
    CharSkin* rider = engine.Instantiate(RiderTemplate(), korvel::Vector3(0.0f), korvel::math::Identity());
    rider->Setup(nullptr);
    rider->Setup(nullptr);
    EXPECT_EQ(rider->teamColorRenderers.size(), 1u);
}

}  // namespace
}  // namespace dashvale::testing
