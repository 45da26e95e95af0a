#include <algorithm>
#include <cmath>
#include <string>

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

TEST_F(TriggerTest, ARacersSphereMeetsEachShapeAlongItsWayWhileItOverlapsIt) {
    // The broadphase keeps a moving box stretched metres ahead, so the sphere is paired with shapes long
    // before it reaches them and after it left them: a shape counts as met only once the sphere overlaps
    // it, stays met while the sphere is deep in it and is left once the sphere is well clear (Bullet keeps
    // a contact point a little while after the surfaces part), at any speed.
    constexpr float kRadius = 1.5f;
    constexpr float kHalfSize = 1.0f;
    constexpr float kTouching = 0.02f;  ///< units of gap or overlap where either answer is fair
    const struct {
        const char* name;
        float perStep;  ///< units the racer moves in one step
    } cases[] = {{"crawling", 0.3f}, {"racing", 2.0f}, {"flying", 3.7f}};
    zone->SetActive(false);
    std::vector<GameObject*> row;
    for (int i = 0; i < 6; ++i) {
        // Triggers and solid shapes in turn, one off the racer's line so that it is never met.
        const float x = i == 4 ? 3.0f : 0.0f;
        row.push_back(Box("shape " + std::to_string(i), Vector3(x, 0, 10.0f + 8.0f * static_cast<float>(i)),
                          Vector3(2.0f * kHalfSize), 0, i % 2 == 0));
    }
    for (const auto& c : cases) {
        GameObject* racer = engine.CreateGameObject(c.name);
        AddBody(racer, 1.0f, true);
        auto* sphere = racer->AddComponent<SphereCollider>();
        sphere->SetRadius(kRadius);
        sphere->SetTrigger(true);
        auto* probe = racer->AddComponent<ContactProbe>();
        for (float z = 0.05f; z < 70.0f; z += c.perStep) {
            const std::size_t enteredBefore = probe->entered.size();
            racer->transform()->SetPosition(Vector3(0, 0, z));
            Simulate(Time::fixedDeltaTime);
            for (const GameObject* shape : row) {
                const Vector3 centre = shape->transform()->position();
                const Vector3 nearest = glm::clamp(Vector3(0, 0, z), centre - kHalfSize, centre + kHalfSize);
                const float gap = glm::distance(nearest, Vector3(0, 0, z)) - kRadius;
                const auto count = [&](const Names& names) { return std::ranges::count(names, shape->name); };
                const bool enteredNow = std::find(probe->entered.begin() + static_cast<std::ptrdiff_t>(enteredBefore),
                                                  probe->entered.end(), shape->name) != probe->entered.end();
                const auto met = count(probe->entered) - count(probe->exited);
                const std::string where = std::string(c.name) + " at z " + std::to_string(z) + ", " + shape->name;
                if (enteredNow) {
                    EXPECT_LT(gap, kTouching) << where << ": met before the sphere reached it";
                }
                if (gap < -kTouching) {
                    EXPECT_EQ(met, 1) << where << ": not met while the sphere is in it";
                }
                if (gap > kRadius) {
                    EXPECT_EQ(met, 0) << where << ": not left though the sphere is well clear";
                }
            }
        }
        EXPECT_EQ(probe->entered, probe->exited) << c.name << ": every shape met is left again";
        engine.Destroy(racer);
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
