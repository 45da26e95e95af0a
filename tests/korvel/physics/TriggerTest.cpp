#include "PhysicsFixture.h"

namespace korvel::testing {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        zone = Box("zone", Vector3(0, 0, 10), Vector3(4), 0, true);
        zoneProbe = zone->AddComponent<ContactProbe>();
    }

    /// A kinematic box that the test drives along z by moving its transform.
    GameObject* Mover(float z) {
        GameObject* mover = Box("mover", Vector3(0, 0, z), Vector3(1));
        AddBody(mover, 1.0f, true);
        moverProbe = mover->AddComponent<ContactProbe>();
        return mover;
    }

    void DriveTo(GameObject* mover, float fromZ, float toZ, float speed) {
        const int steps = static_cast<int>(std::abs(toZ - fromZ) / (speed * Time::fixedDeltaTime));
        for (int i = 1; i <= steps; ++i) {
            const float z = fromZ + (toZ - fromZ) * static_cast<float>(i) / static_cast<float>(steps);
            mover->transform()->SetPosition(Vector3(0, 0, z));
            Simulate(Time::fixedDeltaTime);
        }
    }

    GameObject* zone = nullptr;
    ContactProbe* zoneProbe = nullptr;
    ContactProbe* moverProbe = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(TriggerTest, KinematicShapePassingThroughAStaticTriggerEntersAndExitsOnce) {
    GameObject* mover = Mover(0.0f);
    DriveTo(mover, 0.0f, 20.0f, 10.0f);
    EXPECT_EQ(zoneProbe->entered, Names{"mover"});
    EXPECT_EQ(zoneProbe->exited, Names{"mover"});
    EXPECT_EQ(moverProbe->entered, Names{"zone"});
    EXPECT_EQ(moverProbe->exited, Names{"zone"});
    EXPECT_TRUE(zoneProbe->contacts.empty()) << "a trigger never reports a contact";
}

TEST_F(TriggerTest, StayingInsideRaisesNothingMore) {
    GameObject* mover = Mover(0.0f);
    DriveTo(mover, 0.0f, 10.0f, 10.0f);
    Simulate(1.0f);
    EXPECT_EQ(zoneProbe->entered, Names{"mover"});
    EXPECT_TRUE(zoneProbe->exited.empty());
}

TEST_F(TriggerTest, DisablingTheShapeInsideCountsAsLeaving) {
    GameObject* mover = Mover(10.0f);
    Simulate(0.1f);
    ASSERT_EQ(zoneProbe->entered, Names{"mover"});
    mover->GetComponent<BoxCollider>()->SetEnabled(false);
    Simulate(0.1f);
    EXPECT_EQ(zoneProbe->exited, Names{"mover"});
    mover->GetComponent<BoxCollider>()->SetEnabled(true);
    Simulate(0.1f);
    EXPECT_EQ(zoneProbe->entered, (Names{"mover", "mover"}));
}

TEST_F(TriggerTest, KinematicBodiesMeetZonesWhateverShapeTheyCarry) {
    // A racer's body carries nothing but a trigger; a rider's body carries a shape that stays off until it
    // is thrown; neither may lose its zones.
    const struct {
        const char* name;
        bool trigger;
        bool switchedOnOnTheWay;
    } cases[] = {
        {"solid", false, false},
        {"trigger", true, false},
        {"switched on on the way", false, true},
    };
    for (const auto& c : cases) {
        GameObject* mover = Box(c.name, Vector3(0.0f), Vector3(1), 0, c.trigger);
        AddBody(mover, 1.0f, true);
        auto* box = mover->GetComponent<BoxCollider>();
        if (c.switchedOnOnTheWay) box->SetEnabled(false);
        DriveTo(mover, 0.0f, 5.0f, 10.0f);
        box->SetEnabled(true);
        DriveTo(mover, 5.0f, 20.0f, 10.0f);
        EXPECT_EQ(zoneProbe->entered, Names{c.name}) << c.name;
        EXPECT_EQ(zoneProbe->exited, Names{c.name}) << c.name;
        zoneProbe->entered.clear();
        zoneProbe->exited.clear();
        engine.Destroy(mover);
        Simulate(Time::fixedDeltaTime);
    }
}

TEST_F(TriggerTest, StaticShapesDoNotTriggerEachOther) {
    Box("crate", Vector3(0, 0, 10), Vector3(1));
    Simulate(0.2f);
    EXPECT_TRUE(zoneProbe->entered.empty());
}

TEST_F(TriggerTest, IgnoredLayersDoNotTrigger) {
    physics.IgnoreLayerCollision(0, 4);
    GameObject* mover = Mover(0.0f);
    mover->layer = 4;
    DriveTo(mover, 0.0f, 20.0f, 10.0f);
    EXPECT_TRUE(zoneProbe->entered.empty());
}

TEST_F(TriggerTest, FallingBodyPassesThroughATriggerOnItsWayToTheFloor) {
    zone->transform()->SetPosition(Vector3(0, 5, 0));
    Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject* falling = Ball("falling", Vector3(0, 12, 0), 0.5f);
    AddBody(falling);
    Simulate(3.0f);
    EXPECT_EQ(zoneProbe->entered, Names{"falling"});
    EXPECT_EQ(zoneProbe->exited, Names{"falling"});
    EXPECT_NEAR(falling->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(TriggerTest, DestroyingTheTriggerWhileInsideIsSafe) {
    GameObject* mover = Mover(10.0f);
    Simulate(0.1f);
    engine.Destroy(zone);
    Simulate(0.1f);
    EXPECT_TRUE(moverProbe->exited.empty()) << "nothing is left to name as the other shape";
    EXPECT_EQ(physics.colliderCount(), 1u);
    (void)mover;
}

}  // namespace
}  // namespace korvel::testing
