#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "korvel/render/TrailRenderer.h"

namespace korvel::testing {
namespace {

class TrailTest : public RenderTest {
protected:
    TrailRenderer* MakeTrail() {
        GameObject* object = engine.CreateGameObject("Trail");
        object->transform()->SetPosition(Vector3(0, 0, 10));
        auto* trail = object->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 1.0f;
        return trail;
    }
    /// Moves the trail's object `step` units along x per frame for `frames` frames.
    void Move(TrailRenderer* trail, float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            trail->transform()->Translate(Vector3(step, 0, 0), Space::World);
            Draw();
        }
    }
};

TEST_F(TrailTest, KeepsPointsAsItMovesAndDropsThemWhenTheyAge) {
    TrailRenderer* trail = MakeTrail();
    Draw();
    EXPECT_EQ(trail->positionCount(), 2);  // the anchor and the head
    Move(trail, 0.25f, 8);                 // two units: a point kept every unit
    EXPECT_EQ(trail->positionCount(), 4);
    EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).x, 2.0f, 1e-4f);  // the head is the object
    EXPECT_TRUE(trail->isVisible());
    EXPECT_GT(renderer->stats().triangles, 0);

    Move(trail, 0.0f, 40);  // standing still for longer than a point lives
    EXPECT_LE(trail->positionCount(), 2);

    trail->emitting = false;
    Move(trail, 1.0f, 10);
    EXPECT_LE(trail->positionCount(), 2);
    EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).x, 2.0f, 1e-4f);  // left behind
}

TEST_F(TrailTest, HidingAndShowingStartsAFreshRibbonAtTheObject) {
    TrailRenderer* trail = MakeTrail();
    Draw();
    Move(trail, 1.0f, 5);
    EXPECT_GE(trail->positionCount(), 5);
    trail->gameObject()->SetActive(false);
    trail->transform()->SetPosition(Vector3(50, 0, 10));
    trail->gameObject()->SetActive(true);
    Draw();
    ASSERT_EQ(trail->positionCount(), 2);
    EXPECT_NEAR(trail->GetPosition(0).x, 50.0f, 1e-4f);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderTest, ScreenPointsFollowTheLeftHandedConvention) {
    struct Case {
        Vector3 world;
        Vector2 viewport;  // expected, 0..1 from the bottom left
    };
    camera->transform()->SetPosition(Vector3(0.0f));
    Draw();  // the render system hands the camera its screen size
    const float h = std::tan(30.0f * math::Deg2Rad) * 10.0f;  // half the view's height 10 units ahead
    const Case cases[] = {
        {Vector3(0, 0, 10), Vector2(0.5f, 0.5f)},
        {Vector3(0, h, 10), Vector2(0.5f, 1.0f)},
        {Vector3(h * camera->aspect(), 0, 10), Vector2(1.0f, 0.5f)},  // +x is to the right
    };
    for (const Case& c : cases) {
        const Vector3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(v.z, 10.0f, 1e-4f);
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.viewport.x * 540.0f, 1e-2f);
        const Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(math::Distance(back, c.world), 0.0f, 1e-3f);
    }
    // Turned right by 90 degrees, the camera looks along +x.
    camera->transform()->SetRotation(math::Euler(0, 90, 0));
    EXPECT_NEAR(camera->WorldToViewportPoint(Vector3(10, 0, 0)).x, 0.5f, 1e-4f);
    EXPECT_NEAR(camera->WorldToViewportPoint(Vector3(10, 0, 0)).z, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace korvel::testing
