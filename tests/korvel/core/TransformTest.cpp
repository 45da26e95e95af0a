/*
 * Checks the values a Transform derives from its parent chain: world pose and scale, the inverse
 * mapping, reparenting, rotation order and sibling order. Several tests set local or world values,
 * read the derived ones, then change something and read again, because a cached result that missed
 * the change would show up on the second read.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace korvel::testing {
namespace {

// The tolerance absorbs float rounding in the rotations. A failure is reported at these lines and
// not at the caller, so a loop over cases needs SCOPED_TRACE to tell them apart.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(EngineTest, WorldValuesFollowTheParentChain) {
    Transform* parent = engine.CreateGameObject("parent")->transform();
    Transform* child = engine.CreateGameObject("child", parent)->transform();
    parent->SetPosition(Vector3(1, 2, 3));
    parent->SetEulerAngles(Vector3(0, 90, 0));  // left-handed: +90 about y turns forward (z) to the right (x)
    parent->SetLocalScale(Vector3(2));
    child->SetLocalPosition(Vector3(0, 0, 1));

    ExpectNear(parent->forward(), Vector3(1, 0, 0));
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by (1, 2,
    // 3), giving (3, 2, 3).
    ExpectNear(child->position(), Vector3(3, 2, 3));
    ExpectNear(parent->InverseTransformPoint(child->position()), Vector3(0, 0, 1));
    ExpectNear(child->lossyScale(), Vector3(2));

    parent->SetPosition(Vector3(0));  // the cached child value must notice
    ExpectNear(child->position(), Vector3(2, 0, 0));
}

TEST_F(EngineTest, TheKeptInverseFollowsEveryChangeAboveAndHere) {
    Transform* root = engine.CreateGameObject("root")->transform();
    Transform* frame = engine.CreateGameObject("frame", root)->transform();
    Transform* other = engine.CreateGameObject("other")->transform();
    other->SetPosition(Vector3(-4, 1, 9));
    other->SetEulerAngles(Vector3(30, 0, 0));
    frame->SetLocalPosition(Vector3(0, 0, 5));
    // The changes build up from case to case, as the same transforms are used throughout.
    // Captureless lambdas convert to the plain function pointer. A new case must not set a scale
    // to zero on an axis, since the matrix would then have no inverse.
    const struct {
        const char* what;
        void (*change)(Transform* root, Transform* frame, Transform* other);
    } cases[] = {
        {"the transform moves", [](Transform*, Transform* f, Transform*) { f->SetLocalPosition(Vector3(1, 2, 3)); }},
        {"the transform turns", [](Transform*, Transform* f, Transform*) { f->SetLocalEulerAngles(Vector3(0, 45, 10)); }},
        {"the transform scales", [](Transform*, Transform* f, Transform*) { f->SetLocalScale(Vector3(2, 1, 0.5f)); }},
        {"the parent moves", [](Transform* r, Transform*, Transform*) { r->SetPosition(Vector3(100, 0, -50)); }},
        {"the parent turns", [](Transform* r, Transform*, Transform*) { r->SetEulerAngles(Vector3(0, -90, 0)); }},
        {"it changes parent", [](Transform*, Transform* f, Transform* o) { f->SetParent(o, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 probe(3, -2, 7);
        (void)frame->InverseTransformPoint(probe);  // fills the kept inverse before the change
        c.change(root, frame, other);
        // The expected value comes from inverting the current matrix afresh, so an outdated kept
        // inverse would differ from it; the next check maps the point back as a round trip.
        ExpectNear(frame->InverseTransformPoint(probe), Vector3(glm::inverse(frame->localToWorldMatrix()) * Vector4(probe, 1.0f)));
        ExpectNear(frame->TransformPoint(frame->InverseTransformPoint(probe)), probe);
    }
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
    Transform* a = engine.CreateGameObject("a")->transform();
    Transform* b = engine.CreateGameObject("b")->transform();
    Transform* item = engine.CreateGameObject("item")->transform();
    a->SetPosition(Vector3(10, 0, 0));
    b->SetPosition(Vector3(0, 5, 0));
    b->SetEulerAngles(Vector3(0, 0, 90));
    item->SetPosition(Vector3(1, 1, 1));

    item->SetParent(a);
    ExpectNear(item->position(), Vector3(1, 1, 1));
    ExpectNear(item->localPosition(), Vector3(-9, 1, 1));
    item->SetParent(b);
    ExpectNear(item->position(), Vector3(1, 1, 1));
    EXPECT_EQ(a->childCount(), 0);

    // With false the local pose is kept: under b it was (-4, -1, 1), so under a the item lands at
    // (6, -1, 1) instead of staying at (1, 1, 1).
    item->SetParent(a, false);
    ExpectNear(item->position(), a->TransformPoint(item->localPosition()));
    EXPECT_EQ(item->parent(), a);
}

TEST_F(EngineTest, EulerAnglesComposeYawThenPitchThenRoll) {
    Transform* t = engine.CreateGameObject("t")->transform();
    t->SetEulerAngles(Vector3(90, 90, 0));
    // Pitch 90 first points forward down; the yaw then leaves it pointing down.
    ExpectNear(t->forward(), Vector3(0, -1, 0));
    ExpectNear(t->up(), Vector3(1, 0, 0));
    t->SetEulerAngles(Vector3(0, 90, 90));
    // Roll first turns up to the left (-x), and the yaw then carries that to forward (z).
    ExpectNear(t->up(), Vector3(0, 0, 1));
    ExpectNear(t->forward(), Vector3(1, 0, 0));
}

TEST_F(EngineTest, SiblingOrderCanBeChanged) {
    Transform* parent = engine.CreateGameObject("parent")->transform();
    Transform* first = engine.CreateGameObject("first", parent)->transform();
    Transform* second = engine.CreateGameObject("second", parent)->transform();
    // Moving second to index 0 pushes first from 0 to 1.
    second->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), second);
    EXPECT_EQ(first->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace korvel::testing
