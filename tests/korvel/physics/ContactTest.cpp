/*
 * Checks what happens when shapes touch: coming to rest, the contact hooks on both sides, ignored
 * layers, kinematic pushing, and destroying an object from inside a hook. SetUp lays a floor that
 * has no body, DropCrate puts a dynamic cube above it, and a ContactProbe on each records contacts
 * while Simulate runs. Expected speeds and heights come from free-fall formulas.
 */
#include "PhysicsFixture.h"

namespace korvel::testing {
namespace {

class ContactTest : public PhysicsTest {
protected:
    void SetUp() override {
        // Puts the floor's top at y = 0, so a unit crate lying flat rests with its centre at 0.5.
        floor = Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
        floorProbe = floor->AddComponent<ContactProbe>();
    }

    GameObject* DropCrate(float height, float mass = 2.0f) {
        GameObject* crate = Box("crate", Vector3(0, height, 0), Vector3(1));
        AddBody(crate, mass);
        // Points at the newest crate's probe only; a further drop replaces it.
        crateProbe = crate->AddComponent<ContactProbe>();
        return crate;
    }

    GameObject* floor = nullptr;
    ContactProbe* floorProbe = nullptr;
    ContactProbe* crateProbe = nullptr;
};

TEST_F(ContactTest, DroppedBoxComesToRestOnTheFloor) {
    GameObject* crate = DropCrate(5.0f);
    Simulate(4.0f);
    const Vector3 position = crate->transform()->position();
    EXPECT_NEAR(position.y, 0.5f, 0.03f);
    EXPECT_NEAR(position.x, 0.0f, 0.01f);
    EXPECT_NEAR(position.z, 0.0f, 0.01f);
    EXPECT_LT(glm::length(crate->GetComponent<Rigidbody>()->velocity()), 0.05f);
    EXPECT_GT(std::abs(glm::dot(crate->transform()->up(), Vector3(0, 1, 0))), 0.999f) << "landed flat";
}

TEST_F(ContactTest, LandingRaisesOneContactOnEachSideWithImpulseAndVelocity) {
    constexpr float kHeight = 3.0f;
    constexpr float kMass = 2.0f;
    // The height is that of the crate's centre, so the extra 0.5 makes its underside fall exactly
    // 3 units.
    DropCrate(kHeight + 0.5f, kMass);
    // The fall takes about 0.78 s. The rest of the time would let a resting crate raise a second
    // contact, which it must not.
    Simulate(2.0f);

    ASSERT_EQ(crateProbe->contacts.size(), 1u) << "only the start of a contact is reported";
    ASSERT_EQ(floorProbe->contacts.size(), 1u);
    const ContactProbe::Contact& onCrate = crateProbe->contacts[0];
    const ContactProbe::Contact& onFloor = floorProbe->contacts[0];
    EXPECT_EQ(onCrate.other, "floor");
    EXPECT_FALSE(onCrate.otherHasBody);
    EXPECT_EQ(onFloor.other, "crate");
    EXPECT_TRUE(onFloor.otherHasBody);

    // Falling 3 units: about 7.7 units/s on impact, and an impulse that stops about that much momentum.
    const float impactSpeed = std::sqrt(2.0f * 9.81f * kHeight);
    // Relative velocity is the receiver's own minus the other's, hence negative here. One step of
    // gravity is worth about 0.2 units/s, so 0.6 leaves some three steps of slack.
    EXPECT_NEAR(onCrate.relativeVelocity.y, -impactSpeed, 0.6f);
    EXPECT_NEAR(glm::length(onCrate.relativeVelocity), glm::length(onFloor.relativeVelocity), 1e-4f);
    EXPECT_GT(onCrate.impulse.y, 0.5f * kMass * impactSpeed) << "pushed up, away from the floor";
    EXPECT_NEAR(glm::distance(onCrate.impulse, -onFloor.impulse), 0.0f, 1e-4f);
    EXPECT_GT(onCrate.points, 0);
    EXPECT_NEAR(onCrate.firstNormal.y, 1.0f, 1e-3f) << "normals point from the other shape to this one";
    EXPECT_NEAR(onFloor.firstNormal.y, -1.0f, 1e-3f);
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
    floor->layer = 2;
    GameObject* crate = DropCrate(2.0f);
    crate->layer = 6;
    physics.IgnoreLayerCollision(2, 6);
    Simulate(1.5f);
    // Free fall for 1.5 s covers about 11 units, to y = -9; a crate stopped by the floor would
    // stay near 0.5.
    EXPECT_LT(crate->transform()->position().y, -3.0f);
    EXPECT_TRUE(crateProbe->contacts.empty());
}

TEST_F(ContactTest, KinematicBodyPushesADynamicOneAndReportsItsOwnVelocity) {
    const struct Case {
        const char* name;
        int shapeOnAtStep;  ///< the step the pusher's shape is switched on at, still clear of the crate; -1: always on
    } cases[] = {{"shape on from the start", -1}, {"shape switched on late", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* crate = DropCrate(0.5f);
        Simulate(0.5f);
        crateProbe->contacts.clear();
        GameObject* pusher = Box("pusher", Vector3(-3, 0.5f, 0), Vector3(1));
        auto* box = pusher->GetComponent<BoxCollider>();
        // The body is added after this, so in the late case it starts without an enabled shape.
        if (c.shapeOnAtStep >= 0) box->SetEnabled(false);
        AddBody(pusher, 1.0f, true);
        auto* pusherProbe = pusher->AddComponent<ContactProbe>();
        for (int i = 0; i < 50; ++i) {
            // By step 10 the pusher has moved 1 unit: its front is at x = -1.5, still 1 unit short
            // of the crate's side at -0.5.
            if (i == c.shapeOnAtStep) box->SetEnabled(true);
            pusher->transform()->SetPosition(pusher->transform()->position() + Vector3(0.1f, 0, 0));  // 5 units/s
            Simulate(Time::fixedDeltaTime);
        }
        EXPECT_GT(crate->transform()->position().x, 1.0f);
        ASSERT_FALSE(pusherProbe->contacts.empty());
        // The pusher slides with its underside level with the floor's top, so this also expects no
        // earlier contact with the floor.
        EXPECT_EQ(pusherProbe->contacts[0].other, "crate");
        // No velocity was set on the pusher: 0.1 units per 0.02 s step has to be turned into 5
        // units/s.
        EXPECT_NEAR(pusherProbe->contacts[0].relativeVelocity.x, 5.0f, 0.5f);
        engine.Destroy(pusher);
        engine.Destroy(crate);
        // Runs a step with both gone, so the next case starts from the bare floor.
        Simulate(Time::fixedDeltaTime);
    }
}

TEST_F(ContactTest, HookMayDestroyWhatItTouched) {
    class Breaker : public Component {
    public:
        // Destroys the crate while the contact is being reported, although the crate's own probe
        // listens for the same contact.
        void OnCollisionEnter(const Collision& collision) override { engine().Destroy(collision.gameObject()); }
    };
    floor->AddComponent<Breaker>();
    DropCrate(1.0f);
    Simulate(1.0f);
    EXPECT_EQ(engine.Find("crate"), nullptr);
    EXPECT_EQ(physics.bodyCount(), 0u);
}

}  // namespace
}  // namespace korvel::testing
