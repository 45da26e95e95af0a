/*
 * Checks the three ways the component can turn its object, chosen by its flags, by running fixed
 * frames of 0.02 s and measuring the angle to an expected rotation.
 */
#include <gtest/gtest.h>

#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "props/ObjectRotation.h"

namespace dashvale {
namespace {

constexpr double kFrame = 0.02;

float AngleBetween(const korvel::Quaternion& a, const korvel::Quaternion& b) { return korvel::math::Angle(a, b); }

class ObjectRotationTest : public ::testing::Test {
protected:
    ObjectRotation* Spinner(float x, float y, float z) {
        korvel::GameObject* object = engine.CreateGameObject("Spinner");
        // A start other than identity, so that tests can tell turning from here apart from turning
        // from identity.
        object->transform()->SetRotation(korvel::math::Euler(0.0f, 10.0f, 0.0f));
        auto* rotation = object->AddComponent<ObjectRotation>();
        rotation->xAngle = x;
        rotation->yAngle = y;
        rotation->zAngle = z;
        return rotation;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }

    korvel::Engine engine;
};

TEST_F(ObjectRotationTest, StaticRotationHoldsTheWorldRotation) {
    ObjectRotation* rotation = Spinner(0.0f, 45.0f, 0.0f);
    rotation->staticRotation = true;
    Run(10);
    // The 45 degrees replace the starting 10. Adding them up would give 55.
    EXPECT_LT(AngleBetween(rotation->transform()->rotation(), korvel::math::Euler(0.0f, 45.0f, 0.0f)), 0.01f);
}

TEST_F(ObjectRotationTest, IndependentRotationTurnsInDegreesPerSecondFromIdentity) {
    ObjectRotation* rotation = Spinner(0.0f, 90.0f, 0.0f);
    rotation->independentRotation = true;
    Run(25);  // half a second of game time
    const float seconds = static_cast<float>(25 * kFrame);
    // 25 frames of 0.02 s are 0.5 s, so 90 degrees per second gives 45. Keeping the starting turn
    // would give 55.
    EXPECT_NEAR(AngleBetween(rotation->transform()->rotation(), korvel::math::Identity()), 90.0f * seconds, 0.5f);
}

TEST_F(ObjectRotationTest, PlainRotationTurnsInDegreesPerFrameFromWhereItStands) {
    ObjectRotation* rotation = Spinner(0.0f, 2.0f, 0.0f);
    Run(10);
    // Ten frames of 2 degrees make 20, measured from the start. A rate per second would give only
    // 0.4 degrees in these 0.2 s.
    EXPECT_NEAR(AngleBetween(rotation->transform()->rotation(), korvel::math::Euler(0.0f, 10.0f, 0.0f)), 20.0f, 0.5f);
}

}  // namespace
}  // namespace dashvale
